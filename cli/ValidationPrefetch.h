#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "validation/Finding.h"

namespace Ledgerwick {

/// Checks a list of files on worker threads ahead of a command that asks for their findings one by one in the
/// list's order, so that the command's log stays what one thread would write. At most twice as many files as
/// there are workers are checked but not yet taken, which bounds the memory to a few documents' findings, and the
/// documents checked at once add up to at most a budget of bytes (a single larger one is checked alone), which
/// bounds the memory their reading and parsing take.
class TValidationPrefetch {
public:
    using TValidate = std::function<TFindings(const std::string& aFileName)>;
    /// The bytes a file's check holds, as far as they can be known before it starts.
    using TSizeOf = std::function<std::uint64_t(const std::string& aFileName)>;

    /// The bytes of the documents checked at once, unless one alone is larger.
    static constexpr std::uint64_t DefaultBytesInFlight = std::uint64_t{1} << 30;

    /// Checks with aValidate, which must be safe to call from several threads at once, on up to aJobs workers;
    /// aSizeOf (none: every file counts as empty) gives each file's cost against aBytesInFlight.
    TValidationPrefetch(std::size_t aJobs, TValidate aValidate, TSizeOf aSizeOf = {},
                        std::uint64_t aBytesInFlight = DefaultBytesInFlight);
    TValidationPrefetch(const TValidationPrefetch&) = delete;
    TValidationPrefetch& operator=(const TValidationPrefetch&) = delete;
    /// Stops the workers after the files they are checking and waits for them.
    ~TValidationPrefetch();

    /// Starts checking the files that will be asked for, in that order, on as many workers as there are jobs
    /// (no more than there are files); with one job nothing is checked ahead. Called once at most.
    void Start(std::vector<std::string> aFiles);

    /// The findings of a file, or the failure its check raised. The next file of the list is waited for; any
    /// other file, and every file before Start, is checked at once on the calling thread.
    TFindings Take(const std::string& aFileName);

private:
    struct TSlot {
        bool Done = false;
        TFindings Findings;
        std::exception_ptr Failure;
    };

    void Work();

    const std::size_t FJobs;
    const TValidate FValidate;
    const std::size_t FWindow;
    const TSizeOf FSizeOf;
    const std::uint64_t FBytesInFlight;
    std::vector<std::string> FFiles;
    std::vector<std::uint64_t> FSizes;
    std::uint64_t FBytesChecked = 0;
    std::mutex FLock;
    // Each waiter has its own, so that a finished file wakes only the taker waiting for it, and a taken one
    // only the one worker that can start another.
    std::condition_variable FRoomForWork;
    std::condition_variable FFileDone;
    std::vector<TSlot> FSlots;
    std::size_t FNextToStart = 0;
    std::size_t FNextToTake = 0;
    bool FStopping = false;
    std::vector<std::thread> FWorkers;
};

/// The number of files checked at once by default: the number of processors, at least 1.
std::size_t DefaultValidationJobs();

}  // namespace Ledgerwick
