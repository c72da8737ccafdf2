// Moving through a trip: every moment shown again is the one the run had, cell for cell, text for text.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "fake_display.h"
#include "simulation/cleared_texts.h"
#include "simulation/simula.h"
#include "simulation/speed_setup.h"
#include "simulation/trip_replay.h"

namespace carovana {
namespace {

using testing::BuiltTrack;
using testing::FakeDisplay;
using testing::ValidatedState;

struct Trip {
    std::vector<double> speeds;
    int length;
};

// What a moment shows and what the run goes on from.
struct Seen {
    long pass = 0;
    std::vector<Colour> cells;
    RunTexts texts;
    std::array<double, kTableSize> pos{};
    std::array<std::int16_t, kTableSize> px{};
    std::array<int, kTableSize> fase{};
    std::array<double, kTableSize> tempoMoto{};
    int inMoto = 0;
    double trascorso = 0;
    bool operator==(const Seen&) const = default;
};

Seen SeenOf(long pass, const WorkingState& w, const Track& track, const RunTexts& texts) {
    Seen s{pass, {}, texts, w.Pos, w.Px, w.Fase, w.TempoMoto, w.InMoto, w.Trascorso};
    for (int index = 1; index <= kTrackCells; ++index) s.cells.push_back(track.colour(index));
    return s;
}

// The track a run finds: built, with the validation's start markers.
Track StartTrack(const RunState& validated) {
    Track track = BuiltTrack();
    PaintStartMarkers(validated, track);
    return track;
}

// The forward run, looked at after the passes asked for.
class Watcher : public RunListener {
public:
    Watcher(const WorkingState*& work, const Track& track, const FakeDisplay& display, std::set<long> passes)
        : work_(work), track_(track), display_(display), passes_(std::move(passes)) {}
    void passEnded(double) override {
        ++pass_;
        if (!passes_.count(pass_)) return;
        RunTexts texts;
        texts.elapsed = display_.elapsed;
        texts.arrivals = display_.arrivals;
        for (int i = 1; i < kTableSize; ++i) texts.impiegato[i] = display_.Impiegato[i];
        seen.push_back(SeenOf(pass_, *work_, track_, texts));
    }
    std::vector<Seen> seen;

private:
    const WorkingState*& work_;
    const Track& track_;
    const FakeDisplay& display_;
    std::set<long> passes_;
    long pass_ = 0;
};

std::vector<Trip> Trips() {
    std::vector<Trip> trips = {{{10, 10}, 10}, {{5, 10, 15, 20}, 20}, {{9, 33, 98}, 37}, {std::vector<double>(32, 1), 10}};
    std::mt19937 random(1222);
    std::uniform_int_distribution<int> count(2, 32), length(1, 50), speed(1, 99);
    for (int k = 0; k < 12; ++k) {
        std::vector<double> speeds(static_cast<std::size_t>(count(random)));
        for (auto& v : speeds) v = speed(random);
        std::sort(speeds.begin(), speeds.end());
        trips.push_back({speeds, length(random)});
    }
    return trips;
}

TEST(TripReplay, AMomentShownAgainIsTheOneTheRunHadGoingForward) {
    for (const Trip& trip : Trips()) {
        SCOPED_TRACE(::testing::Message() << trip.speeds.size() << " participants on " << trip.length << " km");
        const RunState validated = ValidatedState(trip.speeds);
        const Track start = StartTrack(validated);
        const TripReplay replay(validated, trip.length, start);

        // The passes of the events 1, 2 and 5 back from the last, the middle, the first and the last.
        std::set<long> passes = {1, replay.passes() / 2, replay.passes()};
        const auto& hours = replay.passHours();
        std::vector<long> eventPasses;
        for (const RunEvent& e : replay.events()) {
            const long p = std::lower_bound(hours.begin(), hours.end(), e.hours) - hours.begin() + 1;
            if (e.hours > 0 && (eventPasses.empty() || eventPasses.back() != p)) eventPasses.push_back(p);
        }
        for (const std::size_t back : {1u, 2u, 5u}) {
            if (eventPasses.size() > back) passes.insert(eventPasses[eventPasses.size() - 1 - back]);
        }

        // The run as the window makes it, looked at going forward.
        RunState state = validated;
        Track track = start;
        FakeDisplay display(trip.length);
        display.elapsed = kClearedTime;
        display.arrivals = kClearedArrivals;
        const WorkingState* live = nullptr;
        Watcher watcher(live, track, display, passes);
        RunListeners listeners;
        listeners.add(watcher, true);
        WorkingState work = PlanTrip(state, track, display);
        live = &work;
        RunTrip(work, state, track, display, listeners);
        ASSERT_EQ(replay.passes(), work.passes);

        ASSERT_EQ(watcher.seen.size(), passes.size());
        for (const Seen& forward : watcher.seen) {
            SCOPED_TRACE("after pass " + std::to_string(forward.pass));
            const TripMoment byPass = replay.afterPass(forward.pass);
            EXPECT_TRUE(SeenOf(byPass.pass, byPass.work, *byPass.track, byPass.texts) == forward);
            // By time too: the moment of a pass's own end time is that pass.
            const TripMoment byTime = replay.momentAt(hours[static_cast<std::size_t>(forward.pass - 1)]);
            EXPECT_EQ(byTime.pass, forward.pass);
            EXPECT_TRUE(SeenOf(byTime.pass, byTime.work, *byTime.track, byTime.texts) == forward);
        }
        // Before the first pass: the plan's state, nothing moved.
        EXPECT_EQ(replay.momentAt(0).pass, 0);
        EXPECT_EQ(replay.momentAt(0).work.Trascorso, 0);
    }
}

TEST(TripReplay, ARunGoingOnFromAMomentEndsAsAnUndisturbedOne) {
    for (const Trip& trip : Trips()) {
        SCOPED_TRACE(::testing::Message() << trip.speeds.size() << " participants on " << trip.length << " km");
        const RunState validated = ValidatedState(trip.speeds);
        const Track start = StartTrack(validated);
        const TripReplay replay(validated, trip.length, start);
        const TripMoment end = replay.afterPass(replay.passes());
        for (const long pass : {replay.passes() / 3, replay.passes() - 1}) {
            TripMoment moment = replay.afterPass(pass);
            RunState state = validated;
            SetPausa(state, false);
            state.Concluso = false;
            Track track = *moment.track;
            FakeDisplay display(trip.length);
            // The state the plan leaves is the one a run goes on with.
            Track scratch = start;
            PlanTrip(state, scratch, display);
            RunTrip(moment.work, state, track, display);
            EXPECT_EQ(moment.work.Trascorso, end.work.Trascorso) << "from pass " << pass;
            EXPECT_EQ(moment.work.Px, end.work.Px) << "from pass " << pass;
            for (int index = 1; index <= kTrackCells; ++index) {
                ASSERT_EQ(track.colour(index), end.track->colour(index)) << "cell " << index << " from pass " << pass;
            }
            EXPECT_EQ(display.elapsed, end.texts.elapsed);
        }
    }
}

}  // namespace
}  // namespace carovana
