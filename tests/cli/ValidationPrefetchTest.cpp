/*
 * Exercises the read-ahead of the validation: Start hands over a list of files, workers check them
 * in advance, and Take delivers the findings of one file at a time. The tests pass in check
 * functions that sleep, count or throw, and so observe from outside how far the workers run ahead
 * and what they run together. These functions are called on several threads, so what they share is
 * atomic or guarded by a mutex. It is declared before the prefetch object, and so outlives it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "cli/ValidationPrefetch.h"

namespace Ledgerwick {
namespace {

std::vector<std::string> Names(std::size_t aCount)
{
    std::vector<std::string> names;
    for (std::size_t i = 0; i < aCount; ++i)
        names.push_back("f" + std::to_string(i));
    return names;
}

TEST(ValidationPrefetch, FindingsComeInTheListsOrderWhicheverFileFinishesFirst)
{
    const auto files = Names(40);
    // Earlier files take longer, so that the workers finish them out of order.
    TValidationPrefetch prefetch(4, [](const std::string& aFile) {
        const int n = std::stoi(aFile.substr(1));
        // f0 sleeps 50 * 40 = 2000 microseconds and f39 only 50.
        std::this_thread::sleep_for(std::chrono::microseconds(50 * (40 - n)));
        if (n == 7)
            throw std::runtime_error("cannot check " + aFile);
        TFindings findings;
        findings.Error(TFindingKind::fkRequiredMember, aFile, "finding");
        return findings;
    });
    prefetch.Start(files);
    for (const std::string& file : files) {
        if (file == "f7") {
            // An exception thrown by a check reaches the caller when that file is taken, not
            // earlier, and the files after it are still delivered.
            EXPECT_THROW(prefetch.Take(file), std::runtime_error);
            continue;
        }
        EXPECT_EQ(prefetch.Take(file).Lines(), std::vector<std::string>{"error: " + file + " - finding"});
    }
}

TEST(ValidationPrefetch, AFileOutsideTheOrderOrBeforeTheStartIsCheckedAtOnce)
{
    TValidationPrefetch prefetch(2, [](const std::string& aFile) {
        TFindings findings;
        findings.Error(TFindingKind::fkRequiredMember, aFile, "finding");
        return findings;
    });
    const auto placeOf = [&prefetch](const std::string& aFile) { return prefetch.Take(aFile)[0].Place(); };
    // Nothing has been started yet, so Take has to run the check itself.
    EXPECT_EQ(placeOf("f1"), "f1");
    prefetch.Start(Names(3));
    EXPECT_EQ(placeOf("other"), "other");
    EXPECT_EQ(placeOf("f0"), "f0");
    EXPECT_EQ(placeOf("f2"), "f2") << "skipping f1 leaves the order";
}

TEST(ValidationPrefetch, NeverRunsMoreThanTwiceTheJobsAheadOfTheTaker)
{
    constexpr long long Jobs = 3;
    std::atomic<long long> started{0};
    // Counted before each Take, so that a file started as soon as room was made is never counted as too far ahead.
    std::atomic<long long> asked{0};
    std::atomic<long long> widest{0};
    const auto files = Names(50);
    TValidationPrefetch prefetch(Jobs, [&](const std::string&) {
        const long long ahead = ++started - asked;
        // Raises the maximum without a lock. A failed exchange loads the current value into seen,
        // so the loop ends once this count is stored or another thread has stored one at least as
        // large.
        for (long long seen = widest; ahead > seen && !widest.compare_exchange_weak(seen, ahead);) {
        }
        return TFindings();
    });
    prefetch.Start(files);
    for (const std::string& file : files) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        ++asked;
        prefetch.Take(file);
    }
    // With 3 jobs at most 6 files may be ahead.
    EXPECT_LE(widest.load(), 2 * Jobs);
    EXPECT_EQ(started.load(), static_cast<long long>(files.size()));
}

TEST(ValidationPrefetch, KeepsItsWholeWindowOfFilesAheadOfTheTaker)
{
    constexpr std::size_t Jobs = 3;
    constexpr std::size_t Window = 2 * Jobs;
    const auto files = Names(20);
    std::mutex lock;
    std::condition_variable changed;
    std::size_t started = 0;
    TValidationPrefetch prefetch(Jobs, [&](const std::string&) {
        {
            const std::lock_guard guard(lock);
            ++started;
        }
        // Notifies after the block above has released the mutex, so the woken thread need not wait
        // for it.
        changed.notify_all();
        return TFindings();
    });
    // The checks take no time, so the workers fill the window at once; the deadline only ends a test that hangs.
    const auto startedOnceSettled = [&](std::size_t aExpected) {
        std::unique_lock guard(lock);
        // Returns as soon as enough checks have started. The caller compares the count for
        // equality, so one check too many fails the test as well.
        changed.wait_for(guard, std::chrono::seconds(20), [&] { return started >= aExpected; });
        return started;
    };
    prefetch.Start(files);
    ASSERT_EQ(startedOnceSettled(Window), Window) << "before the first file is taken";
    for (std::size_t taken = 1; taken <= files.size(); ++taken) {
        prefetch.Take(files[taken - 1]);
        // After the first file 1 + 6 = 7 checks have started. From the 14th on the sum reaches 20,
        // the length of the list, and stays there.
        const std::size_t expected = std::min(files.size(), taken + Window);
        ASSERT_EQ(startedOnceSettled(expected), expected) << "after taking " << taken;
    }
}

TEST(ValidationPrefetch, GoingAwayEarlyStopsTheWorkers)
{
    std::atomic<std::size_t> started{0};
    {
        // Leaving the inner block destroys the prefetch while most of the list is unchecked. The
        // counter lives outside it so that it can be read afterwards.
        TValidationPrefetch prefetch(4, [&](const std::string&) {
            ++started;
            return TFindings();
        });
        prefetch.Start(Names(1000));
        prefetch.Take("f0");
    }
    // One file taken and a window of 2 * 4 = 8 make at most 9 of the 1000.
    EXPECT_LE(started.load(), 1 + 2 * 4u);
}

TEST(ValidationPrefetch, TheDocumentsCheckedAtOnceStayWithinTheBudgetOfBytes)
{
    // Sizes by name: "big" exceeds the budget alone, and so is checked alone.
    const std::vector<std::string> files = {"a40", "b40", "c40", "big", "d10", "e60", "f30", "g30", "h30", "i0"};
    // The number after the first letter is the size, so "a40" counts 40 bytes and "big" is set to
    // 500.
    const auto sizeOf = [](const std::string& aFile) -> std::uint64_t {
        return aFile == "big" ? 500 : std::stoull(aFile.substr(1));
    };
    std::mutex lock;
    std::uint64_t checking = 0;
    std::size_t running = 0;
    std::uint64_t widest = 0;
    bool bigShared = false;
    TValidationPrefetch prefetch(
        4,
        [&](const std::string& aFile) {
            {
                const std::lock_guard guard(lock);
                checking += sizeOf(aFile);
                ++running;
                // Leaves out "big", whose 500 bytes would always exceed the limit checked at the
                // end.
                if (aFile != "big")
                    widest = std::max(widest, checking);
                // On its own "big" brings the sum to exactly 500. A larger sum means that another
                // document is being checked beside it, as with d10, which would make 510.
                bigShared = bigShared || (checking > 500 && checking != sizeOf(aFile));
            }
            // Sleeps without holding the mutex, so that the checks can overlap and a breach of the
            // budget would show.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            const std::lock_guard guard(lock);
            checking -= sizeOf(aFile);
            --running;
            return TFindings();
        },
        sizeOf, 100);
    prefetch.Start(files);
    for (const std::string& file : files)
        prefetch.Take(file);
    // a40 and b40 make 80 together and c40 would make 120, so it has to wait although there are
    // four jobs.
    EXPECT_LE(widest, 100u);
    EXPECT_FALSE(bigShared) << "a document above the budget is checked alone";
}

}  // namespace
}  // namespace Ledgerwick
