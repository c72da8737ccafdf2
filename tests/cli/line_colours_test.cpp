// SPDX-License-Identifier: GPL-3.0-or-later
// The diagram's colours on black: how far apart two are, which lines get an edge, and a cursor
// colour no participant can have.
#include <gtest/gtest.h>

#include <vector>

#include "diagram/line_colours.h"

namespace carovana {
namespace {

TEST(LineColours, TheDifferenceIsTheCie1976One) {
    const struct {
        Colour a, b;
        double difference;
        double within;
    } cases[] = {
        {kBlack, kWhite, 100, 0.01},                         // L* from 0 to 100, no colour
        {Rgb(0, 255, 255), Rgb(0, 255, 255), 0, 0},          // the same
        {Rgb(53, 202, 202), Rgb(63, 192, 192), 4.43, 0.01},  // 12 and 13 km/h in one group
        // Red (53.24, 80.09, 67.20) and cyan (91.11, -48.09, -14.13) in L*a*b*, as tables give them.
        {Rgb(255, 0, 0), Rgb(0, 255, 255), 156.46, 0.05},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(ColourDifference(c.a, c.b), c.difference, c.within) << std::hex << c.a << " " << c.b;
        EXPECT_DOUBLE_EQ(ColourDifference(c.a, c.b), ColourDifference(c.b, c.a));
    }
    EXPECT_LT(ColourDifference(Rgb(53, 202, 202), Rgb(63, 192, 192)), kTooClose);
}

TEST(LineColours, LinesOfTooCloseColoursGetDifferentLooks) {
    const Colour cyan = Rgb(0, 255, 255), red = Rgb(255, 0, 0), teal = Rgb(63, 192, 192), nearTeal = Rgb(53, 202, 202);
    const struct {
        const char* what;
        std::vector<Colour> colours;
        std::vector<int> key;
        std::vector<bool> edged;
    } cases[] = {
        {"apart", {cyan, red, teal}, {0, 1, 2}, {false, false, false}},
        {"the same colour twice", {cyan, cyan}, {0, 1}, {false, true}},
        {"one line twice", {cyan, cyan}, {0, 0}, {false, false}},
        {"a close pair among others", {cyan, teal, red, nearTeal}, {0, 1, 2, 3}, {false, false, false, true}},
        {"four of one colour, alternately", {cyan, cyan, cyan, cyan}, {0, 1, 2, 3}, {false, true, false, true}},
        {"a coinciding line looks like its first", {cyan, cyan, cyan}, {0, 1, 1}, {false, true, true}},
    };
    for (const auto& c : cases) EXPECT_EQ(EdgedLines(c.colours, c.key), c.edged) << c.what;
}

TEST(LineColours, NoParticipantMotorbikeOrFinishHasTheCursorsColour) {
    // A participant's colour lies on one of the two gradients from cyan, to red or to yellow.
    double nearest = 1e9;
    for (std::uint32_t c = 0; c <= 255; ++c) {
        for (const Colour participant : {Rgb(c, 255 - c, 255 - c), Rgb(c, 255, 255 - c)}) {
            nearest = std::min(nearest, ColourDifference(participant, kDiagramCursor));
        }
    }
    EXPECT_GT(nearest, 6 * kTooClose);
    EXPECT_GT(ColourDifference(kDiagramMotorbike, kDiagramCursor), 6 * kTooClose);
    EXPECT_GT(ColourDifference(kWhite, kDiagramCursor), 6 * kTooClose);
}

}  // namespace
}  // namespace carovana
