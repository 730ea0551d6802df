#include "platform/posix/HeldFoldersPosix.h"

#include <algorithm>

#include "platform/Containment.h"

namespace Ledgerwick {

namespace {

std::string JoinedSteps(const std::vector<std::string>& aSteps, std::size_t aCount)
{
    std::string path;
    for (std::size_t i = 0; i < aCount; ++i) {
        // A name holds no '/', so the joined path tells the steps apart.
        path += aSteps[i];
        path += '/';
    }
    return path;
}

}  // namespace

std::shared_ptr<void> TInstallationBoundary::NewHeldFolders()
{
    return std::make_shared<THeldFolders>();
}

std::shared_ptr<const TFileDescriptor> THeldFolders::Reach(int aRoot, const std::vector<std::string>& aSteps,
                                                           std::size_t aCount)
{
    const std::string path = JoinedSteps(aSteps, aCount);
    {
        const std::lock_guard<std::mutex> lock(FLock);
        for (TEntry& entry : FEntries)
            if (entry.Path == path) {
                entry.LastUse = ++FUses;
                return entry.Folder;
            }
    }
    // Walked outside the lock, so that the workers' walks do not wait for each other.
    TFileDescriptor opened = OpenFolderBelow(aRoot, aSteps, aCount);
    if (!opened.Valid())
        return nullptr;
    auto folder = std::make_shared<const TFileDescriptor>(std::move(opened));
    const std::lock_guard<std::mutex> lock(FLock);
    for (const TEntry& entry : FEntries)
        if (entry.Path == path)
            return entry.Folder;
    if (FEntries.size() < Capacity) {
        FEntries.push_back({path, folder, ++FUses});
    } else {
        TEntry& oldest = *std::min_element(FEntries.begin(), FEntries.end(),
                                           [](const TEntry& a, const TEntry& b) { return a.LastUse < b.LastUse; });
        oldest = {path, folder, ++FUses};
    }
    return folder;
}

std::shared_ptr<const TFileDescriptor> ReachFolderBelow(const TInstallationBoundary& aBoundary,
                                                        const std::vector<std::string>& aSteps, std::size_t aCount)
{
    // An active boundary, the only kind that guards a path, always holds its folders here.
    auto* held = static_cast<THeldFolders*>(aBoundary.HeldFolders().get());
    return held->Reach(static_cast<int>(aBoundary.RootHandle()), aSteps, aCount);
}

}  // namespace Ledgerwick
