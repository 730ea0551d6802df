/*
 * Searches the folders below each library for .pas files and enters their names, without the
 * ending, in the unit index as units known from source only. One list per library serves as the
 * queue: subfolders found in a listing go to its end and are listed later. A folder that cannot be
 * listed costs a warning and the search goes on, while passing the entry bound ends it for all
 * remaining libraries. Package units must be in the index before this runs, because Add keeps the
 * first home a name gets.
 */
#include "application/UnitIndex.h"

#include <string>
#include <vector>

#include "platform/Encoding.h"
#include "platform/Exceptions.h"
#include "platform/FileSystem.h"
#include "platform/Path.h"
#include "platform/Text.h"

namespace Ledgerwick {

namespace {

constexpr std::string_view SourceEnding = ".pas";

struct TPendingFolder {
    std::string Path;
    std::size_t Depth;
};

}  // namespace

// Breadth first, library by library in scan order, so that when the entry bound is reached the folders nearest to
// each library's top have been searched.
void TUnitIndex::IndexSources(const TRadLibCatalog& aCatalog, const TInstallationBoundary& aBoundary,
                              TUnitIndexBounds aBounds)
{
    std::size_t entries = 0;
    bool deepWarned = false;
    for (std::size_t i = 0; i < aCatalog.Count(); ++i) {
        const TRadLib& lib = aCatalog[i];
        std::vector<TPendingFolder> folders = {{lib.SourcePath(), 0}};
        for (std::size_t next = 0; next < folders.size(); ++next) {
            // A copy, since the push_back below can move the list's elements and a reference into
            // it would dangle.
            const TPendingFolder folder = folders[next];
            std::vector<TDirEntry> listed;
            try {
                listed = ListDirectory(folder.Path, &aBoundary);
            } catch (const std::exception& E) {
                FWarnings.push_back({lib.Folder(), "Folder not searched for units - " + ErrorMessage(E)});
                continue;
            }
            for (const TDirEntry& entry : listed) {
                // Counted before the filters below, so links, folders and other files use up the
                // bound too, and the count runs on from library to library.
                if (++entries > aBounds.MaxEntries) {
                    FWarnings.push_back({{},
                                         "Search for unit sources stopped after " + std::to_string(aBounds.MaxEntries) +
                                             " entries of the library folders, in " + EscapeInvalidUtf8(folder.Path)});
                    return;
                }
                // A name Windows could not hold names no unit a program can list; a guarded listing shows links,
                // which are not followed with administrator rights.
                if (!NoWindowsNameReason(entry.Name).empty() || entry.IsLink)
                    continue;
                if (entry.IsDirectory) {
                    // The library's own folder has depth 0. With MaxDepth 16 a folder at depth 16
                    // is still listed, but its subfolders are not queued.
                    if (folder.Depth < aBounds.MaxDepth)
                        folders.push_back({PathJoin(folder.Path, entry.Name), folder.Depth + 1});
                    else if (!deepWarned) {
                        deepWarned = true;
                        FWarnings.push_back({lib.Folder(), "Search for unit sources goes no deeper than " +
                                                               std::to_string(aBounds.MaxDepth) +
                                                               " folders: " + PathJoin(folder.Path, entry.Name)});
                    }
                    continue;
                }
                // The size test drops a file named just ".pas", which would leave an empty unit
                // name; "Data.DB.PAS" gives "Data.DB".
                if (entry.Name.size() > SourceEnding.size() && EndsWith(AsciiLower(entry.Name), SourceEnding)) {
                    ++FSourceFiles;
                    Add(std::string_view(entry.Name).substr(0, entry.Name.size() - SourceEnding.size()), i, false);
                }
            }
        }
    }
}

}  // namespace Ledgerwick
