#include <gtest/gtest.h>

#include "catalog/Ledgerwick.Catalog.h"
#include "tests/fixtures/CatalogAccess.h"
#include "tests/fixtures/TempDir.h"

namespace Ledgerwick {
namespace {

using Access = TRadLibCatalogTestAccess;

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
        TRadLibCatalog catalog;
        auto fields = Access::Lib(Access::Append(catalog));
        fields.TxtVersion() = c.Txt;
        fields.BplVersion() = c.Bpl;
        EXPECT_EQ(catalog[0].HasVersionConflict(), c.Conflict) << c.Txt << " / " << c.Bpl;
    }
}

TEST(LibraryModel, PersonalityWords)
{
    const struct {
        TRadPersonality Personality;
        const char* Namespace;
        const char* Text;
    } cases[] = {{TRadPersonality::rpDelphi, "delphi", "delphi"},
                 {TRadPersonality::rpCppBuilder, "cppb", "cppb"},
                 {TRadPersonality::rpBoth, "", "both"}};
    for (const auto& c : cases) {
        TRadLibCatalog catalog;
        Access::Lib(Access::Append(catalog)).Personality() = c.Personality;
        EXPECT_EQ(catalog[0].PersonalityNamespace(), c.Namespace);
        EXPECT_EQ(catalog[0].PersonalityText(), c.Text);
    }
}

TEST(LibraryModel, FreshLibraryHasDefaults)
{
    TRadLibCatalog catalog;
    const TRadLib& lib = Access::Append(catalog);
    EXPECT_EQ(lib.Status(), TRadLibStatus::rsNoSbom);
    EXPECT_EQ(lib.Personality(), TRadPersonality::rpDelphi);
    EXPECT_FALSE(lib.IsExternal());
    EXPECT_TRUE(lib.Dependencies().empty());
    EXPECT_TRUE(lib.Folder().empty());
}

TEST(LibraryModel, TargetSbomFileKeepsCaseAndBlanks)
{
    TRadLibCatalog catalog;
    auto fields = Access::Lib(Access::Append(catalog));
    fields.Folder() = "My Lib";
    fields.SourcePath() = Testing::Native("/RS/source/My Lib");
    EXPECT_EQ(catalog[0].TargetSbomFile(), Testing::Native("/RS/source/My Lib/My Lib.CDX.json"));
}

}  // namespace
}  // namespace Ledgerwick
