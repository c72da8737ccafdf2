// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "fake_display.h"
#include "simulation/leg_text.h"
#include "simulation/simula.h"

namespace carovana {
namespace {

using testing::BuiltTrack;
using testing::FakeDisplay;
using testing::ValidatedState;

struct PlanCase {
    const char* name;
    std::vector<double> speeds;
    int length;
    int groupSize;
    const char* predicted;
    std::vector<std::vector<const char*>> legs;  // d0, d1, d2 of each participant
    std::vector<Colour> colours;                 // Colore of each participant after the plan
    double dt0;
};

std::vector<PlanCase> PlanCases() {
    return {
        {"tie at the search goes to the walker", {20, 20, 50}, 10, 2, "0h12m00s",
         {{"0.000", "7.500", "2.500"}, {"2.500", "7.500", "0.000"}, {"0.000", "0.000", "10.000"}},
         {Rgb(0, 255, 255), Rgb(0, 255, 255), Rgb(246, 255, 9)}, 0.0001},
        {"the group grows, then stops", {20, 20, 20, 60}, 10, 3, "0h15m36s",
         {{"0.000", "6.000", "4.000"}, {"2.000", "6.000", "2.000"}, {"4.000", "6.000", "0.000"},
          {"0.000", "0.000", "10.000"}},
         {Rgb(0, 255, 255), Rgb(0, 255, 255), Rgb(0, 255, 255), Rgb(248, 255, 7)}, 0.0001},
        {"everybody in the group", {5, 10, 15, 20}, 20, 4, "0h45m01s",
         {{"0.000", "17.103", "2.897"}, {"3.110", "13.885", "3.005"}, {"8.084", "10.288", "1.628"},
          {"13.759", "6.241", "0.000"}},
         {Rgb(0, 255, 255), Rgb(79, 176, 176), Rgb(159, 96, 96), Rgb(239, 16, 16)}, 0.0002},
        {"two fast participants", {99, 99}, 1, 2, "0h00m36s",
         {{"0.000", "0.501", "0.499"}, {"0.499", "0.501", "0.000"}},
         {Rgb(0, 255, 255), Rgb(0, 255, 255)}, 0.00001},
        {"slowest and fastest on the longest path", {1, 99}, 50, 2, "0h30m18s",
         {{"0.000", "49.995", "0.005"}, {"49.744", "0.256", "0.000"}},
         {Rgb(0, 255, 255), Rgb(252, 3, 3)}, 0.0005},
    };
}

TEST(ShuttlePlan, WorkedCases) {
    for (const auto& c : PlanCases()) {
        SCOPED_TRACE(c.name);
        RunState state = ValidatedState(c.speeds);
        Track track = BuiltTrack();
        FakeDisplay display(c.length);
        const WorkingState w = PlanTrip(state, track, display);

        EXPECT_EQ(w.NGruppo, c.groupSize);
        EXPECT_EQ(display.predicted, c.predicted);
        EXPECT_DOUBLE_EQ(w.Dt0, c.dt0);
        const int n = static_cast<int>(c.speeds.size());
        for (int i = 1; i <= n; ++i) {
            const auto& legs = display.legs[i];
            for (int k = 0; k < 3; ++k) {
                EXPECT_EQ(LegText(legs[k], '.'), c.legs[i - 1][k]) << "participant " << i << " leg " << k;
            }
            EXPECT_EQ(state.Colore[i], c.colours[i - 1]) << "participant " << i;
            EXPECT_EQ(display.textColour[i], i <= c.groupSize ? kRed : kBlack) << "participant " << i;
            // The marker of each participant in his colour, participant 1 under the motorbike.
            EXPECT_EQ(track.colourAt(i, 0), i == 1 ? kGreen : c.colours[i - 1]) << "participant " << i;
            EXPECT_EQ(track.colourAt(i, 5), c.colours[i - 1]) << "participant " << i;
        }
        EXPECT_FALSE(state.Concluso);
        EXPECT_EQ(state.Pausa, kRunning);
    }
}

// Legs in full precision against fractions worked by hand, the motorbike at 100 km/h.
//   Two at 10 on 10 km: participant 1 rides x, reaching it at x/100; riding back, the motorbike
//   meets participant 2 where 10 t = x - 100 (t - x/100), t = x/55, at 2x/11. Both arrive
//   together: x/100 + (10 - x)/10 = x/55 + (10 - 2x/11)/100, so x = 110/13: legs
//   (0, 110/13, 20/13) = (0, 8.4615, 1.5385) and (20/13, 110/13, 0).
//   Two at 20 on 10 km: the meeting is at x/3 at x/60; x/100 + (10 - x)/20 = x/60 + (10 - x/3)/100
//   gives x = 7.5: (0, 7.5, 2.5) and (2.5, 7.5, 0); the walker at 50 outside walks all 10.
//   Three at 20 on 10 km: each rides 6; the motorbike drops 1 at 6 (0.06 h), meets 2 at 2 (0.1 h),
//   drops him at 8 (0.16 h), meets 3 at 4 (0.2 h), drops him at 10 (0.26 h), when 1 and 2 arrive too.
TEST(ShuttlePlan, LegsMatchFractionsWorkedByHand) {
    struct Case {
        std::vector<double> speeds;
        int length;
        std::vector<std::array<double, 3>> legs;
    };
    const Case cases[] = {
        {{10, 10}, 10, {{0, 110.0 / 13, 20.0 / 13}, {20.0 / 13, 110.0 / 13, 0}}},
        {{20, 20, 50}, 10, {{0, 7.5, 2.5}, {2.5, 7.5, 0}, {0, 0, 10}}},
        {{20, 20, 20, 60}, 10, {{0, 6, 4}, {2, 6, 2}, {4, 6, 0}, {0, 0, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.speeds.size() << " participants on " << c.length << " km");
        RunState state = ValidatedState(c.speeds);
        Track track = BuiltTrack();
        FakeDisplay display(c.length);
        PlanTrip(state, track, display);
        for (std::size_t i = 1; i <= c.legs.size(); ++i) {
            for (std::size_t k = 0; k < 3; ++k) {
                EXPECT_NEAR(display.legs[i][k], c.legs[i - 1][k], 1e-9) << "participant " << i << " leg " << k;
            }
        }
    }
}

TEST(ShuttlePlan, HandsOverPhasesTargetsAndTrailsAtTheTie) {
    RunState state = ValidatedState({20, 20, 50});
    Track track = BuiltTrack();
    FakeDisplay display(10);
    const WorkingState w = PlanTrip(state, track, display);

    EXPECT_EQ(w.Fase[1], 1);
    EXPECT_EQ(w.Fase[2], 0);
    EXPECT_EQ(w.Fase[3], 2);
    EXPECT_DOUBLE_EQ(w.MetaFase[1], 7.5);
    EXPECT_DOUBLE_EQ(w.MetaFase[2], 2.5);
    EXPECT_DOUBLE_EQ(w.MetaFase[3], 10);
    EXPECT_EQ(w.Scia[1], kYellow);
    EXPECT_EQ(w.Scia[2], kBlue);
    EXPECT_EQ(w.Scia[3], kGrey);
    EXPECT_EQ(w.InMoto, 1);
    // The last group member's last leg is zero, or a rounding residue of either sign.
    EXPECT_NEAR(w.Tratto[2][2], 0, 1e-12);
}

TEST(ShuttlePlan, ClearsAStaleSuspensionAndLeavesRowsAboveTheRunAlone) {
    RunState state = ValidatedState({10, 10});
    state.Pausa = kSuspended;
    state.Concluso = true;
    Track track = BuiltTrack();
    FakeDisplay display(10);
    PlanTrip(state, track, display);
    EXPECT_EQ(state.Pausa, kRunning);
    EXPECT_FALSE(state.Concluso);
    EXPECT_EQ(track.colourAt(3, 0), kWhite) << "row 3 takes no part in a run of two";
    EXPECT_EQ(display.textColour[3], kBlack);
}

}  // namespace
}  // namespace carovana
