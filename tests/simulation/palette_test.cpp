// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "simulation/palette.h"

namespace carovana {
namespace {

// Checks the colour gradients that SetPalette writes into the state's Palette, running from cyan
// at entry 0 to red at entry n, or to yellow when the flag is true. The tests fill a default state
// and compare single entries with colours worked by hand, at the ends, in between and beyond the
// last step.
struct Entry {
    int index;
    Colour colour;
};

TEST(SetPalette, FillsBothGradientsOfFourSteps) {
    // The rising channel is cut to a whole number and the falling ones are 255 minus it: step 1 of
    // 4 gives 63.75, so 63, and 255 - 63 = 192.
    const Entry toRed[] = {{0, Rgb(0, 255, 255)}, {1, Rgb(63, 192, 192)}, {2, Rgb(127, 128, 128)},
                           {3, Rgb(191, 64, 64)}, {4, Rgb(255, 0, 0)}};
    const Entry toYellow[] = {{0, Rgb(0, 255, 255)}, {1, Rgb(63, 255, 192)},
                              {2, Rgb(127, 255, 128)}, {3, Rgb(191, 255, 64)},
                              {4, Rgb(255, 255, 0)}};
    RunState state;
    SetPalette(state, 4, false);
    for (const auto& e : toRed) EXPECT_EQ(state.Palette[e.index], e.colour) << "red entry " << e.index;
    SetPalette(state, 4, true);
    for (const auto& e : toYellow) EXPECT_EQ(state.Palette[e.index], e.colour) << "yellow entry " << e.index;
}

TEST(SetPalette, EndsAreCyanAndRedOrYellowForEveryStepCount) {
    for (int n = 1; n <= 99; ++n) {
        RunState state;
        SetPalette(state, static_cast<std::uint8_t>(n), false);
        EXPECT_EQ(state.Palette[0], Rgb(0, 255, 255)) << "n " << n;
        EXPECT_EQ(state.Palette[n], kRed) << "n " << n;
        // Read before the second fill; at n = 99 this looks at entry 100.
        EXPECT_EQ(state.Palette[n + 1], kBlack) << "n " << n << " wrote past its last entry";
        SetPalette(state, static_cast<std::uint8_t>(n), true);
        EXPECT_EQ(state.Palette[n], kYellow) << "n " << n;
    }
}

TEST(SetPalette, ThirtyStepsReachThirdsOfTheGradient) {
    RunState state;
    SetPalette(state, 30, false);
    EXPECT_EQ(state.Palette[10], Rgb(85, 170, 170));
    EXPECT_EQ(state.Palette[20], Rgb(170, 85, 85));
}

TEST(SetPalette, AShorterFillLeavesTheUpperEntriesOfALongerOne) {
    RunState state;
    SetPalette(state, 30, false);
    // One step rewrites entries 0 and 1 only, so 20 and 30 still hold the red gradient.
    SetPalette(state, 1, true);
    EXPECT_EQ(state.Palette[0], Rgb(0, 255, 255));
    EXPECT_EQ(state.Palette[1], kYellow);
    EXPECT_EQ(state.Palette[20], Rgb(170, 85, 85));
    EXPECT_EQ(state.Palette[30], kRed);
}

}  // namespace
}  // namespace carovana
