// SPDX-License-Identifier: GPL-3.0-or-later
// Many random cases, and what must hold for every one of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "fake_display.h"
#include "support/worked_trips.h"
#include "simulation/simula.h"

namespace carovana {
namespace {

using testing::BuiltTrack;
using testing::FakeDisplay;
using testing::ValidatedState;

// Remembers the widest column written on each row, and any write outside a row's cells.
struct ColumnWatch : TrackObserver {
    int widest = -1;
    void cellChanged(int index, Colour) override {
        ASSERT_GE(index, 1);
        ASSERT_LE(index, kTrackCells);
        widest = std::max(widest, Track::ColumnOf(index));
    }
};

// What the legs must be for the motorbike at 100 km/h to carry the group as planned, from the
// motion alone: participant 1 starts on it; each later member walks d0 until the motorbike, back
// at 100 km/h from the drop-off before, meets him; every member arrives at Tp, walking d0 + d2 and
// riding d1; and whoever is outside the group walks the whole path.
void ExpectLegsOfAShuttle(const FakeDisplay& display, const std::vector<double>& speeds, int L, int K, double tp) {
    constexpr double V = 100;
    const double tolerance = 1e-9 * L;
    double dropKm = 0, dropHours = 0;
    for (int i = 1; i <= static_cast<int>(speeds.size()); ++i) {
        SCOPED_TRACE(::testing::Message() << "participant " << i);
        const double v = speeds[static_cast<std::size_t>(i - 1)];
        const auto& d = display.legs[i];
        if (i > K) {
            EXPECT_EQ(d[0], 0);
            EXPECT_EQ(d[1], 0);
            EXPECT_EQ(d[2], L);
            continue;
        }
        const double pickUpHours = d[0] / v;
        if (i == 1) {
            EXPECT_EQ(d[0], 0) << "participant 1 starts on the motorbike";
        } else {
            EXPECT_NEAR(d[0], dropKm - V * (pickUpHours - dropHours), tolerance) << "met by the motorbike riding back";
        }
        EXPECT_NEAR((d[0] + d[2]) / v + d[1] / V, tp, 1e-9) << "arrives with the group";
        dropKm = d[0] + d[1];
        dropHours = pickUpHours + d[1] / V;
    }
    EXPECT_NEAR(dropKm, L, tolerance) << "the last member is dropped at the finish";
}

TEST(RunSweep, EveryRandomCaseEndsOnTimeWithItsMarkersAtTheFinish) {
    const std::vector<testing::Trip> trips = testing::RandomTrips(20261222, 150);
    for (std::size_t k = 0; k < trips.size(); ++k) {
        const std::vector<double>& speeds = trips[k].speeds;
        const int n = static_cast<int>(speeds.size());
        const int L = trips[k].length;
        SCOPED_TRACE(::testing::Message() << "case " << k << ": " << n << " participants, " << L
                                          << " km, speeds " << speeds.front() << ".." << speeds.back());

        RunState state = ValidatedState(speeds);
        Track track = BuiltTrack();
        ColumnWatch watch;
        track.setObserver(&watch);
        FakeDisplay display(L);
        // A run that never ends is stopped here rather than hanging the suite.
        display.onPump = [&](PumpPoint) {
            if (display.pumps > 20'000'000) throw std::runtime_error("the run does not end");
        };
        WorkingState w;
        ASSERT_NO_THROW(w = Simula(state, track, display));

        EXPECT_LE(watch.widest, 1010);
        for (int i = 1; i <= n; ++i) {
            ASSERT_EQ(w.Px[i], 1000) << "participant " << i;
        }
        ExpectLegsOfAShuttle(display, speeds, L, w.NGruppo, w.predicted);
        EXPECT_NEAR(w.Trascorso * 3600, w.predicted * 3600, 0.01);
        EXPECT_EQ(w.GiuntiGruppo, w.NGruppo);
        EXPECT_EQ(w.GiuntiAltri, n - w.NGruppo) << "everybody outside the group is in by then";
    }
}

}  // namespace
}  // namespace carovana
