/*
 * Checks how the imports of each library's package are turned into dependencies between catalog
 * libraries. A test fills the catalog with Add and then resolves, either over a table of imports
 * held in memory or over small package files written to a bin folder and read back. Expect
 * compares the resulting folder names, order included. Each resolve replaces the whole earlier
 * result.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "catalog/Ledgerwick.Catalog.h"
#include "tests/fixtures/PeBuilder.h"
#include "tests/fixtures/TempDir.h"

namespace Ledgerwick {
namespace {

using Testing::TPeImage;
using Testing::TTempDir;
using Folders = std::vector<std::string>;
/// The imported module names of the package of each library, by folder; a library missing here has no
/// package file.
using TImportTable = std::map<std::string, std::vector<std::string>>;

struct TLibrary {
    std::string Folder;
    std::string BplPrefix;
    bool IsExternal = false;
};

class ResolveDependencies : public ::testing::Test {
protected:
    void Add(const std::vector<TLibrary>& aLibraries)
    {
        for (const TLibrary& library : aLibraries) {
            TRadLibRecord record;
            record.Folder = library.Folder;
            record.BplPrefix = library.BplPrefix;
            record.IsExternal = library.IsExternal;
            FCatalog.Add(std::move(record));
        }
    }
    // Writes a real package file, so that the test also covers finding the file by name and
    // reading its imports.
    void Package(const std::string& aFileName, const std::vector<std::string>& aImports, bool aPe32Plus = false)
    {
        TPeImage image;
        image.Imports = aImports;
        image.Pe32Plus = aPe32Plus;
        image.WriteFile(FDir / ("37.0/bin/" + aFileName));
    }
    void Resolve(const TImportTable& aImports, const std::string& aSuffix = "370")
    {
        // The qualification is needed, because within this fixture the bare name means the class
        // itself.
        FResolved = Ledgerwick::ResolveDependencies(
            FCatalog, aSuffix, [&aImports](const TRadLib& aLib) -> std::optional<std::vector<std::string>> {
                const auto found = aImports.find(aLib.Folder());
                // No value means that the library has no package file. That differs from an empty
                // list, which is a package without imports: the first falls back to the runtime
                // library, the second has no dependencies.
                if (found == aImports.end())
                    return std::nullopt;
                return found->second;
            });
    }
    /// Resolves over the packages written to the bin folder, as the scan does.
    void ResolveInstalled()
    {
        const TInstallation installation(FDir / "37.0");
        FResolved = Ledgerwick::ResolveDependencies(FCatalog, "370", PackageImports(installation));
    }
    // Results are matched to libraries by position, so the sizes are compared first. The loop also
    // stops at the shorter of the two, so a mismatch is reported without reading past the end.
    Folders DependenciesOf(const std::string& aFolder) const
    {
        EXPECT_EQ(FResolved.size(), FCatalog.Count());
        for (std::size_t i = 0; i < FCatalog.Count() && i < FResolved.size(); ++i) {
            if (FCatalog[i].Folder() != aFolder)
                continue;
            Folders folders;
            for (const TRadLib* dependency : FResolved[i])
                folders.push_back(dependency->Folder());
            return folders;
        }
        ADD_FAILURE() << "no library " << aFolder;
        return {};
    }
    void Expect(const std::vector<std::pair<std::string, Folders>>& aExpected) const
    {
        for (const auto& [folder, dependencies] : aExpected)
            EXPECT_EQ(DependenciesOf(folder), dependencies) << folder;
    }

    TTempDir FDir;
    TRadLibCatalog FCatalog;
    // One list per library, in catalog order.
    std::vector<std::vector<TRadLib*>> FResolved;
};

TEST_F(ResolveDependencies, ImportsOfTheInstallationsVersionMapToLibrariesInTheOrderOfTheImports)
{
    Add({{"rtl", "rtl"},
         {"vcl", "Vcl"},
         {"data", "data"},
         {"DesignIde", "DesignIDE"},
         {"app", "app"},
         {"self", "self"},
         {"third", "third", true},
         {"uses external", "usesext"}});
    // Sorted as the reader of a package's imports gives them, except where a name repeats in another case.
    Resolve({
        {"rtl", {"KERNEL32.dll"}},
        {"vcl", {"rtl370.bpl", "user32.dll"}},
        {"data", {"rtl370.bpl", "vcl370.bpl", "VCL370.BPL"}},
        {"DesignIde", {"370.bpl", "data370.dll", "rtl290.bpl", "rtl370.bpl.bak", "vcl370.bpl"}},
        {"app", {"Data370.bpl", "designide370.BPL", "rtl370.bpl", "unknown370.bpl", "Vcl370.bpl"}},
        {"self", {"rtl370.bpl", "self370.bpl"}},
        {"third", {"rtl370.bpl", "vcl370.bpl"}},
        {"uses external", {"rtl370.bpl", "third370.bpl"}},
    });
    Expect({
        {"rtl", {}},
        {"vcl", {"rtl"}},
        {"data", {"rtl", "vcl"}},
        {"DesignIde", {"vcl"}},
        {"app", {"data", "DesignIde", "rtl", "vcl"}},
        {"self", {"rtl"}},
        {"third", {}},
        {"uses external", {"rtl"}},
    });
}

TEST_F(ResolveDependencies, LibrariesWithoutAPackageFileNeedTheRuntimeLibraryOnly)
{
    // The runtime library is external here and has no file, yet it still serves as the fallback.
    // The pe32plus row has a package, and its import of the external rtl is dropped, so it stays
    // empty.
    Add({{"rtl", "RTL", true},
         {"no prefix", ""},
         {"no file", "missing"},
         {"pe32plus", "wide"},
         {"empty imports", "quiet"},
         {"external", "", true}});
    Package("wide370.bpl", {"rtl370.bpl"}, true);
    // The file name differs in case from the prefix quiet. If it were not found, the library would
    // wrongly fall back to rtl.
    Package("QUIET370.BPL", {});
    ResolveInstalled();
    Expect({
        {"rtl", {}},
        {"no prefix", {"rtl"}},
        {"no file", {"rtl"}},
        {"pe32plus", {}},
        {"empty imports", {}},
        {"external", {}},
    });
}

TEST_F(ResolveDependencies, WithoutARuntimeLibraryPackagelessLibrariesHaveNoDependencies)
{
    // The prefix rtlx shows that the runtime library is recognised by its whole prefix and not by
    // how it begins.
    Add({{"a", ""}, {"b", "rtlx"}});
    Resolve({});
    Expect({{"a", {}}, {"b", {}}});
}

TEST_F(ResolveDependencies, OfTwoPrefixesDifferingInCaseTheFirstInTheListWins)
{
    Add({{"Foo first", "Foo"}, {"foo second", "foo"}, {"user", "user"}});
    // FOO370.bpl fits both rows apart from case, so only their order in the catalog can decide.
    Resolve({{"user", {"FOO370.bpl"}}});
    Expect({{"user", {"Foo first"}}});
}

TEST_F(ResolveDependencies, TheSuffixEndingComparesWithoutCaseAndEarlierDependenciesAreReplaced)
{
    Add({{"rtl", "rtl"}, {"vcl", "vcl"}});
    TRadLibRecord app;
    app.Folder = "app";
    app.BplPrefix = "app";
    // Filled with rtl twice beforehand, so anything carried over from the record would show up
    // next to vcl in the first result.
    app.Dependencies = {&FCatalog[0], &FCatalog[0]};
    FCatalog.Add(std::move(app));
    Resolve({{"app", {"VCL1a0.BPL"}}}, "1A0");
    Expect({{"app", {"vcl"}}});
    // With no packages at all, app and vcl both fall back to rtl, while rtl does not become its
    // own dependency.
    Resolve({}, "370");
    Expect({{"app", {"rtl"}}, {"vcl", {"rtl"}}, {"rtl", {}}});
}

}  // namespace
}  // namespace Ledgerwick
