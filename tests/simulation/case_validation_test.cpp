// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulation/case_validation.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "simulation/speed_setup.h"

namespace carovana {
namespace {

// Every validation starts from its own fresh state, so nothing left by one can make another's rows
// agree.
RunState Loaded() {
    RunState state;
    SetLoadDefaults(state);
    return state;
}

TripCase RandomCase(int count, int max, std::uint64_t seed) {
    TripCase trip;
    trip.mode = SpeedMode::Random;
    trip.count = count;
    trip.randomMax = max;
    trip.seed = seed;
    return trip;
}

// The window's generator goes on from one validation to the next; a sweep's case draws from its seed.
TEST(ValidateCase, ARandomCaseDrawsFromTheSourceGivenElseFromItsSeed) {
    // The case's seed is 42 but the source starts from 7. The rows must then equal those of a case
    // seeded with 7, which shows that a source, when given, takes the place of the seed.
    RunState fromSeed = Loaded();
    ValidateCase(RandomCase(12, 60, 42), fromSeed);
    RunState fromSource = Loaded();
    RandomSource source(7);
    int drawn = 0;
    ValidateCase(RandomCase(12, 60, 42), fromSource, [&] {
        ++drawn;
        return source.next();
    });
    RunState seven = Loaded();
    ValidateCase(RandomCase(12, 60, 7), seven);

    // Rows 13 to 32 draw too, though only 12 take part, so a shared source moves on by 32 numbers
    // whatever the count.
    EXPECT_EQ(drawn, kMaxParticipants) << "one number per row, all 32 rows";
    RunState reference = Loaded();
    // Set by hand because DrawRandomSpeeds is called directly here, without ValidateCase.
    reference.NumPart = 12;
    RandomSource fortyTwo(42);
    DrawRandomSpeeds(reference, 60, [&] { return fortyTwo.next(); });
    for (int i = 1; i <= kMaxParticipants; ++i) {
        EXPECT_EQ(fromSeed.Vel[i], reference.Vel[i]) << "row " << i;
        EXPECT_EQ(fromSource.Vel[i], seven.Vel[i]) << "row " << i;
    }
    EXPECT_EQ(fromSeed.NumPart, 12);
    EXPECT_EQ(fromSeed.VelRnd[0], 60);
}

// The worked example of the manual sort, with the rows past the ones given left at their default.
TEST(ValidateCase, AManualCaseSortsTheRowsGivenAndTellsEachExchange) {
    TripCase trip;
    trip.mode = SpeedMode::Manual;
    trip.count = 4;
    // Five speeds for a count of four: the 55 lies past the count and must still reach row 5.
    trip.manualSpeeds = {30, 10, 20, 10, 55};
    RunState state = Loaded();
    std::vector<std::pair<int, int>> exchanges;
    ValidateCase(trip, state, {}, [&](int a, int b, double) { exchanges.push_back({a, b}); });

    // Each row is compared with those after it: 30 10 20 10 becomes 10 30 20 10, then 10 20 30 10,
    // 10 10 30 20 and 10 10 20 30. Equal speeds, as in rows 1 and 4 after the first exchange, are
    // not exchanged.
    const std::vector<std::pair<int, int>> expected = {{1, 2}, {2, 3}, {2, 4}, {3, 4}};
    EXPECT_EQ(exchanges, expected);
    const double rows[] = {10, 10, 20, 30, 55};
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(state.Vel[i], rows[i - 1]) << "row " << i;
        EXPECT_EQ(state.VelMan[i], rows[i - 1]) << "row " << i;
    }
    for (int i = 6; i <= kMaxParticipants; ++i) EXPECT_EQ(state.Vel[i], kDefaultSpeed) << "row " << i;
}

TEST(ValidateCase, AFixedCaseGivesEveryRowItsSpeed) {
    TripCase trip;
    trip.mode = SpeedMode::Fixed;
    trip.count = 5;
    trip.fixedSpeed = 37;
    RunState state = Loaded();
    ValidateCase(trip, state);
    EXPECT_EQ(state.NumPart, 5);
    EXPECT_EQ(state.VelFissa, 37);
    // All the rows get 37, not just the five that take part.
    for (int i = 1; i <= kMaxParticipants; ++i) EXPECT_EQ(state.Vel[i], 37) << "row " << i;
}

}  // namespace
}  // namespace carovana
