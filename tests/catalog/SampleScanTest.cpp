/*
 * Builds the sample installation in a temporary folder, scans it and compares each library with a
 * table of expected values. The table is a map keyed by folder name, so it says nothing about
 * order; the order is checked separately against a listing of the source folder. The rows also
 * show how the scan's sources combine: own version text, package, catalog entry and IDE version.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "catalog/Ledgerwick.Catalog.h"
#include "platform/FileSystem.h"
#include "platform/Path.h"
#include "tests/fixtures/SampleInstallation.h"
#include "tests/fixtures/TempDir.h"

namespace Ledgerwick {
namespace {

// The rows are filled by position, so a new or moved member has to be changed at the same place in
// each row. The folder is the key of the map and therefore not repeated here.
struct TExpectedLib {
    std::string DisplayName;
    TRadPersonality Personality;
    std::string Version;
    std::string TxtVersion;
    std::string BplVersion;
    std::string Description;
    std::string Note;
    TRadLibStatus Status;
    std::vector<std::string> Dependencies;
};

// A library without a version of its own takes this one: "Sample Tools" has neither a text nor a
// package version, and still reports it.
const std::string Ide = "37.0.57242.3601";
const std::string ConflictNote = "WARNING: version.txt (2.5) differs from BPL version (2.5.0.0) - using version.txt";

// One row per library, laid out as the table in examples/README.md.
// clang-format off
const std::map<std::string, TExpectedLib> Expected = {
    {"rtl", {"Delphi Run-Time Library", TRadPersonality::rpBoth, Ide, "", Ide, "Embarcadero Run-Time Library", "",
             TRadLibStatus::rsNoSbom, {}}},
    {"vcl", {"Visual Component Library (VCL)", TRadPersonality::rpDelphi, Ide, "", Ide, "Embarcadero VCL Package", "",
             TRadLibStatus::rsNoSbom, {"rtl"}}},
    {"cpprtl", {"C++Builder Run-Time Library", TRadPersonality::rpCppBuilder, Ide, "", "",
                "C and C++ run-time library sources", "", TRadLibStatus::rsNoSbom, {"rtl"}}},
    {"data", {"Data Access", TRadPersonality::rpBoth, Ide, "", Ide, "Embarcadero Database Run-Time", "",
              TRadLibStatus::rsNoSbom, {"rtl", "vcl"}}},
    {"xml", {"XML Data Binding", TRadPersonality::rpBoth, "2.5", "2.5", "2.5.0.0", "Embarcadero XML Run-Time",
             ConflictNote, TRadLibStatus::rsNoSbom, {"rtl"}}},
    {"soap", {"SOAP Web Services", TRadPersonality::rpBoth, Ide, "", Ide, "Embarcadero SOAP Run-Time", "",
              TRadLibStatus::rsHasSbom, {"rtl", "xml"}}},
    {"Indy10", {"Internet Direct (Indy)", TRadPersonality::rpBoth, "10.6.3.1", "", "10.6.3.1", "Indy Core",
                "Maintained by the Indy Project", TRadLibStatus::rsExternal, {}}},
    {"Sample Tools", {"Delphi Sample Tools", TRadPersonality::rpDelphi, Ide, "", "",
                      "RAD Studio library source folder \"Sample Tools\"", "", TRadLibStatus::rsNoSbom, {"rtl"}}},
};
// clang-format on

TEST(SampleInstallation, ScanFindsWhatTheSampleDescribes)
{
    Testing::TTempDir dir;
    const std::string root = Testing::BuildSampleInstallation(Testing::SampleDescriptionPath(), dir.Path());
    TRadLibCatalog catalog;
    catalog.Scan(root);
    EXPECT_EQ(catalog.CatalogSource(), Testing::Native(root + "/source/catalog.json"));

    std::vector<std::string> enumerated;
    // The source folder also holds catalog.json, which is not a library, so only folders are kept.
    for (const TDirEntry& entry : ListDirectory(root + "/source"))
        if (entry.IsDirectory)
            enumerated.push_back(entry.Name);
    // Both counts have to hold before the loop, which uses one index for the catalog and for the
    // listing. Together with the lookup of each folder they also reveal a library that is missing
    // or one too many.
    ASSERT_EQ(catalog.Count(), Expected.size());
    ASSERT_EQ(enumerated.size(), Expected.size());

    for (size_t i = 0; i < catalog.Count(); ++i) {
        const TRadLib& lib = catalog[i];
        EXPECT_EQ(lib.Folder(), enumerated[i]) << "libraries follow the folder enumeration";
        const auto it = Expected.find(lib.Folder());
        // This has to end the test, since the next line would otherwise read through the end
        // iterator.
        ASSERT_NE(it, Expected.end()) << lib.Folder();
        const TExpectedLib& e = it->second;
        SCOPED_TRACE(lib.Folder());
        EXPECT_EQ(lib.SourcePath(), Testing::Native(root + "/source/" + lib.Folder()));
        EXPECT_EQ(lib.DisplayName(), e.DisplayName);
        EXPECT_EQ(lib.Personality(), e.Personality);
        EXPECT_EQ(lib.Version(), e.Version);
        EXPECT_EQ(lib.TxtVersion(), e.TxtVersion);
        EXPECT_EQ(lib.BplVersion(), e.BplVersion);
        // "Sample Tools" shows the last resort, a sentence made from the folder name.
        EXPECT_EQ(lib.Description(), e.Description);
        EXPECT_EQ(lib.Note(), e.Note);
        EXPECT_EQ(lib.Status(), e.Status);
        // Only soap has an SBOM file, so only there is a path expected; the other libraries must
        // return an empty one.
        EXPECT_EQ(lib.SbomFile(),
                  e.Status == TRadLibStatus::rsHasSbom ? PathJoin(lib.SourcePath(), "soap.cdx.json") : "");
        // The pointers are turned into folder names with their order kept, so soap has to give rtl
        // before xml. The external library has to give none, and cpprtl, which has no package
        // version, gives rtl alone.
        std::vector<std::string> dependencies;
        for (const TRadLib* dependency : lib.Dependencies())
            dependencies.push_back(dependency->Folder());
        EXPECT_EQ(dependencies, e.Dependencies);
    }
}

}  // namespace
}  // namespace Ledgerwick
