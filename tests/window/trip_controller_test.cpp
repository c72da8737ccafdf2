// SPDX-License-Identifier: GPL-3.0-or-later
// The trip's controller with no window at all: its table of phases, and a run taken through them
// by its commands alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include <QTimer>

#include "simulation/cleared_texts.h"
#include "simulation/trip_replay.h"
#include "tests/support/replay_of_validated.h"
#include "window/trip/trip_controller.h"

namespace carovana::testing {
namespace {

// The buttons of every phase, as a user sees them in the window, each field stated: the six states
// and the two moments between them (a step of "Passo", a suspension not yet reached).
TEST(PhaseTable, EveryPhaseEnablesTheRunCommandsAsTheWindowShowsThem) {
    const struct {
        Phase phase;
        bool settings, start, suspendResume;
        const char* caption;
        bool step, clear, quit, move;
    } states[] = {
        {Phase::NotValidated, true, false, false, "Sospendi", false, false, true, false},
        {Phase::Validated, false, true, false, "Sospendi", false, true, true, false},
        {Phase::Running, false, false, true, "Sospendi", false, false, false, false},
        {Phase::Stepping, false, false, true, "Riprendi", false, false, false, false},
        {Phase::Suspending, false, false, true, "Riprendi", true, true, false, false},
        {Phase::Suspended, false, false, true, "Riprendi", true, true, false, true},
        {Phase::Finished, false, false, false, "Sospendi", false, true, true, true},
        {Phase::Cleared, true, false, false, "Sospendi", false, false, true, false},
    };
    ASSERT_EQ(std::size(states), std::size(kPhases));
    for (const auto& s : states) {
        const PhaseRow row = RowOf(s.phase);
        SCOPED_TRACE(NameOf(s.phase));
        EXPECT_EQ(row.settings, s.settings);
        EXPECT_EQ(row.start, s.start);
        EXPECT_EQ(row.suspendResume, s.suspendResume);
        EXPECT_STREQ(row.suspendCaption, s.caption);
        EXPECT_EQ(row.step, s.step);
        EXPECT_EQ(row.clear, s.clear);
        EXPECT_EQ(row.quit, s.quit);
        EXPECT_EQ(row.move, s.move);
    }
}

// The commands each phase allows, stated command by command: C Convalida, V Via, S Sospendi or
// Riprendi, P Passo, R Ripristina, Q Esci, M a move of the cursor, < and > the event buttons.
TEST(PhaseTable, EveryPhaseAllowsExactlyItsCommands) {
    const struct {
        Phase phase;
        const char* allowed;
    } phases[] = {
        {Phase::NotValidated, "C....Q..."}, {Phase::Validated, ".V..RQ..."},  {Phase::Running, "..S......"},
        {Phase::Stepping, "..S......"},    {Phase::Suspending, "..SPR...."}, {Phase::Suspended, "..SPR.M<>"},
        {Phase::Finished, "....RQM<>"},    {Phase::Cleared, "C....Q..."},
    };
    const char letters[kCommandCount + 1] = "CVSPRQM<>";
    for (const auto& p : phases) {
        std::string got;
        for (int c = 0; c < kCommandCount; ++c) got += Allows(p.phase, static_cast<Command>(c), false) ? letters[c] : '.';
        EXPECT_EQ(got, p.allowed) << NameOf(p.phase);
    }
}

// A step shows the running buttons under "Riprendi"; a suspension not yet reached shows the
// suspended ones, but the trip cannot be moved until the run waits.
TEST(PhaseTable, TheMomentsBetweenStatesShowTheirNeighboursButtons) {
    const PhaseRow running = RowOf(Phase::Running), stepping = RowOf(Phase::Stepping);
    EXPECT_EQ(stepping.start, running.start);
    EXPECT_EQ(stepping.suspendResume, running.suspendResume);
    EXPECT_EQ(stepping.clear, running.clear);
    EXPECT_EQ(stepping.quit, running.quit);
    EXPECT_FALSE(stepping.step);
    EXPECT_STREQ(stepping.suspendCaption, "Riprendi");
    const PhaseRow suspended = RowOf(Phase::Suspended), suspending = RowOf(Phase::Suspending);
    EXPECT_EQ(suspending.suspendResume, suspended.suspendResume);
    EXPECT_EQ(suspending.clear, suspended.clear);
    EXPECT_EQ(suspending.step, suspended.step);
    EXPECT_STREQ(suspending.suspendCaption, suspended.suspendCaption);
    EXPECT_FALSE(suspending.move);
}

TEST(PhaseTable, WhileTheSpeedsAreEditedEveryCommandIsRefused) {
    for (const Phase p : kPhases) {
        for (int c = 0; c < kCommandCount; ++c) EXPECT_FALSE(Allows(p, static_cast<Command>(c), true)) << NameOf(p) << " " << c;
    }
}

class TripControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        trip.load();
        trip.setPace(0);  // as fast as it goes
        QObject::connect(&trip, &TripController::phaseChanged, [this](Phase p) { seen.push_back(p); });
    }

