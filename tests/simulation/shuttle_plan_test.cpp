// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <array>
#include <string>
#include <vector>

#include "worked_trip_set_up.h"
#include "simulation/case_validation.h"
#include "simulation/leg_text.h"
#include "simulation/silent_display.h"
#include "simulation/simula.h"

namespace carovana {
namespace {

using testing::BuiltTrack;
using testing::FakeDisplay;
using testing::ValidatedState;
using testing::WorkedTrip;
using testing::WorkedSetUp;
using testing::WorkedTrips;

TEST(ShuttlePlan, WorkedCases) {
    for (const WorkedTrip& c : WorkedTrips()) {
        SCOPED_TRACE(c.name);
        WorkedSetUp trip(c);
        RunState& state = trip.state;
        const Track& track = trip.track;
        const FakeDisplay& display = trip.display;
        const WorkingState w = PlanTrip(state, trip.track, trip.display);

        EXPECT_EQ(w.NGruppo, c.groupSize);
        EXPECT_EQ(display.predicted, c.predicted);
        EXPECT_DOUBLE_EQ(w.Dt0, c.dt0);
        const int n = static_cast<int>(c.speeds.size());
        ASSERT_EQ(c.legs.size(), c.speeds.size());
        ASSERT_EQ(c.colours.size(), c.speeds.size());
        for (int i = 1; i <= n; ++i) {
            const auto& legs = display.legs[i];
            for (int k = 0; k < 3; ++k) {
                EXPECT_EQ(LegText(legs[k], '.'), c.legs[i - 1][k]) << "participant " << i << " leg " << k;
            }
            EXPECT_EQ(state.Colore[i], c.colours[i - 1]) << "participant " << i;
            EXPECT_EQ(display.textColour[i], i <= c.groupSize ? kRed : kBlack) << "participant " << i;
            // The marker of each participant in his colour, participant 1 under the motorbike.
            EXPECT_EQ(track.colourAt(i, 0), i == 1 ? kGreen : state.Colore[i]) << "participant " << i;
            EXPECT_EQ(track.colourAt(i, 5), state.Colore[i]) << "participant " << i;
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

// What each participant does first, from the trip's legs: participant 1 rides the motorbike to
// his drop-off at d0 + d1 = d1 on a yellow trail; the other members walk to their pick-up at d0 on
// a blue one; whoever is outside the group walks the whole path alone on a grey one.
TEST(ShuttlePlan, HandsOverPhasesTargetsAndTrailsFromTheLegs) {
    constexpr int kRides = 1, kWalksToThePickUp = 0, kWalksAlone = 2;
    for (const WorkedTrip& c : WorkedTrips()) {
        SCOPED_TRACE(c.name);
        WorkedSetUp trip(c);
        const WorkingState w = PlanTrip(trip.state, trip.track, trip.display);
        for (int i = 1; i <= static_cast<int>(c.speeds.size()); ++i) {
            SCOPED_TRACE(::testing::Message() << "participant " << i);
            const auto& legs = c.legs[static_cast<std::size_t>(i - 1)];
            const double d0 = std::stod(legs[0]), d1 = std::stod(legs[1]);
            if (i == 1) {
                EXPECT_EQ(w.Fase[i], kRides);
                EXPECT_NEAR(w.MetaFase[i], d0 + d1, 0.0005);
                EXPECT_EQ(w.Scia[i], kYellow);
            } else if (i <= c.groupSize) {
                EXPECT_EQ(w.Fase[i], kWalksToThePickUp);
                EXPECT_NEAR(w.MetaFase[i], d0, 0.0005);
                EXPECT_EQ(w.Scia[i], kBlue);
            } else {
                EXPECT_EQ(w.Fase[i], kWalksAlone);
                EXPECT_EQ(w.MetaFase[i], c.length);
                EXPECT_EQ(w.Scia[i], kGrey);
            }
        }
        EXPECT_EQ(w.InMoto, 1) << "participant 1 starts on the motorbike";
        // The last group member's last leg is zero, or a rounding residue of either sign.
        EXPECT_NEAR(w.Tratto[c.groupSize][2], 0, 1e-12);
    }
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

// The plan's group and time alone must be PlanTrip's to the last bit, since a sweep writes them
// in full precision: every fixed speed and count, random classes whose speeds all differ, and
// manual speeds with ties at the group's edge.
TEST(ShuttlePlan, GroupPlanAloneIsThePlansGroupAndTimeBitForBit) {
    std::vector<TripCase> cases;
    for (const int length : {1, 7, 50}) {
        for (int count = 2; count <= kMaxParticipants; ++count) {
            for (int speed = 1; speed <= 99; ++speed) {
                cases.push_back({.mode = SpeedMode::Fixed, .count = count, .lengthKm = length, .fixedSpeed = speed});
            }
            for (std::uint64_t seed = 1; seed <= 40; ++seed) {
                cases.push_back({.mode = SpeedMode::Random, .count = count, .lengthKm = length, .randomMax = 99, .seed = seed});
            }
        }
    }
    cases.push_back({.mode = SpeedMode::Manual, .count = 6, .lengthKm = 10, .manualSpeeds = {1, 1, 2, 2, 97, 99}});
    cases.push_back({.mode = SpeedMode::Manual, .count = 5, .lengthKm = 3, .manualSpeeds = {40, 5, 5, 40, 5}});
    Track track = BuiltTrack();
    for (const TripCase& trip : cases) {
        RunState state;
        SetLoadDefaults(state);
        ValidateCase(trip, state);
        const GroupPlan alone = PlanGroup(state.Vel, state.NumPart, trip.lengthKm);
        SilentDisplay display(trip.lengthKm);
        const WorkingState full = PlanTrip(state, track, display);
        ASSERT_EQ(alone.NGruppo, full.NGruppo) << trip.count << " on " << trip.lengthKm << " km, mode "
                                               << static_cast<int>(trip.mode) << ", speed " << trip.fixedSpeed
                                               << ", seed " << trip.seed;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(alone.predicted), std::bit_cast<std::uint64_t>(full.predicted))
            << trip.count << " on " << trip.lengthKm << " km, seed " << trip.seed << ": " << alone.predicted
            << " against " << full.predicted;
    }
}

}  // namespace
}  // namespace carovana
