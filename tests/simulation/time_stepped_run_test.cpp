// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "worked_trip_set_up.h"
#include "simulation/simula.h"
#include "simulation/tempo_str.h"

namespace carovana {
namespace {

using testing::BuiltTrack;
using testing::FakeDisplay;
using testing::ValidatedState;
using testing::WorkedTrip;
using testing::SecondsOf;
using testing::WorkedSetUp;
using testing::WorkedTrips;

// Each pass lasts at most Dt0: the run ends within a pass of the worked Tp, a rider has been on the
// motorbike within a pass of d1 / 100 and a lone walker arrives within a pass of L / v. A text is off
// by that much more half a second, its rounding; where the table gives the text, it is that one.
TEST(TimeSteppedRun, WorkedRunsEndWithTheirFigures) {
    for (const WorkedTrip& c : WorkedTrips()) {
        SCOPED_TRACE(c.name);
        WorkedSetUp trip(c);
        const RunState& state = trip.state;
        const Track& track = trip.track;
        const FakeDisplay& display = trip.display;
        const WorkingState w = Simula(trip.state, trip.track, trip.display);
        const double passSeconds = c.dt0 * 3600;

        EXPECT_TRUE(state.Concluso);
        EXPECT_NEAR(w.Trascorso, c.predictedHours, c.dt0);
        EXPECT_NEAR(SecondsOf(display.elapsed), c.predictedHours * 3600, passSeconds + 0.5) << display.elapsed;
        if (*c.elapsed) {
            EXPECT_EQ(display.elapsed, c.elapsed);
        }
        EXPECT_EQ(display.arrivals, c.arrivals);
        const int n = static_cast<int>(c.speeds.size());
        ASSERT_EQ(c.times.size(), c.speeds.size());
        for (int i = 1; i <= n; ++i) {
            SCOPED_TRACE(::testing::Message() << "participant " << i);
            // d1 has three decimals in the table: a thousandth of a km more or less is 0.036 s.
            const double workedHours =
                i <= c.groupSize ? std::stod(c.legs[i - 1][1]) / 100 : static_cast<double>(c.length) / c.speeds[i - 1];
            if (i <= c.groupSize) {
                EXPECT_NEAR(w.TempoMoto[i], workedHours, c.dt0 + 0.0005 / 100);
            }
            EXPECT_NEAR(SecondsOf(display.Impiegato[i]), workedHours * 3600, passSeconds + 0.5 + 0.02)
                << display.Impiegato[i];
            if (*c.times[i - 1]) {
                EXPECT_EQ(display.Impiegato[i], c.times[i - 1]);
            }
            EXPECT_EQ(w.Px[i], 1000);
            EXPECT_TRUE(w.Giunto[i]);
            for (int x = 1000; x <= 1009; ++x) {
                ASSERT_EQ(track.colourAt(i, x), state.Colore[i]) << "column " << x;
            }
        }
        EXPECT_NEAR(w.passes, c.passesNear, c.passesNear * 0.05);
        EXPECT_EQ(display.passPumps, w.passes);
        EXPECT_EQ(display.trialPumps, w.trials);
        for (std::size_t p = 0; p < display.pumpsPerPass.size(); ++p) {
            ASSERT_GE(display.pumpsPerPass[p], 2) << "pass " << p;
            ASSERT_LE(display.pumpsPerPass[p], 11) << "pass " << p;
        }
    }
}

TEST(TimeSteppedRun, TwoWalkersAreDroppedAndPickedUpAtTheirColumns) {
    RunState state = ValidatedState({10, 10});
    Track track = BuiltTrack();
    FakeDisplay display(10);
    Simula(state, track, display);

    // Participant 1 rode to column 846 and walked on from there.
    EXPECT_EQ(track.colourAt(1, 0), kYellow);
    EXPECT_EQ(track.colourAt(1, 845), kYellow);
    EXPECT_EQ(track.colourAt(1, 846), kBlue);
    EXPECT_EQ(track.colourAt(1, 999), kBlue);
    // Participant 2 walked to column 154, where the motorbike came back for him.
    EXPECT_EQ(track.colourAt(2, 153), kBlue);
    EXPECT_EQ(track.colourAt(2, 154), kYellow);
    EXPECT_EQ(track.colourAt(2, 999), kYellow);
    // Ahead of the markers the track is black, and the rows outside the run keep their markers.
    EXPECT_EQ(track.colourAt(1, 1010), kBlack);
    EXPECT_EQ(track.colourAt(3, 0), kWhite);
}

TEST(TimeSteppedRun, FirstPassShowsOneSecondAndNobodyArrived) {
    RunState state = ValidatedState({9, 33, 98});
    Track track = BuiltTrack();
    FakeDisplay display(37);
    std::string elapsed, rider, arrivals, walker;
    display.onPump = [&](PumpPoint point) {
        if (point == PumpPoint::EndOfPass && display.passPumps == 1) {
            elapsed = display.elapsed;
            rider = display.Impiegato[1];
            arrivals = display.arrivals;
            walker = display.Impiegato[3];
        }
    };
    Simula(state, track, display);
    EXPECT_EQ(elapsed, "0h00m01s");
    EXPECT_EQ(rider, "0h00m01s");
    EXPECT_EQ(arrivals, "0/2 + 0/1 = 0/3");
    EXPECT_EQ(walker, "0h00m00s") << "a walker's caption waits for his arrival";
}

// The first pass of two walkers whose rider's drop-off point is moved to a chosen place.
struct FirstPass {
    long trials = 0;
    Colour nextRowStart = 0;  // the motorbike appears on row 2 at a drop-off
};

FirstPass FirstPassWithDropOffAt(double (*dropOff)(const WorkingState&)) {
    RunState state = ValidatedState({10, 10});
    Track track = BuiltTrack();
    FakeDisplay display(10);
    WorkingState w = PlanTrip(state, track, display);
    w.MetaFase[1] = dropOff(w);
    FirstPass first;
    display.onPump = [&](PumpPoint point) {
        if (point == PumpPoint::EndOfPass && display.passPumps == 1) {
            first.trials = display.trialPumps;
            first.nextRowStart = track.colourAt(2, 0);
            state.Concluso = true;  // one pass is all this case needs
        }
    };
    RunTrip(w, state, track, display);
    return first;
}

TEST(TimeSteppedRun, AStepLandingExactlyOnAPhaseEndIsTakenAndChangesThePhase) {
    const FirstPass first = FirstPassWithDropOffAt([](const WorkingState& w) { return w.Pos[1] + w.Dt0 * 100; });
    EXPECT_EQ(first.trials, 1) << "the full step fits: the test is strictly greater";
    EXPECT_EQ(first.nextRowStart, kGreen) << "the drop-off happens in the same pass";
}

TEST(TimeSteppedRun, WhenNoHalvingFitsTheTenthHalfIsTakenUntested) {
    const FirstPass first = FirstPassWithDropOffAt([](const WorkingState&) { return 1e-12; });
    EXPECT_EQ(first.trials, 10);
    EXPECT_EQ(first.nextRowStart, kGreen) << "the untested step carries the rider past his drop-off";
}

// What a run leaves on the display, to compare two runs of the same case.
struct Picture {
    std::string elapsed, arrivals;
    std::array<std::string, kTableSize> impiegato;
    std::vector<Colour> cells;
    bool operator==(const Picture&) const = default;
};

Picture PictureOf(const FakeDisplay& display, const Track& track) {
    Picture p{display.elapsed, display.arrivals, display.Impiegato, {}};
    for (int index = 1; index <= kTrackCells; ++index) p.cells.push_back(track.colour(index));
    return p;
}

Picture UndisturbedRun(const std::vector<double>& speeds, int length, WorkingState* out) {
    RunState state = ValidatedState(speeds);
    Track track = BuiltTrack();
    FakeDisplay display(length);
    *out = Simula(state, track, display);
    return PictureOf(display, track);
}

TEST(TimeSteppedRun, ASuspensionTakesEffectAtTheEndOfThePassAndChangesNothing) {
    const std::vector<double> speeds = {10, 10};
    WorkingState reference;
    const Picture undisturbed = UndisturbedRun(speeds, 10, &reference);

    const struct {
        const char* when;
        PumpPoint at;
        long passesBeforeWait;  // passes whose final pump ran before the run waits
    } cases[] = {
        {"during the trials of pass 101", PumpPoint::AfterTrial, 100},
        {"in the pump ending pass 100", PumpPoint::EndOfPass, 101},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        RunState state = ValidatedState(speeds);
        Track track = BuiltTrack();
        FakeDisplay display(10);
        bool suspended = false;
        display.onPump = [&](PumpPoint point) {
            const long passesDone = display.passPumps - (point == PumpPoint::EndOfPass ? 1 : 0);
            if (!suspended && point == c.at && passesDone == 100) {
                state.Pausa = kSuspended;
                suspended = true;
            }
        };
        long passesAtWait = -1;
        std::string elapsedAtWait;
        Picture atFirstWait;
        display.onWait = [&] {
            if (display.waits == 1) {
                passesAtWait = display.passPumps;
                atFirstWait = PictureOf(display, track);
            }
            // Nothing moves while suspended: the picture stays as the first wait found it.
            EXPECT_EQ(PictureOf(display, track), atFirstWait) << "wait " << display.waits;
            if (display.waits == 5) state.Pausa = kRunning;
        };
        const WorkingState w = Simula(state, track, display);

        EXPECT_EQ(display.waits, 5);
        EXPECT_EQ(passesAtWait, c.passesBeforeWait);
        EXPECT_NE(atFirstWait.elapsed, "") << "the suspended pass was shown";
        EXPECT_EQ(PictureOf(display, track), undisturbed) << "a suspended run ends as an undisturbed one";
        EXPECT_EQ(w.passes, reference.passes);
        EXPECT_EQ(w.trials, reference.trials);
    }
}

TEST(TimeSteppedRun, SuspendingTwiceInOnePassLeavesTheRunAsIfNeverSuspended) {
    RunState state = ValidatedState({10, 10});
    Track track = BuiltTrack();
    FakeDisplay display(10);
    // Two clicks on Ferma, both handled by one pump in the trials of pass 51.
    long clicks = 0;
    display.onPump = [&](PumpPoint point) {
        if (point == PumpPoint::AfterTrial && display.passPumps == 50 && clicks == 0) {
            for (; clicks < 2; ++clicks) state.Pausa = static_cast<std::int16_t>(~state.Pausa);
        }
    };
    display.onWait = [&] { state.Pausa = kRunning; };  // lets a failing run go on to report
    Simula(state, track, display);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(display.waits, 0);
    EXPECT_EQ(display.elapsed, testing::TwoAtTen().elapsed);
}

TEST(TimeSteppedRun, ASuspensionDuringTheLastPassWaitsBeforeTheRunEnds) {
    WorkingState reference;
    UndisturbedRun({10, 10}, 10, &reference);

    RunState state = ValidatedState({10, 10});
    Track track = BuiltTrack();
    FakeDisplay display(10);
    display.onPump = [&](PumpPoint point) {
        if (point == PumpPoint::AfterTrial && display.passPumps == reference.passes - 1) state.Pausa = kSuspended;
    };
    bool arrivedWhileWaiting = false;
    display.onWait = [&] {
        arrivedWhileWaiting = state.Concluso && display.arrivals == testing::TwoAtTen().arrivals;
        state.Pausa = kRunning;  // Riprendi
    };
    const WorkingState w = Simula(state, track, display);
    EXPECT_EQ(display.waits, 1);
    EXPECT_TRUE(arrivedWhileWaiting) << "the last member had arrived; the run ends only after Riprendi";
    EXPECT_EQ(w.passes, reference.passes);
}

// Counts every cell that changes, to show that a run draws nothing more.
struct CellCounter : TrackObserver {
    long changes = 0;
    void cellChanged(int, Colour) override { ++changes; }
};

TEST(TimeSteppedRun, ARunStartedInsideTheWaitEndsTheOuterRunWithoutDrawing) {
    RunState state = ValidatedState(std::vector<double>(32, 10));
    Track track = BuiltTrack();
    FakeDisplay display(10);
    CellCounter counter;
    track.setObserver(&counter);

    display.onPump = [&](PumpPoint point) {
        if (point == PumpPoint::EndOfPass && display.passPumps == 300) state.Pausa = kSuspended;
    };
    long outerPassesAtWait = 0;
    long changesAfterInner = -1, passPumpsAfterInner = -1;
    std::string elapsedAfterInner;
    display.onWait = [&] {
        if (display.waits > 1) return;
        outerPassesAtWait = display.passPumps;
        display.onPump = nullptr;
        // As after clearing the display and validating two walkers at 10 km/h.
        for (int i = 1; i <= kMaxParticipants; ++i) track.ResetRow(i, state.Colore[i]);
        state.NumPart = 2;
        ColourRowsBySpeed(state);
        const WorkingState inner = Simula(state, track, display);
        EXPECT_EQ(inner.NGruppo, 2);
        changesAfterInner = counter.changes;
        passPumpsAfterInner = display.passPumps;
        elapsedAfterInner = display.elapsed;
    };
    const WorkingState outer = Simula(state, track, display);

    EXPECT_EQ(display.waits, 1);
    EXPECT_EQ(elapsedAfterInner, testing::TwoAtTen().elapsed);
    EXPECT_EQ(display.elapsed, elapsedAfterInner) << "the outer run wrote no more text";
    EXPECT_EQ(counter.changes, changesAfterInner) << "the outer run drew no more cells";
    EXPECT_EQ(display.passPumps, passPumpsAfterInner + 1) << "one last pump, then the outer run ends";
    EXPECT_EQ(outer.passes, outerPassesAtWait + 1);
    EXPECT_EQ(state.Pausa, kRunning);
    EXPECT_TRUE(state.Concluso);
}

}  // namespace
}  // namespace carovana

