/*
 * Builds a scratch installation for the SBOM tests: real folders on disk, catalog records that
 * point to each other as dependencies, and an IDE executable with version data. AddLibrary and
 * AddIde are the building blocks; the golden library and the set of all shapes are put together
 * from them. Dependencies have to be added before the libraries that name them.
 */
#include "tests/sbom/SampleLibraries.h"

#include "sbom/Ledgerwick.CdxWriter.h"

namespace Ledgerwick::Testing {

// FDir is declared before FRoot and so already exists when the root folder is made in it.
TSampleInstallation::TSampleInstallation() : FRoot(FDir.MakeDir("Studio/37.0")) {}

TRadLib& TSampleInstallation::AddLibrary(const std::string& aFolder, const std::string& aDisplayName,
                                         const std::string& aVersion, TRadPersonality aPersonality,
                                         const std::string& aDescription, std::vector<TRadLib*> aDependencies)
{
    TRadLibRecord record;
    record.Folder = aFolder;
    record.SourcePath = FDir.MakeDir("Studio/37.0/source/" + aFolder);
    record.DisplayName = aDisplayName;
    record.Version = aVersion;
    record.Personality = aPersonality;
    record.Description = aDescription;
    record.Dependencies = std::move(aDependencies);
    return FCatalog.Add(std::move(record));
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
    // This reference is still used after the next library is added, so adding to the catalog must
    // not move earlier entries.
    TRadLib& rtl = AddLibrary("rtl", "Delphi rtl", "37.0.57242.3601", TRadPersonality::rpDelphi);
    TRadLib& core = AddLibrary("DbCore", "Database Core", "", TRadPersonality::rpBoth);
    // The order matters: WriteEveryShape takes rtl as the front dependency and DbCore as the back
    // one.
    return AddLibrary("Data Tools", "Data Tools", "2.1", TRadPersonality::rpDelphi,
                      "Data access components with \"live\" bindings", {&rtl, &core});
}

std::vector<TSampleInstallation::TWrittenSbom> TSampleInstallation::WriteEveryShape()
{
    // Puts the executable in place before an installation is opened on the root.
    AddIde();
    const TInstallation installation(FRoot);
    // An installation with an empty root, used for the SBOM with an empty version label.
    const TInstallation unlabelled("");
    const TCdxWriter writer(installation);
    const TCdxWriter withoutLabel(unlabelled);
    std::vector<TWrittenSbom> written;
    TRadLib& golden = AddGoldenLibrary();
    written.push_back({"two-dependencies", writer.WriteSbom(golden)});
    written.push_back({"no-dependencies", writer.WriteSbom(*golden.Dependencies().front())});
    written.push_back({"both-personalities-no-version", writer.WriteSbom(*golden.Dependencies().back())});
    // Depends on the golden library, which has dependencies itself. The description mixes a tab, a
    // line break, quotes, a backslash and a control character, which JSON must escape.
    TRadLib& cpp = AddLibrary("My VCL Lib", "My VCL Lib", "1.0 Beta/2", TRadPersonality::rpCppBuilder,
                              "Tab\tand line\r\nbreaks, \"quotes\" and \\ backslash \x01", {&golden});
    written.push_back({"blanks-capitals-cppbuilder", writer.WriteSbom(cpp)});
    TRadLib& umlauts = AddLibrary("\xC3\x84RGER \xC3\x9C"
                                  "ber",
                                  "\xC3\x84rger", "1", TRadPersonality::rpDelphi);
    written.push_back({"non-ascii-empty-label", withoutLabel.WriteSbom(umlauts)});
    return written;
}

}  // namespace Ledgerwick::Testing
