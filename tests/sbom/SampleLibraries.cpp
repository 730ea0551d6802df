#include "tests/sbom/SampleLibraries.h"

#include "sbom/Ledgerwick.CdxWriter.h"
#include "tests/fixtures/CatalogAccess.h"

namespace Ledgerwick::Testing {

TSampleInstallation::TSampleInstallation() : FRoot(FDir.MakeDir("Studio/37.0")) {}

TRadLib& TSampleInstallation::AddLibrary(const std::string& aFolder, const std::string& aDisplayName,
                                         const std::string& aVersion, TRadPersonality aPersonality,
                                         const std::string& aDescription)
{
    TRadLib& lib = TRadLibCatalogTestAccess::Append(FCatalog);
    auto fields = TRadLibCatalogTestAccess::Lib(lib);
    fields.Folder() = aFolder;
    fields.SourcePath() = FDir.MakeDir("Studio/37.0/source/" + aFolder);
    fields.DisplayName() = aDisplayName;
    fields.Version() = aVersion;
    fields.Personality() = aPersonality;
    fields.Description() = aDescription;
    return lib;
}

void TSampleInstallation::AddDependency(TRadLib& aLib, TRadLib& aDependency)
{
    TRadLibCatalogTestAccess::Lib(aLib).Dependencies().push_back(&aDependency);
}

void TSampleInstallation::AddIde(const std::string& aRelativePath, std::optional<TVersionNumbers> aFileVersion,
                                 const std::string& aCopyright)
{
    TPeImage image;
    image.Dll = false;
    image.FileVersion = aFileVersion;
    TVersionTable table;
    table.Strings.push_back({"FileDescription", "Embarcadero RAD Studio"});
    if (!aCopyright.empty())
        table.Strings.push_back({"LegalCopyright", aCopyright});
    image.Strings.push_back(table);
    image.WriteFile(FRoot + "/" + aRelativePath);
}

TRadLib& TSampleInstallation::AddGoldenLibrary()
{
    TRadLib& lib = AddLibrary("Data Tools", "Data Tools", "2.1", TRadPersonality::rpDelphi,
                              "Data access components with \"live\" bindings");
    TRadLib& rtl = AddLibrary("rtl", "Delphi rtl", "37.0.57242.3601", TRadPersonality::rpDelphi);
    TRadLib& core = AddLibrary("DbCore", "Database Core", "", TRadPersonality::rpBoth);
    AddDependency(lib, rtl);
    AddDependency(lib, core);
    return lib;
}

std::vector<TSampleInstallation::TWrittenSbom> TSampleInstallation::WriteEveryShape()
{
    AddIde();
    const TCdxWriter writer(FRoot);
    const TCdxWriter withoutLabel("");
    std::vector<TWrittenSbom> written;
    TRadLib& golden = AddGoldenLibrary();
    written.push_back({"two-dependencies", writer.WriteSbom(golden)});
    written.push_back({"no-dependencies", writer.WriteSbom(*golden.Dependencies().front())});
    written.push_back({"both-personalities-no-version", writer.WriteSbom(*golden.Dependencies().back())});
    TRadLib& cpp = AddLibrary("My VCL Lib", "My VCL Lib", "1.0 Beta/2", TRadPersonality::rpCppBuilder,
                              "Tab\tand line\r\nbreaks, \"quotes\" and \\ backslash \x01");
    AddDependency(cpp, golden);
    written.push_back({"blanks-capitals-cppbuilder", writer.WriteSbom(cpp)});
    TRadLib& umlauts = AddLibrary("\xC3\x84RGER \xC3\x9C"
                                  "ber",
                                  "\xC3\x84rger", "1", TRadPersonality::rpDelphi);
    written.push_back({"non-ascii-empty-label", withoutLabel.WriteSbom(umlauts)});
    return written;
}

}  // namespace Ledgerwick::Testing
