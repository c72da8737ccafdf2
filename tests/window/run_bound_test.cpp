// SPDX-License-Identifier: GPL-3.0-or-later
// How many runs may be in progress at once, from the main thread's stack limit.
#include <gtest/gtest.h>

#include <cstdint>

#include "window/trip/trip_controller.h"

namespace carovana {
namespace {

constexpr std::uint64_t KiB = 1024;
constexpr std::uint64_t MiB = 1024 * KiB;

// The allowance, worked by hand: one nested run measures about 8 KB of stack (11 KB under
// AddressSanitizer), so each is allowed 16 KiB; 512 KiB stay free for start-up, painting and
// fonts; a hundred at most. The figures below are whole runs of 16 KiB above the 512 KiB.
TEST(RunBound, FollowsTheStackLimitUpToTheFixedMost) {
    const struct {
        std::uint64_t limit;
        int runs;
        const char* worked;
    } cases[] = {
        {0, 100, "no limit: the fixed most"},
        {64 * MiB, 100, "(65536 - 512) / 16 = 4064, past the most"},
        {8 * MiB, 100, "the usual limit: (8192 - 512) / 16 = 480, past the most"},
        {2 * MiB + 64 * KiB, 100, "(2112 - 512) / 16 = 100"},
        {2 * MiB + 64 * KiB - 1, 99, "a byte short of 100 runs"},
        {2 * MiB, 96, "(2048 - 512) / 16 = 96"},
        {1 * MiB + 8 * KiB, 32, "(1032 - 512) / 16 = 32.5: whole runs only"},
        {1 * MiB, 32, "(1024 - 512) / 16 = 32"},
        {600 * KiB, 5, "(600 - 512) / 16 = 5.5"},
        {512 * KiB + 32 * KiB, 2, "(544 - 512) / 16 = 2"},
        {512 * KiB + 32 * KiB - 1, 1, "a byte short of 2 runs"},
        {512 * KiB, 1, "nothing above the reserve"},
        {64 * KiB, 1, "below the reserve: still the one run that nests nothing"},
        {1, 1, "the least limit there is"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TripController::MaxRunsFor(c.limit), c.runs) << c.limit << " bytes: " << c.worked;
    }
}

// Over every limit: more stack never allows fewer runs, 16 KiB more allows at most one run
// more, and where runs nest at all, each has its 16 KiB with 512 KiB still free.
TEST(RunBound, EveryRunHasItsAllowanceAndTheReserveStaysFree) {
    int before = TripController::MaxRunsFor(1);
    for (std::uint64_t limit = 2; limit <= 16 * MiB; limit += limit < 1 * MiB ? 997 : 48 * KiB + 7) {
        const int runs = TripController::MaxRunsFor(limit);
        ASSERT_GE(runs, 1) << limit << " bytes";
        ASSERT_LE(runs, 100) << limit << " bytes";
        EXPECT_GE(runs, before) << limit << " bytes";
        EXPECT_LE(TripController::MaxRunsFor(limit + 16 * KiB), runs + 1) << limit << " bytes";
        if (runs > 1) {
            EXPECT_LE(static_cast<std::uint64_t>(runs) * 16 * KiB + 512 * KiB, limit) << limit << " bytes";
        }
        before = runs;
    }
}

}  // namespace
}  // namespace carovana
