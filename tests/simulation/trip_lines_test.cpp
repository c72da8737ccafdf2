// SPDX-License-Identifier: GPL-3.0-or-later
// RunLines: where a run's lines stand at moments between its events, against positions worked by hand.
#include <gtest/gtest.h>

#include <vector>

#include "simulation/trip_lines.h"

namespace carovana {
namespace {

using Kind = RunEvent::Kind;

// Two walkers at 10 km/h on 10 km, the motorbike at 100 km/h. Participant 1 rides to x = 110/13
// km, reached at x/100 = 1.1/13 h; the motorbike turns back and meets participant 2, walking from
// 0, where 10 t = x - 100 (t - 1.1/13): t = 2/13 h, at 20/13 km; it carries him to 10 km at
// 2/13 + (10 - 20/13)/100 = 3.1/13 h, when participant 1, walking from x, arrives too.
constexpr double kDrop = 110.0 / 13, kDropHours = 1.1 / 13;
constexpr double kPickUp = 20.0 / 13, kPickUpHours = 2.0 / 13;
constexpr double kEnd = 3.1 / 13;

Schedule TwoWalkersPlan() {
    Schedule plan;
    plan.lengthKm = 10;
    plan.predicted = kEnd;
    plan.latestArrival = kEnd;
    plan.participants.resize(2);
    return plan;
}

const std::vector<RunEvent> kEvents = {
    {Kind::PickUp, 1, 0, 0},
    {Kind::DropOff, 1, kDropHours, kDrop},
    {Kind::Turn, 2, kDropHours, kDrop},
    {Kind::PickUp, 2, kPickUpHours, kPickUp},
    {Kind::DropOff, 2, kEnd, 10},
    {Kind::Arrival, 1, kEnd, 10},
    {Kind::Arrival, 2, kEnd, 10},
};

TEST(RunLines, BetweenEventsEveryoneStandsWhereHisSpeedHasTakenHim) {
    struct Moment {
        const char* what;
        double hours;
        double first, second, bike;  // km
        bool firstRides, secondRides;
    };
    const Moment moments[] = {
        // 0.05 h: participant 1 on the motorbike at 100 x 0.05; participant 2 at 10 x 0.05.
        {"riding out", 0.05, 5.0, 0.5, 5.0, true, false},
        // 0.12 h: participant 1 walks on from 110/13 for 0.12 - 1.1/13 h; the motorbike rides
        // back from 110/13 as long at 100 km/h: 8.4615 + 0.3538 and 8.4615 - 3.5385.
        {"riding back", 0.12, kDrop + 10 * (0.12 - kDropHours), 1.2, kDrop - 100 * (0.12 - kDropHours), false, false},
        // 0.2 h: participant 2 rides from 20/13 for 0.2 - 2/13 h: 1.5385 + 4.6154.
        {"riding out again", 0.2, kDrop + 10 * (0.2 - kDropHours), kPickUp + 100 * (0.2 - kPickUpHours),
         kPickUp + 100 * (0.2 - kPickUpHours), false, true},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.what);
        const TripLines lines = RunLines(TwoWalkersPlan(), {10, 10}, kEvents, m.hours);
        ASSERT_EQ(lines.participants.size(), 2u);
        ASSERT_FALSE(lines.participants[0].empty());
        ASSERT_FALSE(lines.participants[1].empty());
        const TripSegment& first = lines.participants[0].back();
        const TripSegment& second = lines.participants[1].back();
        EXPECT_DOUBLE_EQ(first.to.hours, m.hours);
        EXPECT_NEAR(first.to.km, m.first, 1e-9);
        EXPECT_EQ(first.riding, m.firstRides);
        EXPECT_DOUBLE_EQ(second.to.hours, m.hours);
        EXPECT_NEAR(second.to.km, m.second, 1e-9);
        EXPECT_EQ(second.riding, m.secondRides);
        ASSERT_FALSE(lines.motorbike.empty());
        EXPECT_DOUBLE_EQ(lines.motorbike.front().km, 0);
        EXPECT_DOUBLE_EQ(lines.motorbike.back().hours, m.hours);
        EXPECT_NEAR(lines.motorbike.back().km, m.bike, 1e-9);
    }
}

// Riding back, the motorbike's line goes down from the drop-off, through the turn, to its place now.
TEST(RunLines, TheMotorbikeRidingBackComesDownFromTheDropOff) {
    const TripLines lines = RunLines(TwoWalkersPlan(), {10, 10}, kEvents, 0.12);
    ASSERT_GE(lines.motorbike.size(), 3u);
    const TripPoint& now = lines.motorbike.back();
    const TripPoint& before = lines.motorbike[lines.motorbike.size() - 2];
    EXPECT_NEAR(before.hours, kDropHours, 1e-12);
    EXPECT_NEAR(before.km, kDrop, 1e-12);
    // (4.9231 - 8.4615) / (0.12 - 0.0846): -100 km/h.
    EXPECT_NEAR((now.km - before.km) / (now.hours - before.hours), -100, 1e-6);
}

}  // namespace
}  // namespace carovana
