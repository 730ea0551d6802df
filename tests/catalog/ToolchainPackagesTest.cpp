/*
 * Reads two package files from the folder named by LEDGERWICK_TOOLCHAIN_BIN and checks their
 * version strings, descriptions and import names against fixed values. The last test copies both
 * into a scratch installation and resolves the dependencies between them from those imports.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <utility>

#include "catalog/Ledgerwick.BdsInfo.h"
#include "catalog/Ledgerwick.Catalog.h"
#include "platform/Text.h"
#include "tests/fixtures/TempDir.h"

namespace Ledgerwick {
namespace {

// The macro must expand to a string literal. Core and User are built from this constant, so it has
// to stay above them.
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
    // is_sorted passes the later name first, so "<= 0" also rejects equal neighbours: "a.dll"
    // followed by "A.dll" compares as 0 and fails. This proves the names distinct as well as
    // sorted.
    EXPECT_TRUE(std::is_sorted(imports.begin(), imports.end(), [](const std::string& a, const std::string& b) {
        return CompareTextAscii(a, b) <= 0;
    })) << "strictly ascending without regard to case";
    const auto coreImports = TBdsInfo::GetPeImports(Core);
    // Without this the count of zero below would also hold for a list that could not be read.
    EXPECT_FALSE(coreImports.empty());
    EXPECT_EQ(std::count_if(coreImports.begin(), coreImports.end(),
                            [](const std::string& name) { return SameTextAscii(name, "LwUser370.bpl"); }),
              0);
}

TEST(ToolchainPackages, DependenciesFollowTheImports)
{
    TRadLibCatalog catalog;
    // The prefixes differ in case from the file names, so the match has to ignore case. The order
    // matters as well: core becomes index 0 and user index 1.
    for (const auto& [folder, prefix] : {std::pair{"core", "LWCORE"}, std::pair{"user", "lwuser"}}) {
        TRadLibRecord record;
        record.Folder = folder;
        record.BplPrefix = prefix;
        catalog.Add(std::move(record));
    }
    // The packages as an installation's bin folder holds them.
    const Testing::TTempDir dir;
    dir.MakeDir("37.0/bin");
    for (const std::string& package : {Core, User})
        std::filesystem::copy_file(
            Testing::FsPath(package),
            Testing::FsPath(dir / ("37.0/bin/" + std::filesystem::path(package).filename().string())));
    const TInstallation installation(dir / "37.0");
    // The result has one list for each library, in catalog order; "370" is the suffix that joins a
    // prefix to its package name.
    const auto dependencies = ResolveDependencies(catalog, "370", PackageImports(installation));
    ASSERT_EQ(dependencies.size(), 2u);
    EXPECT_TRUE(dependencies[0].empty());
    ASSERT_EQ(dependencies[1].size(), 1u);
    // The entries point at the catalog's own elements, so the catalog must outlive them.
    EXPECT_EQ(dependencies[1][0], &catalog[0]);
}

}  // namespace
}  // namespace Ledgerwick
