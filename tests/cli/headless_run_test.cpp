// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/headless_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>
#include "manual_options.h"
#include "support/worked_trips.h"

namespace carovana::cli {
namespace {


// The counts the runner prints come from the display's pumps; they must agree with what the
// run itself counted, and a headless run must never be left waiting.
TEST(RunHeadless, PumpCountsAgreeWithTheRunsOwnCounts) {
    for (const auto& c : carovana::testing::WorkedTrips()) {
        SCOPED_TRACE(c.name);
        const auto run = RunHeadless(testing::ManualOptions(c.speeds, c.length));
        EXPECT_GT(run->work.passes, 0);
        EXPECT_EQ(run->display.passPumps(), run->work.passes);
        EXPECT_EQ(run->display.trialPumps(), run->work.trials);
        EXPECT_GE(run->display.trialPumps(), run->display.passPumps());
        EXPECT_EQ(run->display.waits(), 0);
        EXPECT_TRUE(run->state.Concluso);
        EXPECT_EQ(run->work.Lung, c.length);
    }
}

TEST(RunHeadless, EveryParticipantGetsLegsAndTheGroupRedText) {
    const auto& trip = carovana::testing::Worked("9, 33, 98 on 37 km: one walks alone");
    const auto run = RunHeadless(testing::ManualOptions(trip.speeds, trip.length));
    ASSERT_EQ(run->work.NGruppo, trip.groupSize);
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(run->display.legs(i).has_value()) << "row " << i;
    EXPECT_FALSE(run->display.legs(4).has_value());
    EXPECT_EQ(run->display.rowTextColour(1), kRed);
    EXPECT_EQ(run->display.rowTextColour(2), kRed);
    EXPECT_FALSE(run->display.rowTextColour(3).has_value());
}

}  // namespace
}  // namespace carovana::cli
