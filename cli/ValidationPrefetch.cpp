#include "cli/ValidationPrefetch.h"

#include <algorithm>

namespace Ledgerwick {

TValidationPrefetch::TValidationPrefetch(std::size_t aJobs, TValidate aValidate, TSizeOf aSizeOf,
                                         std::uint64_t aBytesInFlight)
    : FJobs(std::max<std::size_t>(aJobs, 1)), FValidate(std::move(aValidate)), FWindow(2 * FJobs),
      FSizeOf(std::move(aSizeOf)), FBytesInFlight(aBytesInFlight)
{
}

void TValidationPrefetch::Start(std::vector<std::string> aFiles)
{
    if (FJobs == 1)
        return;
    std::vector<std::uint64_t> sizes(aFiles.size());
    if (FSizeOf) {
        for (std::size_t i = 0; i < aFiles.size(); ++i)
            sizes[i] = FSizeOf(aFiles[i]);
    }
    {
        const std::lock_guard lock(FLock);
        FFiles = std::move(aFiles);
        FSizes = std::move(sizes);
        FSlots.resize(FFiles.size());
    }
    // A worker that cannot be started raises here; the destructor stops those that were.
    const std::size_t workers = std::min(FJobs, FFiles.size());
    FWorkers.reserve(workers);
    for (std::size_t i = 0; i < workers; ++i)
        FWorkers.emplace_back([this] { Work(); });
}

TValidationPrefetch::~TValidationPrefetch()
{
    {
        const std::lock_guard lock(FLock);
        FStopping = true;
    }
    FRoomForWork.notify_all();
    for (std::thread& worker : FWorkers)
        worker.join();
}

void TValidationPrefetch::Work()
{
    std::unique_lock lock(FLock);
    while (true) {
        // Files start in list order, so a file that waits for bytes waits only for files after the one taken
        // next: when that one has not started, nothing is checked, and the file may start whatever its size.
        FRoomForWork.wait(lock, [this] {
            return FStopping || (FNextToStart < FFiles.size() && FNextToStart < FNextToTake + FWindow &&
                                 (FBytesChecked == 0 || FSizes[FNextToStart] <= FBytesInFlight - FBytesChecked));
        });
        if (FStopping)
            return;
        const std::size_t index = FNextToStart++;
        FBytesChecked += std::min(FSizes[index], FBytesInFlight);
        lock.unlock();
        TSlot result;
        try {
            result.Findings = FValidate(FFiles[index]);
        } catch (...) {
            result.Failure = std::current_exception();
        }
        result.Done = true;
        lock.lock();
        FSlots[index] = std::move(result);
        FBytesChecked -= std::min(FSizes[index], FBytesInFlight);
        if (index == FNextToTake)
            FFileDone.notify_one();
        // The bytes it held may let another worker start a file that waits for them.
        FRoomForWork.notify_all();
    }
}

TFindings TValidationPrefetch::Take(const std::string& aFileName)
{
    TSlot slot;
    {
        std::unique_lock lock(FLock);
        if (FNextToTake >= FFiles.size() || FFiles[FNextToTake] != aFileName) {
            lock.unlock();
            return FValidate(aFileName);
        }
        const std::size_t index = FNextToTake;
        FFileDone.wait(lock, [this, index] { return FSlots[index].Done; });
        slot = std::move(FSlots[index]);
        FSlots[index] = {};
        ++FNextToTake;
    }
    FRoomForWork.notify_one();
    if (slot.Failure)
        std::rethrow_exception(slot.Failure);
    return std::move(slot.Findings);
}

std::size_t DefaultValidationJobs()
{
    return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace Ledgerwick
