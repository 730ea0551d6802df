#include <gtest/gtest.h>

#include "catalog/Ledgerwick.Catalog.h"
#include "tests/fixtures/CatalogAccess.h"
#include "tests/fixtures/PeBuilder.h"
#include "tests/fixtures/TempDir.h"

namespace Ledgerwick {
namespace {

using Access = TRadLibCatalogTestAccess;
using Testing::TPeImage;
using Testing::TTempDir;
using Folders = std::vector<std::string>;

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
            auto fields = Access::Lib(Access::Append(FCatalog));
            fields.Folder() = library.Folder;
            fields.BplPrefix() = library.BplPrefix;
            fields.IsExternal() = library.IsExternal;
        }
    }
    void Package(const std::string& aFileName, const std::vector<std::string>& aImports, bool aPe32Plus = false)
    {
        TPeImage image;
        image.Imports = aImports;
        image.Pe32Plus = aPe32Plus;
        image.WriteFile(FDir / ("bin/" + aFileName));
    }
    void Resolve(const std::string& aSuffix = "370") { Access::ResolveDependencies(FCatalog, FDir / "bin", aSuffix); }
    Folders DependenciesOf(const std::string& aFolder) const
    {
        for (std::size_t i = 0; i < FCatalog.Count(); ++i) {
            if (FCatalog[i].Folder() != aFolder)
                continue;
            Folders folders;
            for (const TRadLib* dependency : FCatalog[i].Dependencies())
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
};

TEST_F(ResolveDependencies, ImportsOfTheInstallationsVersionMapToLibrariesInSortedOrder)
{
    Add({{"rtl", "rtl"},
         {"vcl", "Vcl"},
         {"data", "data"},
         {"DesignIde", "DesignIDE"},
         {"app", "app"},
         {"self", "self"},
         {"third", "third", true},
         {"uses external", "usesext"}});
    Package("RTL370.BPL", {"KERNEL32.dll"});
    Package("vcl370.bpl", {"rtl370.bpl", "user32.dll"});
    Package("data370.bpl", {"vcl370.bpl", "rtl370.bpl", "VCL370.BPL"});
    Package("DESIGNIDE370.bpl", {"vcl370.bpl", "rtl290.bpl", "data370.dll", "370.bpl", "rtl370.bpl.bak"});
    Package("app370.bpl", {"Vcl370.bpl", "designide370.BPL", "Data370.bpl", "rtl370.bpl", "unknown370.bpl"});
    Package("self370.bpl", {"self370.bpl", "rtl370.bpl"});
    Package("third370.bpl", {"rtl370.bpl", "vcl370.bpl"});
    Package("usesext370.bpl", {"third370.bpl", "rtl370.bpl"});
    Resolve();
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
    Add({{"rtl", "RTL", true},
         {"no prefix", ""},
         {"no file", "missing"},
         {"pe32plus", "wide"},
         {"empty imports", "quiet"},
         {"external", "", true}});
    Package("wide370.bpl", {"rtl370.bpl"}, true);
    Package("quiet370.bpl", {});
    Resolve();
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
    Add({{"a", ""}, {"b", "rtlx"}});
    Resolve();
    Expect({{"a", {}}, {"b", {}}});
}

TEST_F(ResolveDependencies, OfTwoPrefixesDifferingInCaseTheFirstInTheListWins)
{
    Add({{"Foo first", "Foo"}, {"foo second", "foo"}, {"user", "user"}});
    Package("user370.bpl", {"FOO370.bpl"});
    Resolve();
    Expect({{"user", {"Foo first"}}});
}

TEST_F(ResolveDependencies, TheSuffixEndingComparesWithoutCaseAndEarlierDependenciesAreReplaced)
{
    Add({{"rtl", "rtl"}, {"vcl", "vcl"}, {"app", "app"}});
    Package("app1A0.bpl", {"VCL1a0.BPL"});
    auto app = Access::Lib(FCatalog[2]);
    app.Dependencies() = {&FCatalog[0], &FCatalog[0]};
    Resolve("1A0");
    Expect({{"app", {"vcl"}}});
    Resolve("370");
    Expect({{"app", {"rtl"}}, {"vcl", {"rtl"}}, {"rtl", {}}});
}

}  // namespace
}  // namespace Ledgerwick
