#include <gtest/gtest.h>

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
            EXPECT_NEAR(legs[0] + legs[1] + legs[2], c.length, 1e-12) << "participant " << i;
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
