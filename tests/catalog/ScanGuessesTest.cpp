/*
 * Checks the warnings a scan gives when it has to guess a fact, such as a version taken from the
 * IDE because a package is missing. Each row of a table damages a fresh TGuessInstallation in one
 * way, scans it and compares the guesses about the root, the warnings of each library and, where
 * given, versions and dependency counts. Paths differ from run to run, so the table writes {vcl}
 * for the package's path and the loop fills it in. A last test, for POSIX, puts a link in a
 * package's place.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "catalog/Ledgerwick.Catalog.h"
#include "catalog/Ledgerwick.Installation.h"
#include "tests/fixtures/PeBuilder.h"
#include "tests/fixtures/TempDir.h"

namespace Ledgerwick {
namespace {

using Testing::TTempDir;

const char NotInCatalog[] = "Not in the catalog - described as a RAD Studio library; to be added to the catalog, "
                            "or marked external, if it comes from another vendor";

/// A Studio root below a scratch folder whose last part is aLabel: rtl (package 37.0.0.1) and vcl (package
/// 37.0.0.2, importing rtl) in the catalog, and the IDE at 37.0.1.2. Packages are named with the label's digits.
class TGuessInstallation {
public:
    // FRoot is made from FDir, so FDir must stay declared before it: members are initialised in
    // the order of their declaration.
    explicit TGuessInstallation(const std::string& aLabel = "37.0") : FRoot(FDir / ("Studio/" + aLabel))
    {
        FDir.Write("Studio/" + aLabel + "/source/catalog.json", R"({"libraries": [
            {"folder": "rtl", "display": "Run-time library", "bplPrefix": "rtl", "personality": "both"},
            {"folder": "vcl", "display": "VCL", "bplPrefix": "vcl", "personality": "delphi"}]})");
        FDir.MakeDir("Studio/" + aLabel + "/source/rtl");
        FDir.MakeDir("Studio/" + aLabel + "/source/vcl");
        // Dropping the dots turns "37.0" into "370", while "RADStudio" stays whole and gives names
        // such as rtlRADStudio.bpl.
        std::string suffix;
        for (const char c : aLabel)
            if (c != '.')
                suffix += c;
        FSuffix = suffix;
        Testing::TPeImage ide;
        ide.FileVersion = Testing::TVersionNumbers{37, 0, 1, 2};
        ide.WriteFile(FRoot + "/bin/bds.exe");
        Testing::TPeImage rtl;
        rtl.FileVersion = Testing::TVersionNumbers{37, 0, 0, 1};
        rtl.WriteFile(Package("rtl"));
        Testing::TPeImage vcl;
        vcl.FileVersion = Testing::TVersionNumbers{37, 0, 0, 2};
        // The import must carry the same suffix as the file written for rtl, or vcl would not be
        // found to depend on it.
        vcl.Imports = {"rtl" + suffix + ".bpl"};
        vcl.WriteFile(Package("vcl"));
    }

    std::string Package(const std::string& aPrefix) const { return FRoot + "/bin/" + aPrefix + FSuffix + ".bpl"; }
    void Write(const std::string& aRelativePath, const std::string& aBytes) const
    {
        // FDir takes paths relative to the scratch folder, so the root is first cut down to a part
        // such as "Studio/37.0".
        FDir.Write(RelativeRoot() + "/" + aRelativePath, aBytes);
    }
    void Remove(const std::string& aPath) const { std::filesystem::remove(Testing::FsPath(aPath)); }
    const std::string& Root() const { return FRoot; }

private:
    // The 1 skips the separator after the scratch folder's path.
    std::string RelativeRoot() const { return FRoot.substr(FDir.Path().size() + 1); }

    TTempDir FDir;
    std::string FRoot;
    std::string FSuffix;
};

const TRadLib* Find(const TRadLibCatalog& aCatalog, const std::string& aFolder)
{
    for (std::size_t i = 0; i < aCatalog.Count(); ++i)
        if (aCatalog[i].Folder() == aFolder)
            return &aCatalog[i];
    // Null means that the scan gave no such folder; callers check for it before they use the
    // result. The comparison is case-sensitive.
    return nullptr;
}

TEST(ScanGuesses, EachGuessedFactGetsOneWarningAndASoundInstallationNone)
{
    struct TCase {
        const char* What;
        std::string Label;
        // Runs on the finished installation before the scan and changes only files on disk, which
        // is why a const reference is enough.
        std::function<void(const TGuessInstallation&)> Fault;
        /// Folder to its warnings; a library not named has none.
        std::map<std::string, std::vector<std::string>> Warnings;
        // Messages about the root as a whole, compared in full and in order; they belong to no
        // library.
        std::vector<std::string> Guesses;
        /// Folder to the version the scan gives it, where the case shows it.
        std::map<std::string, std::string> Versions;
        /// Folder to the number of its dependencies.
        std::map<std::string, std::size_t> DependencyCounts;
    };
    // Gives the path in the system's own spelling, as the messages show it.
    const auto packageOf = [](const TGuessInstallation& aInstallation, const std::string& aPrefix) {
        return Testing::Native(aInstallation.Package(aPrefix));
    };
    const TCase cases[] = {
        {"a sound installation", "37.0", [](const TGuessInstallation&) {}, {}, {}, {{"vcl", "37.0.0.2"}}, {{"vcl", 1}}},
        {"a missing package",
         "37.0",
         [](const TGuessInstallation& aInstallation) { aInstallation.Remove(aInstallation.Package("vcl")); },
         {{"vcl", {"Package not found: {vcl} - version taken from the IDE (37.0.1.2), no dependencies read"}}},
         {},
         {{"vcl", "37.0.1.2"}},
         {{"vcl", 1}}},
        {"a missing package beside a version.txt",
         "37.0",
         [](const TGuessInstallation& aInstallation) {
             // version.txt ranks above the IDE's version, so the library gets "2.0" and the
             // warning names that source instead of 37.0.1.2.
             aInstallation.Remove(aInstallation.Package("vcl"));
             aInstallation.Write("source/vcl/version.txt", "2.0\n");
         },
         {{"vcl", {"Package not found: {vcl} - version taken from version.txt, no dependencies read"}}},
         {},
         {{"vcl", "2.0"}},
         {}},
        {"a missing package and no IDE",
         "37.0",
         [](const TGuessInstallation& aInstallation) {
             // With the package, version.txt and the IDE all absent no source is left, so the
             // version is empty and the warning says so.
             aInstallation.Remove(aInstallation.Package("vcl"));
             aInstallation.Remove(aInstallation.Root() + "/bin/bds.exe");
         },
         {{"vcl", {"Package not found: {vcl} - no version known, no dependencies read"}}},
         {},
         {{"vcl", ""}},
         {}},
        {"a package that is no PE file",
         "37.0",
         [](const TGuessInstallation& aInstallation) {
             // An empty file still exists, so the message differs from that of a missing package.
             // The dependencies differ too: vcl has none here but one when its package is missing.
             std::filesystem::resize_file(Testing::FsPath(aInstallation.Package("vcl")), 0);
         },
         {{"vcl",
           {"Package cannot be read as a PE file: {vcl} - version taken from the IDE (37.0.1.2), no dependencies "
            "read"}}},
         {},
         {{"vcl", "37.0.1.2"}},
         {{"vcl", 0}}},
        {"a package cut short of its sections",
         "37.0",
         [](const TGuessInstallation& aInstallation) {
             const std::filesystem::path package = Testing::FsPath(aInstallation.Package("vcl"));
             std::filesystem::resize_file(package, std::filesystem::file_size(package) - 1);
         },
         {{"vcl",
           {"Package cannot be read as a PE file: {vcl} - version taken from the IDE (37.0.1.2), no dependencies "
            "read"}}},
         {},
         {{"vcl", "37.0.1.2"}},
         {{"vcl", 0}}},
        {"a root that is no version label",
         "RADStudio",
         [](const TGuessInstallation&) {},
         {},
         {"Studio root folder \"RADStudio\" is no version label (digits and dots, such as 37.0), yet it is taken "
          "as the RAD Studio version - packages looked for: rtlRADStudio.bpl, vclRADStudio.bpl"},
         {{"vcl", "37.0.0.2"}},
         {{"vcl", 1}}},
        {"a folder the catalog does not list",
         "37.0",
         [](const TGuessInstallation& aInstallation) { aInstallation.Write("source/Other Vendor/readme.txt", ""); },
         {{"Other Vendor", {NotInCatalog}}},
         {},
         {},
         {}},
        {"a non-ASCII folder the catalog does not list",
         "37.0",
         [](const TGuessInstallation& aInstallation) {
             // The literal is split because "c" is a hexadecimal digit: written in one piece, the
             // escape \xBC would swallow it.
             aInstallation.Write("source/B\xC3\xBC"
                                 "cherei/version.txt",
                                 "1.2\n");
         },
         {{"B\xC3\xBC"
           "cherei",
           {NotInCatalog}}},
         {},
         {{"B\xC3\xBC"
           "cherei",
           "1.2"}},
         {}},
        {"an odd version text",
         "37.0",
         [](const TGuessInstallation& aInstallation) {
             // The text is odd but still printable, so it is reported and nevertheless taken as
             // the version, without its line end.
             aInstallation.Write("source/rtl/version.txt", "2.6 (beta) #12\n");
         },
         {{"rtl",
           {"version.txt holds \"2.6 (beta) #12\", which is no plain version (ASCII letters, digits, \".\", \"+\", "
            "\"-\" and \"_\")"}}},
         {},
         {{"rtl", "2.6 (beta) #12"}},
         {}},
        {"a non-ASCII version text",
         "37.0",
         [](const TGuessInstallation& aInstallation) {
             aInstallation.Write("source/rtl/version.txt", "2.6\xE2\x80\x93rc\n");
         },
         {{"rtl",
           {"version.txt holds \"2.6\xE2\x80\x93rc\", which is no plain version (ASCII letters, digits, \".\", "
            "\"+\", \"-\" and \"_\")"}}},
         {},
         {{"rtl", "2.6\xE2\x80\x93rc"}},
         {}},
        {"a version text with control characters is none",
         "37.0",
         [](const TGuessInstallation& aInstallation) {
             aInstallation.Write("source/rtl/version.txt", "1.0\tbeta\x1b[2J\n");
         },
         {{"rtl",
           {"version.txt holds \"1.0\\x09beta\\x1B[2J\", which is no plain version (ASCII letters, digits, \".\", "
            "\"+\", \"-\" and \"_\") - it holds control characters and is not taken as the version"}}},
         {},
         {{"rtl", "37.0.0.1"}},
         {}},
        {"a plain version text",
         "37.0",
         [](const TGuessInstallation& aInstallation) {
             // Uses each of the permitted signs next to letters and digits, so no warning may
             // come, and the text wins over the package's version.
             aInstallation.Write("source/rtl/version.txt", "2.5+build_1-rc\n");
         },
         {},
         {},
         {{"rtl", "2.5+build_1-rc"}},
         {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        // Made anew for each case, so that one fault cannot reach the next.
        const TGuessInstallation installation(c.Label);
        c.Fault(installation);
        TRadLibCatalog catalog;
        catalog.Scan(installation.Root());
        EXPECT_TRUE(catalog.Warnings().empty()) << "nothing is left out";
        std::vector<std::string> guesses;
        for (const TScanWarning& guess : catalog.Guesses()) {
            // A guess about the root names no library, so its item is empty.
            EXPECT_EQ(guess.Item, "");
            guesses.push_back(guess.Message);
        }
        EXPECT_EQ(guesses, c.Guesses);
        // Goes through the libraries the scan found rather than the table, so a warning on a
        // library the case does not name fails too.
        for (std::size_t i = 0; i < catalog.Count(); ++i) {
            const TRadLib& lib = catalog[i];
            std::vector<std::string> expected;
            if (const auto warnings = c.Warnings.find(lib.Folder()); warnings != c.Warnings.end())
                for (std::string warning : warnings->second) {
                    // The 5 is the length of "{vcl}". The loop works on a copy of the text, so the
                    // table keeps its placeholder.
                    if (const std::size_t at = warning.find("{vcl}"); at != std::string::npos)
                        warning.replace(at, 5, packageOf(installation, "vcl"));
                    expected.push_back(warning);
                }
            EXPECT_EQ(lib.Warnings(), expected) << lib.Folder();
        }
        for (const auto& [folder, version] : c.Versions) {
            const TRadLib* lib = Find(catalog, folder);
            ASSERT_NE(lib, nullptr) << folder;
            EXPECT_EQ(lib->Version(), version) << folder;
        }
        for (const auto& [folder, count] : c.DependencyCounts) {
            const TRadLib* lib = Find(catalog, folder);
            ASSERT_NE(lib, nullptr) << folder;
            EXPECT_EQ(lib->Dependencies().size(), count) << folder;
        }
    }
}

#ifndef _WIN32
TEST(ScanGuesses, APackageThatIsALinkHasOneWarningOnly)
{
    const TGuessInstallation installation;
    // Holds a sound package with a version of its own, so only the link itself can be the reason
    // for not reading it.
    TTempDir outside;
    Testing::TPeImage elsewhere;
    elsewhere.FileVersion = Testing::TVersionNumbers{1, 0, 0, 0};
    elsewhere.WriteFile(outside / "vcl370.bpl");
    installation.Remove(installation.Package("vcl"));
    Testing::PlantLink(outside / "vcl370.bpl", installation.Package("vcl"));

    TRadLibCatalog catalog;
    // The second argument asks for the guarded scan, which does not read through the link.
    catalog.Scan(TInstallation(installation.Root(), true));
    const TRadLib* vcl = Find(catalog, "vcl");
    ASSERT_NE(vcl, nullptr);
    // The streamed text is evaluated only when the check fails, and then the list has a first
    // element.
    EXPECT_TRUE(vcl->Warnings().empty()) << vcl->Warnings().front();
    // The link is reported once, by the catalog; the library must not add that its package is
    // missing or unreadable.
    ASSERT_EQ(catalog.Warnings().size(), 1u);
    EXPECT_EQ(catalog.Warnings()[0].Item, "vcl");
    EXPECT_NE(catalog.Warnings()[0].Message.find("File not read - it is a link: "), std::string::npos);
}
#endif

}  // namespace
}  // namespace Ledgerwick
