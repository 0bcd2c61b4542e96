#include "core/parallel_work.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cfenv>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace geocalc {
namespace {

// Items that finish out of order: every third one takes longer.
std::string slowly(std::size_t k) {
    if (k % 3 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
    return std::to_string(k);
}

// Results in the caller's slots: each slot made into only once it is
// taken, every result taken in order.
TEST(MakeInOrderTest, TakesEveryResultInOrderAndFillsOnlyFreeSlots) {
    constexpr std::size_t kSlots = 3;
    for (const std::size_t count : {0u, 1u, 2u, 7u, 300u}) {
        SCOPED_TRACE(count);
        std::vector<std::string> slots(kSlots);
        std::vector<std::atomic<bool>> full(kSlots);
        std::atomic<bool> overwritten = false;
        std::vector<std::string> results;
        makeInOrder(
            count, kSlots,
            [&](std::size_t k) {
                if (full[k % kSlots].exchange(true)) overwritten = true;
                slots[k % kSlots] = slowly(k);
            },
            [&](std::size_t k) {
                results.push_back(std::move(slots[k % kSlots]));
                full[k % kSlots] = false;
            });
        EXPECT_FALSE(overwritten);
        ASSERT_EQ(results.size(), count);
        for (std::size_t k = 0; k < count; ++k) EXPECT_EQ(results[k], std::to_string(k));
    }
}

// The failure first in order is the one rethrown, whichever happens first;
// nothing after it is taken and little after it is begun.
TEST(MakeInOrderTest, StopsAtTheFirstFailureInOrder) {
    std::atomic<std::size_t> begun = 0;
    std::vector<std::size_t> taken;
    try {
        makeInOrder(
            1000, 4,
            [&](std::size_t k) {
                ++begun;
                if (k == 40) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                    throw std::runtime_error("item 40");
                }
                if (k == 41) throw std::runtime_error("item 41");
                slowly(k);
            },
            [&](std::size_t k) { taken.push_back(k); });
        FAIL() << "no failure";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "item 40");
    }
    ASSERT_EQ(taken.size(), 40u);
    EXPECT_EQ(taken.back(), 39u);
    EXPECT_LE(begun.load(), 40u + 4u);
}

TEST(MakeInOrderTest, AFailureOfTakeStopsTheWork) {
    std::atomic<std::size_t> begun = 0;
    EXPECT_THROW(makeInOrder(
                     1000, 4,
                     [&](std::size_t k) {
                         ++begun;
                         slowly(k);
                     },
                     [](std::size_t k) {
                         if (k == 5) throw std::runtime_error("disk full");
                     }),
                 std::runtime_error);
    EXPECT_LE(begun.load(), 6u + 4u);
}

// Every task once; of several failures the first in order, whichever
// happens first, and no task begun well after it.
TEST(InParallelTest, DoesEveryTaskOnceAndRethrowsTheFirstFailureInOrder) {
    for (const std::size_t count : {0u, 1u, 2u, 300u}) {
        std::vector<std::atomic<int>> done(count);
        inParallel(count, [&](std::size_t k) {
            slowly(k);
            ++done[k];
        });
        for (std::size_t k = 0; k < count; ++k) EXPECT_EQ(done[k], 1) << k << " of " << count;
    }

    std::vector<std::atomic<int>> begun(1000);
    try {
        inParallel(begun.size(), [&](std::size_t k) {
            ++begun[k];
            if (k == 40) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                throw std::runtime_error("task 40");
            }
            if (k == 41) throw std::runtime_error("task 41");
            slowly(k);
        });
        FAIL() << "no failure";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "task 40");
    }
    for (std::size_t k = 0; k <= 40; ++k) EXPECT_EQ(begun[k], 1) << k;
    std::size_t after = 0;
    for (std::size_t k = 41; k < begun.size(); ++k) after += std::size_t(begun[k]);
    EXPECT_LT(after, 100u);  // those under way while task 40 slept, at most
}

// The threads compute as the calling one does: its rounding, which a new
// thread is not given on every system.
TEST(InParallelTest, ThreadsComputeUnderTheCallersRounding) {
    const int callers = std::fegetround();
    ASSERT_EQ(std::fesetround(FE_DOWNWARD), 0);
    std::atomic<int> otherwise = 0;
    auto check = [&](std::size_t k) {
        slowly(k);
        if (std::fegetround() != FE_DOWNWARD) ++otherwise;
    };
    inParallel(64, check);
    makeInOrder(64, 4, check, [](std::size_t) {});
    std::fesetround(callers);
    EXPECT_EQ(otherwise, 0);
}

}  // namespace
}  // namespace geocalc
