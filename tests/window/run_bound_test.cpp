// SPDX-License-Identifier: GPL-3.0-or-later
// How many runs may be in progress at once, from the main thread's stack limit.
#include <gtest/gtest.h>

#include <cstdint>

#include "window/trip/trip_controller.h"

namespace carovana {
namespace {

constexpr std::uint64_t KiB = 1024;
constexpr std::uint64_t MiB = 1024 * KiB;

TEST(RunBound, FollowsTheStackLimitUpToTheFixedMost) {
    const struct {
        std::uint64_t limit;
        int runs;
    } cases[] = {
        {0, TripController::kMaxRuns},  // no limit
        {64 * MiB, TripController::kMaxRuns},
        {8 * MiB, TripController::kMaxRuns},  // the usual limit
        {2 * MiB + 64 * KiB, TripController::kMaxRuns},
        {2 * MiB + 64 * KiB - 1, 99},
        {2 * MiB, 96},
        {1 * MiB, 32},
        {512 * KiB + 32 * KiB, 2},
        {512 * KiB + 32 * KiB - 1, 1},
        {512 * KiB, 1},
        {64 * KiB, 1},  // still the one run that nests nothing
        {1, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TripController::MaxRunsFor(c.limit), c.runs) << c.limit << " bytes";
    }
}

// Where runs nest at all, every level at its allowance still leaves the reserve free.
TEST(RunBound, KeepsTheReserveFree) {
    for (std::uint64_t limit = 64 * KiB; limit <= 16 * MiB; limit += 48 * KiB + 7) {
        const auto runs = static_cast<std::uint64_t>(TripController::MaxRunsFor(limit));
        ASSERT_GE(runs, 1u);
        if (runs == 1) continue;
        EXPECT_LE(runs * TripController::kStackPerRun + TripController::kStackReserve, limit) << limit << " bytes";
    }
}

}  // namespace
}  // namespace carovana
