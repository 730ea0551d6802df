#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/posix/WalkBelowPosix.h"

namespace Ledgerwick {

class TInstallationBoundary;

/// Folders below a root that reads reached, each held open for the next read from it: the reads of one library
/// come from a few folders, and reaching one from the root again costs a walk of its whole path each time. A held
/// folder is the one its path led to, without a link, when it was first reached: one renamed or replaced by a
/// link since is still read as the folder it was, which holds nothing its owner could not have put in it then.
/// A write does not take a folder from here, since what counts for it is where the folder is now.
class THeldFolders {
public:
    /// The folder reached from aRoot through the first aCount steps (as OpenFolderBelow), opened at its first use
    /// and held while it is among the most recently used; null with errno set when it cannot be reached.
    std::shared_ptr<const TFileDescriptor> Reach(int aRoot, const std::vector<std::string>& aSteps, std::size_t aCount);

private:
    struct TEntry {
        std::string Path;
        std::shared_ptr<const TFileDescriptor> Folder;
        unsigned long long LastUse = 0;
    };

    // Enough for every worker of a validation to keep its library's folder and the packages' one; few enough
    // that looking through them costs less than a walk.
    static constexpr std::size_t Capacity = 32;

    std::mutex FLock;
    std::vector<TEntry> FEntries;
    unsigned long long FUses = 0;
};

/// The folder of a guarded path's first aCount steps, reached through the boundary's held folders. The caller
/// keeps the descriptor while it uses it.
std::shared_ptr<const TFileDescriptor> ReachFolderBelow(const TInstallationBoundary& aBoundary,
                                                        const std::vector<std::string>& aSteps, std::size_t aCount);

}  // namespace Ledgerwick
