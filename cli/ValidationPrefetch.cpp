/*
 * Runs checks ahead on worker threads while one caller collects the results in list order.
 * FNextToStart is the next file a worker picks up and FNextToTake the next one Take hands out;
 * both, the slots and the stop flag are guarded by FLock.
 */
#include "cli/ValidationPrefetch.h"

#include <algorithm>

namespace Ledgerwick {

TValidationPrefetch::TValidationPrefetch(std::size_t aJobs, TValidate aValidate)
    : FJobs(std::max<std::size_t>(aJobs, 1)), FValidate(std::move(aValidate)), FWindow(2 * FJobs)
{
}

void TValidationPrefetch::Start(std::vector<std::string> aFiles)
{
    // FFiles stays empty here, so Take finds no match and checks each file itself.
    if (FJobs == 1)
        return;
    {
        const std::lock_guard lock(FLock);
        FFiles = std::move(aFiles);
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
        FRoomForWork.wait(lock, [this] {
            // With 4 jobs the window is 8: while file 0 is not taken, only files 0 to 7 may start.
            return FStopping || (FNextToStart < FFiles.size() && FNextToStart < FNextToTake + FWindow);
        });
        if (FStopping)
            return;
        const std::size_t index = FNextToStart++;
        // The check runs unlocked so that workers run in parallel; FFiles no longer changes after
        // Start.
        lock.unlock();
        TSlot result;
        try {
            result.Findings = FValidate(FFiles[index]);
        } catch (...) {
            // An exception leaving a thread would end the program, so it is kept for Take to
            // rethrow.
            result.Failure = std::current_exception();
        }
        result.Done = true;
        lock.lock();
        FSlots[index] = std::move(result);
        if (index == FNextToTake)
            FFileDone.notify_one();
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