    // Two participants at 10 km/h on the default 10 km: about 2,400 passes.
    void validateTwoAtTen() {
        TripCase settings;
        settings.count = 2;
        settings.mode = SpeedMode::Fixed;
        settings.fixedSpeed = 10;
        trip.validate(settings);
    }

    TripController trip;
    std::vector<Phase> seen;
};

TEST_F(TripControllerTest, ACommandTheTableRefusesDoesNothing) {
    trip.start();
    trip.suspendResume();
    trip.step();
    trip.clear();
    trip.moveTo(0.1);
    EXPECT_TRUE(seen.empty()) << "the phase did not change";
    EXPECT_EQ(trip.phase(), Phase::NotValidated);
    EXPECT_TRUE(trip.events().empty()) << "no run was made";

    trip.toggleManualEdit();
    validateTwoAtTen();
    EXPECT_EQ(trip.phase(), Phase::NotValidated) << "no validation while the speeds are edited";
    EXPECT_EQ(trip.state().NumPart, 0);
    trip.toggleManualEdit();
    validateTwoAtTen();
    EXPECT_EQ(trip.phase(), Phase::Validated);
    EXPECT_EQ(trip.state().NumPart, 2);
}

// The guide and the experiments ask the controller for the case shown: the settings' snapshot
// while they are open, the case validated while they are locked (the snapshot is not asked then).
TEST_F(TripControllerTest, TheCaseShownIsTheSettingsWhileOpenAndTheValidatedOneWhileLocked) {
    TripCase settings;
    settings.mode = SpeedMode::Manual;
    settings.count = 4;
    settings.lengthKm = 10;
    settings.manualSpeeds = {30, 10, 20, 10};
    for (std::size_t k = 4; k < settings.manualSpeeds.size(); ++k) settings.manualSpeeds[k] = 10;
    int asked = 0;
    trip.readSettingsWith([&] {
        ++asked;
        return settings;
    });
    std::vector<std::pair<int, int>> exchanges;
    QObject::connect(&trip, &TripController::speedsExchanged, [&](int a, int b, double) { exchanges.push_back({a, b}); });

    ShownCase shown = trip.shownCase();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(shown.validated, nullptr);
    EXPECT_EQ(shown.settings.count, 4);
    EXPECT_EQ(shown.settings.manualSpeeds, settings.manualSpeeds);

    trip.validate(settings);
    const std::vector<std::pair<int, int>> expected = {{1, 2}, {2, 3}, {2, 4}, {3, 4}};
    EXPECT_EQ(exchanges, expected) << "each exchange of the sort is told as it is made";
    settings.mode = SpeedMode::Fixed;
    settings.count = 7;
    shown = trip.shownCase();
    EXPECT_EQ(asked, 1) << "the settings are not read while they are locked";
    ASSERT_NE(shown.validated, nullptr);
    EXPECT_EQ(shown.settings.mode, SpeedMode::Manual);
    EXPECT_EQ(shown.settings.count, 4);
    EXPECT_EQ(shown.settings.lengthKm, 10);
    const double sorted[] = {10, 10, 20, 30};
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(shown.validated->state.Vel[i], sorted[i - 1]) << "row " << i;

    trip.clear();
    shown = trip.shownCase();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(shown.validated, nullptr) << "a cleared plan is no longer the case";
    EXPECT_EQ(shown.settings.mode, SpeedMode::Fixed);
    EXPECT_EQ(shown.settings.count, 7);
}

