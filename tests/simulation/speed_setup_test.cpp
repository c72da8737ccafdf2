// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "simulation/speed_setup.h"

namespace carovana {
namespace {

// Checks how speeds are drawn, sorted and coloured. DrawSpeed turns a number from RandomSource
// into a whole speed between 1 and a maximum, ExchangeSort orders Vel together with a second speed
// array, and ColourRowsBySpeed sets Colore from Vel. Rows count from 1 in the state, so the
// zero-based tables here are shifted by one.
TEST(DrawSpeed, MapsTheUnitIntervalOntoOneToTheMaximum) {
    const struct {
        double r;
        int m;
        double speed;
    } cases[] = {
        {0.0, 1, 1},   {0.999, 1, 1},   // maximum 1: always 1
        {0.0, 2, 1},   {0.4999, 2, 1}, {0.5, 2, 2}, {0.999, 2, 2},  // 1 below one half
        {0.0, 99, 1},  {0.99999, 99, 99}, {0.5, 20, 11},
    };
    // The expected speeds are 1 + r (m - 1) rounded half up: r = 0.5 with m = 20 gives 10.5, so
    // 11.
    for (const auto& c : cases) {
        EXPECT_EQ(DrawSpeed(c.r, c.m), c.speed) << "r " << c.r << " m " << c.m;
    }
}

TEST(DrawSpeed, EndValuesComeHalfAsOftenAsTheOthers) {
    RandomSource random(12345);
    const int m = 5, draws = 400000;
    std::map<double, int> seen;
    for (int k = 0; k < draws; ++k) ++seen[DrawSpeed(random.next(), m)];
    // Must come before the lookups below, since seen[v] inserts a missing speed with count 0.
    ASSERT_EQ(seen.size(), 5u);
    // For m = 5 that is 100000 draws for each inner speed and 50000 for each end, give or take
    // 2000.
    const double inner = draws / 4.0;  // 1/(m-1) each for 2..m-1, half that for 1 and m
    for (double v = 2; v <= 4; ++v) EXPECT_NEAR(seen[v], inner, inner * 0.02) << v;
    EXPECT_NEAR(seen[1], inner / 2, inner * 0.02);
    EXPECT_NEAR(seen[5], inner / 2, inner * 0.02);
}

TEST(RandomSource, StaysInTheHalfOpenUnitIntervalAndRepeatsForASeed) {
    RandomSource a(7), b(7);
    for (int k = 0; k < 10000; ++k) {
        const double r = a.next();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
        ASSERT_EQ(r, b.next());
    }
}

TEST(ExchangeSort, SortsTheFirstRowsWithTheirCompanionAndReportsEachExchange) {
    RunState state;
    const double rows[] = {30, 10, 20, 10, 5};  // row 5 lies above NumPart and stays
    for (int i = 0; i < 5; ++i) state.Vel[i + 1] = state.VelMan[i + 1] = rows[i];
    std::vector<std::pair<int, int>> exchanges;
    ExchangeSort(state, state.VelMan, 4, [&](int a, int b, double) { exchanges.push_back({a, b}); });

    // Each row in turn is compared with those after it: 30 10 20 10 becomes 10 30 20 10, then 10
    // 20 30 10, 10 10 30 20 and 10 10 20 30.
    const std::vector<std::pair<int, int>> expected = {{1, 2}, {2, 3}, {2, 4}, {3, 4}};
    EXPECT_EQ(exchanges, expected);
    const double sorted[] = {10, 10, 20, 30, 5};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(state.Vel[i + 1], sorted[i]) << "Vel row " << i + 1;
        EXPECT_EQ(state.VelMan[i + 1], sorted[i]) << "VelMan row " << i + 1;
    }
}

TEST(ExchangeSort, NeverExchangesEqualOrOrderedSpeeds) {
    RunState state;
    // Rows 1 to 16 tie and 17 to 32 rise, so a comparison that also exchanged equal speeds would
    // be counted.
    for (int i = 1; i <= 32; ++i) state.Vel[i] = state.VelRnd[i] = i <= 16 ? 10 : i;
    int exchanges = 0;
    ExchangeSort(state, state.VelRnd, 32, [&](int, int, double) { ++exchanges; });
    EXPECT_EQ(exchanges, 0);
}

TEST(ColourRowsBySpeed, ColoursTheWorkedManualExample) {
    RunState state;
    state.NumPart = 4;
    const double speeds[] = {10, 10, 20, 30};
    for (int i = 0; i < 4; ++i) state.Vel[i + 1] = speeds[i];
    for (int i = 5; i <= 32; ++i) state.Vel[i] = 10;
    ColourRowsBySpeed(state);
    // The fastest speed, 30, sets the number of steps and each speed picks its entry: 10 gives 255
    // * 10 / 30 = 85 of red.
    EXPECT_EQ(state.Colore[1], Rgb(85, 170, 170));
    EXPECT_EQ(state.Colore[2], Rgb(85, 170, 170));
    EXPECT_EQ(state.Colore[3], Rgb(170, 85, 85));
    EXPECT_EQ(state.Colore[4], kRed);
    EXPECT_EQ(state.Colore[32], Rgb(85, 170, 170));  // rows above NumPart are coloured too
}

TEST(ColourRowsBySpeed, FixedSpeedMakesEveryRowRed) {
    RunState state;
    state.NumPart = 7;
    for (int i = 1; i <= 32; ++i) state.Vel[i] = 42;
    ColourRowsBySpeed(state);
    for (int i = 1; i <= 32; ++i) EXPECT_EQ(state.Colore[i], kRed) << "row " << i;
}

}  // namespace
}  // namespace carovana
