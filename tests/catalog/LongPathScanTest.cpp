/*
 * Scans a Studio root nested so deeply that its path comes close to PATH_MAX, and expects an
 * EInOutError that leaves the library found so far in the catalog. TDeepRoot makes the chain of
 * folders step by step through folder descriptors, and RemoveTree takes it down the same way.
 */
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "catalog/Ledgerwick.Catalog.h"
#include "platform/Exceptions.h"
#include "tests/fixtures/TempDir.h"

namespace Ledgerwick {
namespace {

// Removes a tree below a folder descriptor, one level at a time, so that no path of it is ever spelt out whole.
void RemoveTree(int aParent, const std::string& aName)
{
    // O_NOFOLLOW makes the open fail on a link, so a link is unlinked below like a plain file and
    // its target stays untouched.
    const int fd = ::openat(aParent, aName.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    if (fd < 0) {
        ::unlinkat(aParent, aName.c_str(), 0);
        return;
    }
    // The names are gathered first, because removing entries while readdir is still running could
    // make it skip some.
    std::vector<std::pair<std::string, bool>> entries;
    // closedir also closes the descriptor it was given, so it gets a duplicate and fd stays usable
    // for the removals.
    if (DIR* dir = ::fdopendir(::dup(fd))) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                entries.emplace_back(name, entry->d_type == DT_DIR);
        }
        ::closedir(dir);
    }
    for (const auto& [name, isDir] : entries) {
        if (isDir)
            RemoveTree(fd, name);
        else
            ::unlinkat(fd, name.c_str(), 0);
    }
    ::close(fd);
    ::unlinkat(aParent, aName.c_str(), AT_REMOVEDIR);
}

// A Studio root whose path is just short enough for the system, so that its library folder's is too long.
class TDeepRoot {
public:
    TDeepRoot()
    {
        const int top = ::open(FDir.Path().c_str(), O_RDONLY | O_DIRECTORY);
        int fd = ::dup(top);
        FRoot = FDir.Path();
        const std::string step(200, 'd');
        // Each round adds 201 characters, so the root ends at most at PATH_MAX - 40. With a
        // PATH_MAX of 4096 that is 4056, which leaves room for "/source/catalog.json" and its 20
        // characters.
        while (FRoot.size() + step.size() + 40 < PATH_MAX) {
            ::mkdirat(fd, step.c_str(), 0755);
            const int next = ::openat(fd, step.c_str(), O_RDONLY | O_DIRECTORY);
            ::close(fd);
            fd = next;
            FRoot += "/" + step;
        }
        ::mkdirat(fd, "source", 0755);
        const int source = ::openat(fd, "source", O_RDONLY | O_DIRECTORY);
        const std::string catalog =
            R"({"libraries": [{"folder": ")" + LibraryName() + R"(", "note": "from catalog"}]})";
        const int file = ::openat(source, "catalog.json", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        EXPECT_EQ(::write(file, catalog.data(), catalog.size()), static_cast<ssize_t>(catalog.size()));
        ::close(file);
        ::mkdirat(source, LibraryName().c_str(), 0755);
        ::close(source);
        ::close(fd);
        ::close(top);
    }
    ~TDeepRoot()
    {
        // This runs before FDir is destroyed, so the scratch folder no longer holds the deep chain
        // when its own cleanup starts.
        const int top = ::open(FDir.Path().c_str(), O_RDONLY | O_DIRECTORY);
        RemoveTree(top, std::string(200, 'd'));
        ::close(top);
    }
    const std::string& Root() const { return FRoot; }
    static std::string LibraryName() { return std::string(200, 'L'); }

private:
    Testing::TTempDir FDir;
    std::string FRoot;
};

TEST(Scan, AFolderWhosePathIsTooLongStopsTheScanWithTheLibrariesSoFar)
{
    TDeepRoot deep;
    // The 7 is the length of "/source": the source folder must still be within reach, or the scan
    // would fail before it came to a library.
    ASSERT_LT(deep.Root().size() + 7, static_cast<size_t>(PATH_MAX));
    TRadLibCatalog catalog;
    try {
        // Paths as the system takes them whole; a guarded scan reaches each step from its folder's handle.
        const TInstallation installation(deep.Root(), false);
        catalog.Scan(installation);
        FAIL() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_NE(e.Message().find(TDeepRoot::LibraryName()), std::string::npos) << e.Message();
    }
    // The library was added with its catalog data before the error arose, and the exception does
    // not take it back.
    ASSERT_EQ(catalog.Count(), 1u);
    EXPECT_EQ(catalog[0].Folder(), TDeepRoot::LibraryName());
    EXPECT_EQ(catalog[0].Note(), "from catalog");
    EXPECT_EQ(catalog[0].SbomFile(), "");
}

}  // namespace
}  // namespace Ledgerwick
