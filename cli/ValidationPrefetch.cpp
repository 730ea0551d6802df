#include "cli/ValidationPrefetch.h"

#include <algorithm>

namespace Ledgerwick {

TValidationPrefetch::TValidationPrefetch(std::vector<std::string> aFiles, std::size_t aJobs, TValidate aValidate)
    : FFiles(std::move(aFiles)), FValidate(std::move(aValidate)), FWindow(2 * std::max<std::size_t>(aJobs, 1)),
      FSlots(FFiles.size())
{
    const std::size_t workers = std::min(std::max<std::size_t>(aJobs, 1), FFiles.size());
    FWorkers.reserve(workers);
    try {
        for (std::size_t i = 0; i < workers; ++i)
            FWorkers.emplace_back([this] { Work(); });
    } catch (...) {
        Stop();
        throw;
    }
}

TValidationPrefetch::~TValidationPrefetch()
{
    Stop();
}

void TValidationPrefetch::Stop()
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
            return FStopping || (FNextToStart < FFiles.size() && FNextToStart < FNextToTake + FWindow);
        });
        if (FStopping)
            return;
        const std::size_t index = FNextToStart++;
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
        if (index == FNextToTake)
            FFileDone.notify_one();
    }
}

std::vector<std::string> TValidationPrefetch::Take(const std::string& aFileName)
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