// Sospendi during the run, Passo once it waits, Riprendi once the step has ended: every phase in
// its order, the trip movable exactly where it waits and once it has ended.
TEST_F(TripControllerTest, ARunGoesThroughEveryPhaseByItsCommands) {
    validateTwoAtTen();
    std::vector<bool> movableWhenWaiting;
    int waits = 0;
    QObject::connect(&trip, &TripController::phaseChanged, [&](Phase p) {
        if (p != Phase::Suspended) return;
        ++waits;
        QTimer::singleShot(0, [&, first = waits == 1] {
            movableWhenWaiting.push_back(trip.movable());
            first ? trip.step() : trip.suspendResume();
        });
    });
    bool movableWhileSuspending = true;
    QTimer::singleShot(0, [&] {
        trip.suspendResume();
        movableWhileSuspending = trip.movable();
    });
    trip.start();

    const std::vector<Phase> expected = {Phase::Validated,  Phase::Running,   Phase::Suspending,
                                         Phase::Suspended,  Phase::Stepping,  Phase::Suspending,
                                         Phase::Suspended,  Phase::Running,   Phase::Finished};
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(seen[k], expected[k]) << k << ": " << NameOf(seen[k]);
    EXPECT_FALSE(movableWhileSuspending) << "not before the pass in progress has ended";
    EXPECT_EQ(movableWhenWaiting, (std::vector<bool>{true, true}));
    EXPECT_EQ(trip.runsInProgress(), 0);
    EXPECT_TRUE(trip.state().Concluso);
    EXPECT_TRUE(trip.movable());

    // The step ended with the pass of the next event, which is in the log like every other.
    const std::vector<RunEvent>& log = trip.events();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front().kind, RunEvent::Kind::PickUp);
    EXPECT_EQ(log.front().hours, 0);
    EXPECT_EQ(log.back().kind, RunEvent::Kind::Arrival);
    EXPECT_EQ(log.back().hours, trip.reachedHours());

    trip.moveTo(0);
    EXPECT_EQ(trip.shownHours(), 0);
    EXPECT_TRUE(trip.can(Command::NextEvent));
    EXPECT_FALSE(trip.can(Command::PreviousEvent)) << "nothing before the start";
    trip.nextEvent();
    EXPECT_GT(trip.shownHours(), 0);

    trip.clear();
    EXPECT_EQ(trip.phase(), Phase::Cleared);
    EXPECT_FALSE(trip.movable());
    EXPECT_FALSE(trip.can(Command::Start)) << "a new run needs a new validation";
    EXPECT_TRUE(trip.can(Command::Validate));
}

// Every text a command writes reaches the views in one batch, each under its control's name.
TEST_F(TripControllerTest, AClearedDisplayIsOneBatchOfTheClearedTexts) {
    validateTwoAtTen();
    std::vector<ShownText> shown;
    QObject::connect(&trip, &TripController::textsShown,
                     [&](const std::vector<ShownText>& texts) { shown.insert(shown.end(), texts.begin(), texts.end()); });
    trip.clear();
    int impiegato = 0, legs = 0;
    for (const ShownText& t : shown) {
        if (t.place == TextPlace::Impiegato) ++impiegato;
        if (t.place == TextPlace::D0 || t.place == TextPlace::D1 || t.place == TextPlace::D2) {
            ++legs;
            EXPECT_EQ(t.text, kClearedLeg);
        }
        if (t.place == TextPlace::Arrivals) {
            EXPECT_EQ(t.text, kClearedArrivals);
        }
    }
    EXPECT_EQ(impiegato, kMaxParticipants);
    EXPECT_EQ(legs, 3 * kMaxParticipants);
}