namespace carovana {
namespace {

// Writes down what it hears, to hold the run's news against its figures.
struct RecordingListener : RunListener {
    std::vector<RunEvent> changes;
    long passes = 0;
    double lastPassHours = -1;
    int started = 0, ended = 0;
    long passesAtStart = -1, passesAtEnd = -1;
    std::size_t changesAtStart = 0;
    void runStarted(const WorkingState& work) override {
        ++started;
        passesAtStart = work.passes;
        changesAtStart = changes.size();
    }
    void runEnded() override {
        ++ended;
        passesAtEnd = passes;
    }
    void eventHappened(const RunEvent& change) override { changes.push_back(change); }
    void passEnded(double hours) override {
        ++passes;
        lastPassHours = hours;
    }
};

TEST(RunListeners, EveryListenerHearsTheRunEventsAndOnlyThoseWhoAskHearThePasses) {
    RunState state = testing::ValidatedState({10, 10});
    Track track = testing::BuiltTrack();
    testing::FakeDisplay display(10);
    RecordingListener followsPasses, phasesOnly;
    RunListeners listeners;
    ASSERT_TRUE(listeners.add(followsPasses, true));
    ASSERT_TRUE(listeners.add(phasesOnly, false));
    const WorkingState w = Simula(state, track, display, listeners);

    using Kind = RunEvent::Kind;
    // Participant 1 rides from the start; the motorbike turns at his drop-off to fetch participant 2.
    // He arrives in the pass that drops participant 2 at the finish, and comes first in it.
    const std::vector<std::pair<Kind, int>> expected = {
        {Kind::PickUp, 1}, {Kind::DropOff, 1}, {Kind::Turn, 2},     {Kind::PickUp, 2},
        {Kind::Arrival, 1}, {Kind::DropOff, 2}, {Kind::Arrival, 2}};
    for (const auto* heard : {&followsPasses, &phasesOnly}) {
        ASSERT_EQ(heard->changes.size(), expected.size());
        for (std::size_t k = 0; k < expected.size(); ++k) {
            EXPECT_EQ(heard->changes[k].kind, expected[k].first) << "change " << k;
            EXPECT_EQ(heard->changes[k].participant, expected[k].second) << "change " << k;
        }
    }
    // Participant 1 is dropped off at 8.462 km after 0h05m05s on the motorbike.
    const RunEvent& drop = phasesOnly.changes[1];
    EXPECT_NEAR(drop.km, w.Tratto[1][1], 10.0 / 1000);
    EXPECT_EQ(TempoStr(drop.hours), "0h05m05s");
    // The last arrival is participant K's, in the run's last pass.
    EXPECT_EQ(phasesOnly.changes.back().hours, w.Trascorso);
    EXPECT_EQ(followsPasses.passes, w.passes);
    EXPECT_EQ(followsPasses.lastPassHours, w.Trascorso);
    EXPECT_EQ(phasesOnly.passes, 0);
    // The start and the end are told once each, around every event and pass.
    for (const auto* heard : {&followsPasses, &phasesOnly}) {
        EXPECT_EQ(heard->started, 1);
        EXPECT_EQ(heard->ended, 1);
        EXPECT_EQ(heard->passesAtStart, 0);
        EXPECT_EQ(heard->changesAtStart, 0u);
    }
    EXPECT_EQ(followsPasses.passesAtEnd, w.passes);
}

TEST(RunListeners, ASetHoldsAtMostItsCapacityAndAListenerLeftOutHearsNothing) {
    RecordingListener many[RunListeners::kCapacity + 1];
    RecordingListener& leftOut = many[RunListeners::kCapacity];
    RunListeners listeners;
    for (std::size_t k = 0; k < RunListeners::kCapacity; ++k) EXPECT_TRUE(listeners.add(many[k], true));
    EXPECT_FALSE(listeners.add(leftOut, true));
    EXPECT_FALSE(listeners.add(leftOut, false));
    listeners.passEnded(1.5);
    listeners.eventHappened({RunEvent::Kind::PickUp, 2, 1.5, 3.0});
    listeners.runEnded();
    EXPECT_EQ(leftOut.passes, 0);
    EXPECT_TRUE(leftOut.changes.empty());
    EXPECT_EQ(leftOut.ended, 0);
    // Everyone in the set hears each thing once, the last one added too.
    for (std::size_t k = 0; k < RunListeners::kCapacity; ++k) {
        EXPECT_EQ(many[k].passes, 1) << k;
        EXPECT_EQ(many[k].lastPassHours, 1.5) << k;
        ASSERT_EQ(many[k].changes.size(), 1u) << k;
        EXPECT_EQ(many[k].changes[0].participant, 2) << k;
        EXPECT_EQ(many[k].ended, 1) << k;
    }
}

}  // namespace
}  // namespace carovana
