// SPDX-License-Identifier: GPL-3.0-or-later
// Moving through a trip: every moment shown again is the one the run had, cell for cell, text for text.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "fake_display.h"
#include "support/worked_trips.h"
#include "simulation/cleared_texts.h"
#include "simulation/simula.h"
#include "simulation/speed_setup.h"
#include "simulation/tempo_str.h"
#include "simulation/trip_replay.h"
#include "tests/support/replay_of_validated.h"

namespace carovana {
namespace {

using testing::BuiltTrack;
using testing::FakeDisplay;
using testing::ReplayOfValidated;
using testing::ValidatedState;

using testing::Trip;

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
    std::vector<Trip> trips = testing::WorkedTripsOnly();
    for (const Trip& drawn : testing::RandomTrips(1222, 12)) trips.push_back(drawn);
    return trips;
}

// Each trip of the table, validated, with the track its run finds and its replay.
void ForEachTrip(const std::function<void(const Trip&, const RunState&, const Track&, const TripReplay&)>& check) {
    for (const Trip& trip : Trips()) {
        SCOPED_TRACE(::testing::Message() << trip.speeds.size() << " participants on " << trip.length << " km");
        const RunState validated = ValidatedState(trip.speeds);
        const Track start = StartTrack(validated);
        const TripReplay replay = ReplayOfValidated(validated, trip.length, start);
        check(trip, validated, start, replay);
    }
}

TEST(TripReplay, AMomentShownAgainIsTheOneTheRunHadGoingForward) {
    ForEachTrip([](const Trip& trip, const RunState& validated, const Track& start, const TripReplay& replay) {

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
    });
}

TEST(TripReplay, ARunGoingOnFromAMomentEndsAsAnUndisturbedOne) {
    ForEachTrip([](const Trip& trip, const RunState& validated, const Track& start, const TripReplay& replay) {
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
    });
}

// A front end playing the trip forward goes on from the moment it shows, in hops of any length,
// some within one stretch between events and some over several: each lands on the very moment
// that the replay gives for that pass, and a hop backwards shows the moment it started from.
TEST(TripReplay, PlayedOnFromItsOwnMomentsItShowsTheMomentsOfItsPasses) {
    ForEachTrip([](const Trip&, const RunState&, const Track&, const TripReplay& replay) {
        const long n = replay.passes();
        TripMoment shown = replay.afterPass(0);
        for (const long pass : {1L, 2L, n / 7, n / 7 + 1, n / 3, n / 3, n / 2 + 3, n - 1, n, n + 5}) {
            SCOPED_TRACE("on to pass " + std::to_string(pass));
            shown = replay.onFrom(shown, pass);
            const TripMoment direct = replay.afterPass(pass);
            EXPECT_TRUE(SeenOf(shown.pass, shown.work, *shown.track, shown.texts) ==
                        SeenOf(direct.pass, direct.work, *direct.track, direct.texts));
        }
        const TripMoment back = replay.onFrom(shown, n / 2);
        EXPECT_EQ(back.pass, shown.pass);
    });
}

// The replay made from where the window's run starts (the plan's state, working state and track)
// is the one made from the validated speeds.
TEST(TripReplay, MadeFromARunsStartItIsTheReplayOfTheValidatedTrip) {
    ForEachTrip([](const Trip& trip, const RunState& validated, const Track& start, const TripReplay& fromSpeeds) {
        RunState planned = validated;
        Track track = start;
        FakeDisplay display(trip.length);
        const WorkingState work = PlanTrip(planned, track, display);
        const TripReplay fromStart(planned, work, track);
        ASSERT_EQ(fromStart.passHours(), fromSpeeds.passHours());
        ASSERT_EQ(fromStart.events().size(), fromSpeeds.events().size());
        for (const long pass : {0L, fromSpeeds.passes() / 2, fromSpeeds.passes()}) {
            const TripMoment a = fromStart.afterPass(pass), b = fromSpeeds.afterPass(pass);
            EXPECT_TRUE(SeenOf(a.pass, a.work, *a.track, a.texts) == SeenOf(b.pass, b.work, *b.track, b.texts)) << pass;
        }
    });
}

// The steps go from event to event, a turn being its drop-off's moment; forward only as far as allowed.
TEST(TripReplay, TheStepsGoFromStopToStopWithinTheMomentsReached) {
    const RunState validated = ValidatedState({10, 10});
    const TripReplay replay = ReplayOfValidated(validated, 10, StartTrack(validated));
    std::vector<double> at;
    for (const RunEvent& e : replay.events()) {
        if (e.kind != RunEvent::Kind::Turn && (at.empty() || at.back() != e.hours)) at.push_back(e.hours);
    }
    // Pick-up 1 at the start; drop-off 1 (and the turn); pick-up 2; arrival 1, drop-off 2 and
    // arrival 2 in three passes close together, all at "0h14m18s": one stop, at its last pass.
    ASSERT_EQ(at.size(), 6u);
    EXPECT_EQ(at.front(), 0.0);
    EXPECT_EQ(at.back(), replay.endHours());
    ASSERT_EQ(TempoStr(at[3]), TempoStr(at[5]));
    ASSERT_NE(TempoStr(at[2]), TempoStr(at[3]));
    const double end = replay.endHours();
    const struct {
        double from, upTo;
        std::optional<double> before, after;
    } cases[] = {
        {0, end, std::nullopt, at[1]},
        {at[1], end, at[0], at[2]},
        {(at[1] + at[2]) / 2, end, at[1], at[2]},
        {at[2], (at[2] + at[3]) / 2, at[1], std::nullopt},  // the next stop lies past the moments reached
        {at[2], at[3], at[1], at[3]},  // a run suspended inside the last stop: as far as it has got
        {at[2], end, at[1], end},      // the last stop at once, all three events shown
        {at[3], end, at[2], end},      // from inside the stop on to its last pass
        {end, end, at[2], std::nullopt},  // one press back leaves the whole last moment
    };
    for (const auto& c : cases) {
        EXPECT_EQ(replay.eventBefore(c.from), c.before) << c.from;
        EXPECT_EQ(replay.eventAfter(c.from, c.upTo), c.after) << c.from << " up to " << c.upTo;
    }
    // Each event's time is its pass's own end: the moment shown there is the event's pass.
    for (const double hours : at) EXPECT_EQ(replay.hoursAfter(replay.momentAt(hours).pass), hours);
}

// Stepping through a whole trip, each press shows a time text of its own, at the last event that
// shows it, and every event's text is met: none is passed over, none takes two presses.
TEST(TripReplay, EachStopIsOneTimeTextShownAtItsLastEvent) {
    ForEachTrip([](const Trip&, const RunState&, const Track&, const TripReplay& replay) {
        std::vector<std::pair<std::string, double>> expected;  // each text and its last event
        for (const RunEvent& e : replay.events()) {
            if (e.kind == RunEvent::Kind::Turn) continue;
            if (!expected.empty() && expected.back().first == TempoStr(e.hours)) {
                expected.back().second = e.hours;
            } else {
                expected.emplace_back(TempoStr(e.hours), e.hours);
            }
        }
        const double end = replay.endHours();
        std::vector<std::pair<std::string, double>> forward{{TempoStr(0), 0}};
        for (auto at = replay.eventAfter(0, end); at; at = replay.eventAfter(*at, end)) forward.emplace_back(TempoStr(*at), *at);
        EXPECT_EQ(forward, expected);
        std::vector<std::pair<std::string, double>> back{{TempoStr(end), end}};
        for (auto at = replay.eventBefore(end); at; at = replay.eventBefore(*at)) back.insert(back.begin(), {TempoStr(*at), *at});
        EXPECT_EQ(back, expected);
    });
}

// The window's way of moving back: a run waiting suspended is given, by whoever called it, a
// moment's working state and track, and goes on from there; set back from its last pass too,
// where it had already concluded.
TEST(TripReplay, ARunSetBackWhileItWaitsEndsAsAnUndisturbedOne) {
    ForEachTrip([](const Trip& trip, const RunState& validated, const Track& start, const TripReplay& replay) {
        const TripMoment end = replay.afterPass(replay.passes());
        for (const long suspendAt : {replay.passes() / 2, replay.passes()}) {
            for (const long backTo : {0L, suspendAt / 3, suspendAt - 1}) {
                SCOPED_TRACE(::testing::Message() << "suspended after pass " << suspendAt << ", back to " << backTo);
                RunState state = validated;
                Track track = start;
                FakeDisplay display(trip.length);
                WorkingState work = PlanTrip(state, track, display);
                bool setBack = false;
                display.onPump = [&](PumpPoint point) {
                    if (point == PumpPoint::AfterTrial && work.passes == suspendAt - 1 && !setBack) SetPausa(state, true);
                };
                display.onWait = [&] {
                    const TripMoment moment = replay.afterPass(backTo);
                    work = moment.work;
                    track.ShowCellsOf(*moment.track);
                    state.Concluso = false;
                    setBack = true;
                    SetPausa(state, false);
                };
                RunTrip(work, state, track, display);
                ASSERT_TRUE(setBack);
                EXPECT_EQ(work.passes, end.work.passes);
                EXPECT_EQ(work.Trascorso, end.work.Trascorso);
                EXPECT_EQ(work.TempoMoto, end.work.TempoMoto);
                EXPECT_EQ(display.elapsed, end.texts.elapsed);
                EXPECT_EQ(display.arrivals, end.texts.arrivals);
                for (int i = 1; i < kTableSize; ++i) EXPECT_EQ(display.Impiegato[i], end.texts.impiegato[i]) << i;
                for (int index = 1; index <= kTrackCells; ++index) {
                    ASSERT_EQ(track.colour(index), end.track->colour(index)) << "cell " << index;
                }
            }
        }
    });
}

}  // namespace
}  // namespace carovana
