// SPDX-License-Identifier: GPL-3.0-or-later
// The page's trip: the run made at Via and shown at the pace, frame by frame, with the desktop's
// phases, texts and moves; what it shows at the end is what the desktop's run shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "simulation/case_validation.h"
#include "simulation/cleared_texts.h"
#include "simulation/leg_text.h"
#include "simulation/simula.h"
#include "simulation/tempo_str.h"
#include "tests/simulation/fake_display.h"
#include "tests/support/trip_cases.h"
#include "web/engine/page_trip.h"

namespace carovana::web {
namespace {

using testing::FixedCase;
using testing::ManualCase;

// A page validated with the case and started at wall time 0 at "20 s".
struct Started {
    explicit Started(const TripCase& trip, std::uint64_t seed = 0) {
        page.setPathLength(trip.lengthKm);
        page.validate(trip, seed);
        page.start(0);
    }
    double hours() const { return page.moment().hours; }
    double tp() const { return page.plan()->plan.predicted; }
    PageTrip page{'.'};
};

// The desktop's own run of the same case, to the end.
struct DesktopRun {
    explicit DesktopRun(const TripCase& trip, std::uint64_t seed = 0) : display(trip.lengthKm) {
        RandomSource random(seed);
        SetLoadDefaults(state);
        ValidateCase(trip, state, [&random] { return random.next(); });
        ColourRowsBySpeed(state);
        track.BuildTrack();
        PaintStartMarkers(state, track);
        work = Simula(state, track, display);
    }
    RunState state;
    Track track;
    testing::FakeDisplay display;
    WorkingState work;
};

void RunToTheEnd(PageTrip& page) {
    for (double now = 0; now < 1000 && page.phase() != Phase::Finished; now += 0.016) page.frame(now);
}

TEST(PageTrip, AtTheEndItShowsWhatTheDesktopsRunShows) {
    std::vector<std::pair<TripCase, std::uint64_t>> cases = {
        {FixedCase(32, 10, 10), 0}, {FixedCase(32, 1, 10), 0}, {ManualCase({5, 10, 15, 20, 40}, 20), 0}};
    for (std::uint64_t seed : {1u, 7u, 99u}) {
        TripCase random;
        random.mode = SpeedMode::Random;
        random.count = 8 + static_cast<int>(seed % 20);
        random.randomMax = 40;
        random.lengthKm = 13;
        cases.push_back({random, seed});
    }
    for (const auto& [trip, seed] : cases) {
        SCOPED_TRACE(::testing::Message() << trip.count << " participants on " << trip.lengthKm << " km, seed " << seed);
        Started started(trip, seed);
        PageTrip& page = started.page;
        RunToTheEnd(page);
        ASSERT_EQ(page.phase(), Phase::Finished);
        const DesktopRun desktop(trip, seed);
        EXPECT_EQ(page.moment().hours, desktop.work.Trascorso);
        EXPECT_EQ(page.reachedPass(), desktop.work.passes);
        const PageTexts& t = page.texts();
        EXPECT_EQ(t.predicted, desktop.display.predicted);
        EXPECT_EQ(t.run.elapsed, desktop.display.elapsed);
        EXPECT_EQ(t.run.arrivals, desktop.display.arrivals);
        for (int i = 1; i <= trip.count; ++i) {
            const auto k = static_cast<std::size_t>(i);
            EXPECT_EQ(t.run.impiegato[k], desktop.display.Impiegato[k]) << "row " << i;
            for (std::size_t leg = 0; leg < 3; ++leg) EXPECT_EQ(t.legs[k][leg], LegText(desktop.display.legs[k][leg], '.'));
            EXPECT_EQ(t.rowColour[k], desktop.display.textColour[k]) << "row " << i;
        }
        for (int index = 1; index <= kTrackCells; ++index) {
            ASSERT_EQ(page.track().colour(index), desktop.track.colour(index)) << "cell " << index;
        }
    }
}

// "20 s": the whole predicted trip plays in 20 seconds of wall time; a suspension is left out.
TEST(PageTrip, ItPlaysAtThePaceAndLeavesOutTheTimeSuspended) {
    Started started(FixedCase(32, 10, 10));
    PageTrip& page = started.page;
    const TripReplay& replay = *page.replay();
    EXPECT_EQ(page.shownPass(), 0);
    page.frame(5);
    // A quarter of the time: the last pass ending by a quarter of Tp, and not the one after it.
    const double quarter = started.tp() / 4;
    EXPECT_LE(started.hours(), quarter);
    EXPECT_GT(replay.hoursAfter(page.shownPass() + 1), quarter);
    page.suspendResume(5);
    EXPECT_EQ(page.phase(), Phase::Suspended);
    EXPECT_FALSE(page.frame(50));
    page.suspendResume(105);  // a hundred seconds suspended
    EXPECT_EQ(page.phase(), Phase::Running);
    page.frame(110);
    const double half = started.tp() / 2;
    EXPECT_LE(started.hours(), half);
    EXPECT_GT(replay.hoursAfter(page.shownPass() + 1), half);
    // A slower pace from here: the other half in 120 seconds rather than 10.
    page.setPace(5, 110);
    page.frame(120);
    EXPECT_LT(started.hours(), started.tp() * 0.6);
    page.frame(230.01);
    EXPECT_EQ(page.phase(), Phase::Finished);
}

// At "Massima velocità" a frame that comes long after the one before (a tab left in the
// background) shows the end, however many passes that is.
TEST(PageTrip, AtFullSpeedAFrameLongAfterTheLastEndsTheTrip) {
    for (const double later : {3000.0, 1e15}) {
        Started started(FixedCase(32, 1, 10));
        PageTrip& page = started.page;
        page.setPace(0, 0);
        page.frame(later);
        EXPECT_EQ(page.phase(), Phase::Finished) << later << " s later";
        EXPECT_EQ(page.shownPass(), page.replay()->passes());
    }
}

// A case the window's controls cannot give, but a script can, is refused: nothing is validated.
// Before, one participant ran into the palette's bounds.
TEST(PageTrip, ACaseOutsideTheLimitsIsNotValidated) {
    TripCase noSpeed = FixedCase(8, 0, 10);
    TripCase tooFast = FixedCase(8, 100, 10);
    TripCase randomZero = FixedCase(8, 10, 10);
    randomZero.mode = SpeedMode::Random;
    randomZero.randomMax = 0;
    const struct {
        const char* what;
        TripCase trip;
        int length;
    } cases[] = {
        {"one participant", FixedCase(1, 10, 10), 10},
        {"33 participants", FixedCase(33, 10, 10), 10},
        {"no path", FixedCase(8, 10, 0), 0},
        {"51 km", FixedCase(8, 10, 51), 51},
        {"fixed at 0", noSpeed, 10},
        {"fixed at 100", tooFast, 10},
        {"random up to 0", randomZero, 10},
        {"a manual speed of 100", ManualCase({5, 100, 20}, 10), 10},
        {"a manual speed below 0", ManualCase({5, -3, 20}, 10), 10},
    };
    for (const auto& c : cases) {
        PageTrip page{'.'};
        page.setPathLength(c.length);
        page.validate(c.trip, 0);
        EXPECT_EQ(page.phase(), Phase::NotValidated) << c.what;
    }
    PageTrip page{'.'};
    page.validate(ManualCase({5, 0, 20}, 10), 0);  // 0: the row keeps its default
    EXPECT_EQ(page.phase(), Phase::Validated);
}

TEST(PageTrip, ThePhaseTableDecidesEveryCommand) {
    PageTrip page('.');
    page.start(0);
    EXPECT_EQ(page.phase(), Phase::NotValidated) << "Via before Convalida";
    EXPECT_FALSE(page.can(Command::Start));
    page.toggleManualEdit();
    page.validate(FixedCase(4, 10, 10), 0);
    EXPECT_EQ(page.phase(), Phase::NotValidated) << "Convalida while the rows' speeds are edited";
    page.toggleManualEdit();
    page.validate(FixedCase(4, 10, 10), 0);
    EXPECT_EQ(page.phase(), Phase::Validated);
    page.step(0);
    page.moveTo(0.1, 0);
    EXPECT_EQ(page.phase(), Phase::Validated);
    page.start(0);
    EXPECT_EQ(page.phase(), Phase::Running);
    EXPECT_STREQ(RowOf(page.phase()).suspendCaption, "Sospendi");
    page.clear();
    page.validate(FixedCase(4, 10, 10), 0);
    EXPECT_EQ(page.phase(), Phase::Running) << "Ripristina and Convalida during a run";
    EXPECT_FALSE(page.can(Command::Move));
    page.suspendResume(1);
    EXPECT_EQ(page.phase(), Phase::Suspended);
    EXPECT_STREQ(RowOf(page.phase()).suspendCaption, "Riprendi");
    EXPECT_TRUE(page.can(Command::Move));
    page.clear();
    EXPECT_EQ(page.phase(), Phase::Cleared);
    EXPECT_FALSE(page.can(Command::Start));
    EXPECT_FALSE(page.moment().movable);
    page.suspendResume(2);
    EXPECT_EQ(page.phase(), Phase::Cleared);
}

// Passo goes on to the next pass in which somebody is picked up, dropped off or arrives, at the
// pace, and waits there; the event buttons go from stop to stop within what the run has reached.
TEST(PageTrip, PassoAndTheEventButtonsStopAtTheTripsEvents) {
    Started started(ManualCase({5, 10, 15, 20, 40}, 20));
    PageTrip& page = started.page;
    const TripReplay& replay = *page.replay();
    page.frame(0.5);
    page.suspendResume(0.5);
    const long before = page.shownPass();
    const auto nextEvent = std::find_if(replay.events().begin(), replay.events().end(),
                                        [&](const RunEvent& e) { return e.hours > started.hours(); });
    ASSERT_NE(nextEvent, replay.events().end());
    page.step(10);
    EXPECT_EQ(page.phase(), Phase::Stepping);
    // Within the first frames the step has not got there yet: it plays at the pace.
    page.frame(10.016);
    EXPECT_LT(started.hours(), nextEvent->hours);
    for (double now = 10.032; page.phase() == Phase::Stepping && now < 60; now += 0.016) page.frame(now);
    EXPECT_EQ(page.phase(), Phase::Suspended);
    EXPECT_EQ(started.hours(), nextEvent->hours);
    EXPECT_GT(page.shownPass(), before);
    EXPECT_EQ(page.reachedPass(), page.shownPass());

    // Back to the event before, and no further ahead than the run has reached.
    const double reached = started.hours();
    ASSERT_TRUE(page.can(Command::PreviousEvent));
    page.previousEvent(20);
    EXPECT_EQ(started.hours(), *replay.eventBefore(reached));
    EXPECT_TRUE(page.can(Command::NextEvent));
    page.nextEvent(21);
    EXPECT_EQ(started.hours(), reached);
    EXPECT_FALSE(page.can(Command::NextEvent));
    page.moveTo(reached * 10, 22);
    EXPECT_EQ(started.hours(), reached);
    page.moveTo(reached / 2, 23);
    EXPECT_EQ(page.reachedPass(), replay.momentAt(reached).pass);

    // Resumed from the moment moved to, the run goes on from there to the desktop's end.
    page.suspendResume(24);
    RunToTheEnd(page);
    const DesktopRun desktop(ManualCase({5, 10, 15, 20, 40}, 20));
    EXPECT_EQ(page.texts().run.elapsed, desktop.display.elapsed);
    EXPECT_EQ(page.moment().hours, desktop.work.Trascorso);
    // Finished: the whole trip can be walked, back to its first stop and forward to its end.
    EXPECT_TRUE(page.can(Command::PreviousEvent));
    EXPECT_FALSE(page.can(Command::NextEvent));
    page.moveTo(0, 100);
    EXPECT_EQ(page.shownPass(), 0);
    EXPECT_TRUE(page.can(Command::NextEvent));
    EXPECT_EQ(page.phase(), Phase::Finished);
}

TEST(PageTrip, RipristinaClearsTheDisplayForTheNextTry) {
    Started started(FixedCase(6, 12, 7));
    PageTrip& page = started.page;
    RunToTheEnd(page);
    page.clear();
    const PageTexts& t = page.texts();
    EXPECT_EQ(t.predicted, kClearedTime);
    EXPECT_EQ(t.run.elapsed, kClearedTime);
    EXPECT_EQ(t.run.arrivals, kClearedArrivals);
    for (int i = 1; i <= kMaxParticipants; ++i) {
        const auto k = static_cast<std::size_t>(i);
        EXPECT_EQ(t.run.impiegato[k], kClearedTime);
        EXPECT_EQ(t.legs[k][1], kClearedLeg);
        EXPECT_EQ(t.rowColour[k], kBlack);
        // The row: its start marker in the row's colour, the rest black.
        EXPECT_EQ(page.track().colourAt(i, 0), page.state().Colore[k]);
        EXPECT_EQ(page.track().colourAt(i, 500), kBlack);
    }
    EXPECT_EQ(page.plan(), nullptr);
    EXPECT_TRUE(page.can(Command::Validate));
}

}  // namespace
}  // namespace carovana::web
