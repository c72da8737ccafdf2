// SPDX-License-Identifier: GPL-3.0-or-later
// The stops of a trip: the events that show as one time text, from the first to the last of them.
#include <gtest/gtest.h>

#include <vector>

#include "simulation/trip_stops.h"

namespace carovana {
namespace {

constexpr double kSecond = 1.0 / 3600;

TEST(TripStops, TwoTimesAreOneMomentWhenTheyShowTheSameText) {
    const struct {
        double a, b;
        bool one;
    } cases[] = {
        {0.8643830078124212, 0.8643837890624211, true},  // 0h51m52s, passes apart
        {0.4 * kSecond, 0.6 * kSecond, false},           // 0h00m00s and 0h00m01s
        {10.6 * kSecond, 11.4 * kSecond, true},          // both 0h00m11s
        {59.4 * kSecond, 59.6 * kSecond, false},         // 0h00m59s and 0h01m00s
        {0.25, 0.25 + kSecond, false},
        {0.5, 0.5, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShownAsOneMoment(c.a, c.b), c.one) << c.a << " and " << c.b;
        EXPECT_EQ(ShownAsOneMoment(c.b, c.a), c.one) << c.b << " and " << c.a;
    }
}

TEST(TripStops, EventsOfOneTimeTextAreOneStopAndTurnsAreNone) {
    using K = RunEvent::Kind;
    const std::vector<RunEvent> events = {
        {K::PickUp, 1, 0, 0},
        {K::DropOff, 1, 0.1, 5},  {K::Turn, 2, 0.1, 5},
        {K::PickUp, 2, 0.2, 2},
        {K::Arrival, 1, 0.8643830078124212, 10}, {K::DropOff, 2, 0.8643836914061711, 10},
        {K::Turn, 3, 0.8643836914061711, 10},    {K::Arrival, 2, 0.8643837890624211, 10},
    };
    const std::vector<TripStop> stops = StopsOf(events);
    ASSERT_EQ(stops.size(), 4u);
    const double want[][2] = {{0, 0}, {0.1, 0.1}, {0.2, 0.2}, {0.8643830078124212, 0.8643837890624211}};
    for (std::size_t k = 0; k < stops.size(); ++k) {
        EXPECT_EQ(stops[k].first, want[k][0]) << k;
        EXPECT_EQ(stops[k].last, want[k][1]) << k;
    }
    EXPECT_TRUE(StopsOf(std::vector<RunEvent>{{K::Turn, 2, 0.1, 5}}).empty());
}

}  // namespace
}  // namespace carovana
