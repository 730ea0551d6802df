/*
 * Reads two test packages from the toolchain's folder and checks the version details, descriptions
 * and imports that TBdsInfo finds in them. User imports Core but not the other way round, and the
 * last test expects the catalog to derive its dependencies from that relation.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "catalog/Ledgerwick.BdsInfo.h"
#include "catalog/Ledgerwick.Catalog.h"
#include "platform/Text.h"
#include "tests/fixtures/CatalogAccess.h"

namespace Ledgerwick {
namespace {

// Bin has to stand before Core and User, which are built from it: objects in one source file are
// initialised in the order of their definitions.
const std::string Bin = LEDGERWICK_TOOLCHAIN_BIN;
const std::string Core = Bin + "/lwcore370.bpl";
const std::string User = Bin + "/LwUser370.bpl";

TEST(ToolchainPackages, VersionResourcesGiveWhatTheScriptsDeclare)
{
    EXPECT_EQ(TBdsInfo::GetFileVersion(Core), "29.0.51961.7529");
    EXPECT_EQ(TBdsInfo::GetFileDescription(Core), "Core test package");
    EXPECT_EQ(TBdsInfo::GetLegalCopyright(Core), "Copyright (C) 2025 Ledgerwick tests");
    EXPECT_EQ(TBdsInfo::GetVersionInfoString(Core, "FileVersion"), "29.0.51961.7529");

    EXPECT_EQ(TBdsInfo::GetFileVersion(User), "1.2.3.4");
    EXPECT_EQ(TBdsInfo::GetFileDescription(User), "User test package") << "first translation, trimmed";
    EXPECT_EQ(TBdsInfo::GetLegalCopyright(User), "Copyright (C) 2025 Ledgerwick users");
}

TEST(ToolchainPackages, DescriptionsAreTheUtf16RcDataResources)
{
    EXPECT_EQ(TBdsInfo::GetBplDescription(Core), "Core test package description");
    EXPECT_EQ(TBdsInfo::GetBplDescription(User), "User test package description");
}

TEST(ToolchainPackages, TheUserImportsTheCoreAmongSortedDistinctNames)
{
    const auto imports = TBdsInfo::GetPeImports(User);
    EXPECT_NE(std::find(imports.begin(), imports.end(), "lwcore370.bpl"), imports.end());
    // is_sorted fails once the comparison holds for a name against the one before it. With <= this
    // includes equal names, so a.bpl followed by A.bpl fails too.
    EXPECT_TRUE(std::is_sorted(imports.begin(), imports.end(), [](const std::string& a, const std::string& b) {
        return CompareTextAscii(a, b) <= 0;
    })) << "strictly ascending without regard to case";
    const auto coreImports = TBdsInfo::GetPeImports(Core);
    // Without this check, the count of zero below would also pass if no imports had been read.
    EXPECT_FALSE(coreImports.empty());
    EXPECT_EQ(std::count_if(coreImports.begin(), coreImports.end(),
                            [](const std::string& name) { return SameTextAscii(name, "LwUser370.bpl"); }),
              0);
}

TEST(ToolchainPackages, DependenciesFollowTheImports)
{
    TRadLibCatalog catalog;
    auto core = TRadLibCatalogTestAccess::Lib(TRadLibCatalogTestAccess::Append(catalog));
    core.Folder() = "core";
    // The prefix differs in case from lwcore370.bpl, so the import is found only if case is
    // ignored.
    core.BplPrefix() = "LWCORE";
    auto user = TRadLibCatalogTestAccess::Lib(TRadLibCatalogTestAccess::Append(catalog));
    user.Folder() = "user";
    user.BplPrefix() = "lwuser";
    TRadLibCatalogTestAccess::ResolveDependencies(catalog, Bin, "370");
    EXPECT_TRUE(catalog[0].Dependencies().empty());
    ASSERT_EQ(catalog[1].Dependencies().size(), 1u);
    // A dependency points to the catalog's own entry, so addresses are compared.
    EXPECT_EQ(catalog[1].Dependencies()[0], &catalog[0]);
}

}  // namespace
}  // namespace Ledgerwick
