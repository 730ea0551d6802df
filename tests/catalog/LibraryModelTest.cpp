/*
 * Checks what a library works out from its own record without a scan: the version conflict, the
 * words for its personality, its defaults and the path of its SBOM file.
 */
#include <gtest/gtest.h>

#include "catalog/Ledgerwick.Catalog.h"
#include "tests/fixtures/TempDir.h"

namespace Ledgerwick {
namespace {

TEST(LibraryModel, VersionConflictNeedsTwoDifferentTexts)
{
    struct Case {
        const char* Txt;
        const char* Bpl;
        bool Conflict;
    };
    const Case cases[] = {{"1.2", "", false},       {"", "1.2.0.0", false},        {"1.2", "1.2.0.0", true},
                          {"1.0", "1.0.0.0", true}, {"2.5.0.0", "2.5.0.0", false}, {"A", "a", true}};
    for (const auto& c : cases) {
        TRadLibRecord record;
        record.TxtVersion = c.Txt;
        record.BplVersion = c.Bpl;
        EXPECT_EQ(TRadLib(record).HasVersionConflict(), c.Conflict) << c.Txt << " / " << c.Bpl;
    }
}

TEST(LibraryModel, PersonalityWords)
{
    const struct {
        TRadPersonality Personality;
        const char* Namespace;
        // For a library of both personalities the two words differ: the namespace is empty, while
        // the text says "both".
        const char* Text;
    } cases[] = {{TRadPersonality::rpDelphi, "delphi", "delphi"},
                 {TRadPersonality::rpCppBuilder, "cppb", "cppb"},
                 {TRadPersonality::rpBoth, "", "both"}};
    for (const auto& c : cases) {
        TRadLibRecord record;
        record.Personality = c.Personality;
        const TRadLib lib(record);
        EXPECT_EQ(lib.PersonalityNamespace(), c.Namespace);
        EXPECT_EQ(lib.PersonalityText(), c.Text);
    }
}

TEST(LibraryModel, FreshLibraryHasDefaults)
{
    TRadLibCatalog catalog;
    // An empty record shows the state that any library starts from before a scan fills it.
    const TRadLib& lib = catalog.Add({});
    EXPECT_EQ(lib.Status(), TRadLibStatus::rsNoSbom);
    EXPECT_EQ(lib.Personality(), TRadPersonality::rpDelphi);
    EXPECT_FALSE(lib.IsExternal());
    EXPECT_TRUE(lib.Dependencies().empty());
    EXPECT_TRUE(lib.Folder().empty());
}

TEST(LibraryModel, TargetSbomFileKeepsCaseAndBlanks)
{
    TRadLibRecord record;
    record.Folder = "My Lib";
    record.SourcePath = Testing::Native("/RS/source/My Lib");
    // The file is named after the folder, with the blank kept and nothing escaped, and lies inside
    // the library's source folder.
    EXPECT_EQ(TRadLib(record).TargetSbomFile(), Testing::Native("/RS/source/My Lib/My Lib.CDX.json"));
}

}  // namespace
}  // namespace Ledgerwick