// A finished trip moved to any moment shows the cells and texts its replay made from the start
// has there: the window keeps the run's own record, whether the run ran straight to its end or
// was suspended once on the way (the rest then run headless) and resumed.
TEST_F(TripControllerTest, AFinishedTripShowsAtEveryMomentWhatItsReplayFromTheStartHas) {
    for (const bool suspendOnce : {false, true}) {
        SCOPED_TRACE(suspendOnce ? "suspended once" : "straight to the end");
        TripController trip;
        trip.load();
        trip.setPace(0);
        TripCase settings;
        settings.count = 4;
        settings.lengthKm = 20;
        settings.mode = SpeedMode::Manual;
        settings.manualSpeeds = {5, 10, 15, 20};
        for (std::size_t k = 4; k < settings.manualSpeeds.size(); ++k) settings.manualSpeeds[k] = 10;
        trip.setPathLength(20);
        trip.validate(settings);
        const TripReplay reference = ReplayOfValidated(trip.state(), 20, trip.track());
        std::map<std::pair<TextPlace, int>, std::string> texts;
        QObject::connect(&trip, &TripController::textsShown, [&](const std::vector<ShownText>& shown) {
            for (const ShownText& t : shown) texts[{t.place, t.row}] = t.text;
        });
        int suspensions = 0;
        if (suspendOnce) {
            QObject::connect(&trip, &TripController::phaseChanged, [&](Phase p) {
                if (p != Phase::Suspended) return;
                ++suspensions;
                QTimer::singleShot(0, [&] { trip.suspendResume(); });
            });
            QTimer::singleShot(0, [&] { trip.suspendResume(); });
        }
        trip.start();
        ASSERT_EQ(trip.phase(), Phase::Finished);
        ASSERT_EQ(suspensions, suspendOnce ? 1 : 0);
        ASSERT_NE(trip.replay(), nullptr);
        ASSERT_EQ(trip.replay()->passes(), reference.passes());

        std::set<long> passes = {0, 1, reference.passes() / 2, reference.passes() - 1, reference.passes()};
        const auto& hours = reference.passHours();
        for (const RunEvent& e : reference.events()) {
            const long p = std::lower_bound(hours.begin(), hours.end(), e.hours) - hours.begin() + 1;
            passes.insert(std::clamp(p - 1, 0L, reference.passes()));
            passes.insert(std::clamp(p, 0L, reference.passes()));
        }
        for (const long pass : passes) {
            SCOPED_TRACE("after pass " + std::to_string(pass));
            trip.moveTo(reference.hoursAfter(pass));
            const TripMoment expected = reference.afterPass(pass);
            EXPECT_EQ(trip.shownHours(), reference.hoursAfter(pass));
            EXPECT_EQ((texts[{TextPlace::Elapsed, 0}]), expected.texts.elapsed);
            EXPECT_EQ((texts[{TextPlace::Arrivals, 0}]), expected.texts.arrivals);
            for (int i = 1; i <= 4; ++i) EXPECT_EQ((texts[{TextPlace::Impiegato, i}]), expected.texts.impiegato[i]) << i;
            int differ = 0, first = 0;
            for (int index = 1; index <= kTrackCells; ++index) {
                if (trip.track().colour(index) == expected.track->colour(index)) continue;
                if (differ++ == 0) first = index;
            }
            EXPECT_EQ(differ, 0) << "cells unlike the replay's, the first row " << Track::RowOf(first) << " column "
                                 << Track::ColumnOf(first) << ": " << trip.track().colour(first) << " against "
                                 << expected.track->colour(first);
        }
    }
}

}  // namespace
}  // namespace carovana::testing
