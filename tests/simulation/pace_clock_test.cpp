// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "simulation/pace_clock.h"

namespace carovana {
namespace {

TEST(PaceClock, EachPassIsDueInProportionToTheTripPlayed) {
    const PaceClock clock(100, 20);  // started at wall time 100 s, the trip to play in 20 s
    const struct {
        double t, tp, due;
    } cases[] = {{0, 0.5, 100}, {0.125, 0.5, 105}, {0.25, 0.5, 110}, {0.5, 0.5, 120}, {0.5005, 0.5, 120.02}};
    for (const auto& c : cases) EXPECT_NEAR(clock.dueAt(c.t, c.tp), c.due, 1e-9) << "t " << c.t;
    EXPECT_TRUE(clock.waits());
}

TEST(PaceClock, ANewDurationPlaysTheRestOfTheTripFromThatMoment) {
    PaceClock clock(100, 20);
    // At wall time 104 the run has reached t = 0.1 h of 0.5 h; the rest is to play in 5 s per trip.
    clock.setDuration(104, 0.1, 5);
    EXPECT_NEAR(clock.dueAt(0.1, 0.5), 104, 1e-9);
    EXPECT_NEAR(clock.dueAt(0.5, 0.5), 104 + 5 * 0.4 / 0.5, 1e-9);
    clock.setDuration(105, 0.3, 0);
    EXPECT_FALSE(clock.waits());
    EXPECT_LE(clock.dueAt(0.5, 0.5), 105) << "as fast as possible from then on";
}

TEST(PaceClock, TimeSuspendedIsLeftOut) {
    PaceClock clock(0, 10);
    EXPECT_NEAR(clock.dueAt(0.5, 1), 5, 1e-9);
    clock.leaveOut(1, 4);
    clock.leaveOut(6, 6.5);
    EXPECT_NEAR(clock.dueAt(0.5, 1), 8.5, 1e-9);
    EXPECT_NEAR(clock.dueAt(1, 1), 13.5, 1e-9);
}

TEST(PaceClock, ANewDurationDuringASuspensionCountsOnlyWhatFollowsIt) {
    PaceClock clock(0, 10);
    // Suspended from 2 s to 12 s, at t = 0.2 h of 1 h; the duration changes to 20 s at 5 s.
    clock.setDuration(5, 0.2, 20);
    clock.leaveOut(2, 12);
    EXPECT_NEAR(clock.dueAt(0.2, 1), 12, 1e-9) << "the run goes on from where it stood when resumed";
    EXPECT_NEAR(clock.dueAt(0.7, 1), 22, 1e-9);
}

TEST(PaceClock, MassimaVelocitaNeverWaits) {
    const PaceClock clock(50, 0);
    EXPECT_FALSE(clock.waits());
    for (double t : {0.0, 0.3, 7.0}) EXPECT_LE(clock.dueAt(t, 1), 50) << t;
}

}  // namespace
}  // namespace carovana
