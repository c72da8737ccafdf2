// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/speed_validation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "track/colour.h"
#include "manual_options.h"

namespace carovana::cli {
namespace {

// Checks what ValidateSpeeds leaves in a RunState and a Track for manual, fixed and random speeds.
// Each test fills an Options, hands it to Validate, and reads the state and track that come back
// together. Rows are numbered from 1, and the marker check ties the two halves by comparing track
// pixels with the state's colours.
struct Validated {
    RunState state;
    Track track;
};

// Defaults are loaded before validation because rows that a manual list does not reach are
// expected to keep them.
Validated Validate(const Options& options, std::uint64_t seed = 1) {
    Validated v;
    SetLoadDefaults(v.state);
    v.track.BuildTrack();
    RandomSource random(seed);
    ValidateSpeeds(options, v.state, v.track, random);
    return v;
}


Options Random(int m, int n) {
    Options o;
    o.mode = SpeedMode::Random;
    o.randomMax = m;
    o.count = n;
    return o;
}

// Covers every row, not just the participants'. The column at kMarkerWidth is the first past the
// marker, so black there catches one drawn too wide. A failed ASSERT ends only this helper, not
// the calling test.
void ExpectStartMarkers(const Validated& v) {
    for (int i = 1; i <= kMaxParticipants; ++i) {
        for (int x = 0; x < kMarkerWidth; ++x) {
            ASSERT_EQ(v.track.colourAt(i, x), v.state.Colore[i]) << "row " << i << " column " << x;
        }
        ASSERT_EQ(v.track.colourAt(i, kMarkerWidth), kBlack) << "row " << i;
    }
}

TEST(ValidateSpeeds, ManualSpeedsAreSortedWithTheirCompanionAndColoured) {
    const Validated v = Validate(testing::ManualOptions({30, 10, 20, 10}));
    EXPECT_EQ(v.state.NumPart, 4);
    const double sorted[] = {10, 10, 20, 30};
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(v.state.Vel[i], sorted[i - 1]) << "row " << i;
        EXPECT_EQ(v.state.VelMan[i], sorted[i - 1]) << "row " << i;
    }
    // Rows past the list keep the default speed.
    for (int i = 5; i <= kMaxParticipants; ++i) EXPECT_EQ(v.state.Vel[i], 10) << "row " << i;
    // The colours fit a blend by speed over the fastest, 30: a speed of 10 gives red 255 * 10 / 30
    // = 85, with green and blue 255 - 85 = 170.
    EXPECT_EQ(v.state.Colore[1], Rgb(85, 170, 170));
    EXPECT_EQ(v.state.Colore[2], Rgb(85, 170, 170));
    EXPECT_EQ(v.state.Colore[3], Rgb(170, 85, 85));
    EXPECT_EQ(v.state.Colore[4], kRed);
    ExpectStartMarkers(v);
}

TEST(ValidateSpeeds, FixedSpeedFillsEveryRowUnsortedAndRed) {
    Options o;
    o.mode = SpeedMode::Fixed;
    o.fixedSpeed = 37;
    o.count = 5;
    const Validated v = Validate(o);
    EXPECT_EQ(v.state.NumPart, 5);
    EXPECT_EQ(v.state.VelFissa, 37);
    for (int i = 1; i <= kMaxParticipants; ++i) {
        EXPECT_EQ(v.state.Vel[i], 37) << "row " << i;
        EXPECT_EQ(v.state.Colore[i], kRed) << "row " << i;
    }
    ExpectStartMarkers(v);
}

TEST(ValidateSpeeds, RandomMaximumOneGivesEverySpeedOne) {
    // The range 1 to 1 leaves a single possible speed, whatever the seed.
    const Validated v = Validate(Random(1, 32), 12345);
    EXPECT_EQ(v.state.VelRnd[0], 1);
    for (int i = 1; i <= kMaxParticipants; ++i) {
        EXPECT_EQ(v.state.Vel[i], 1) << "row " << i;
        EXPECT_EQ(v.state.Colore[i], kRed) << "row " << i;
    }
}

TEST(ValidateSpeeds, RandomDrawFollowsTheSeedAndSortsTheFirstRows) {
    const int n = 12;
    const Validated a = Validate(Random(60, n), 42);
    const Validated b = Validate(Random(60, n), 42);
    // The same 32 draws, in row order, that a validation takes from a source of this seed.
    RandomSource reference(42);
    std::vector<double> drawn;
    for (int i = 1; i <= kMaxParticipants; ++i) drawn.push_back(DrawSpeed(reference.next(), 60));
    // Only the first 12 are sorted; later rows must match in plain draw order.
    std::sort(drawn.begin(), drawn.begin() + n);

    for (int i = 1; i <= kMaxParticipants; ++i) {
        EXPECT_EQ(a.state.Vel[i], b.state.Vel[i]) << "row " << i;
        EXPECT_EQ(a.state.Vel[i], drawn[i - 1]) << "row " << i;
        EXPECT_EQ(a.state.VelRnd[i], a.state.Vel[i]) << "row " << i;
        EXPECT_GE(a.state.Vel[i], 1);
        EXPECT_LE(a.state.Vel[i], 60);
    }
    ExpectStartMarkers(a);
}

}  // namespace
}  // namespace carovana::cli
