// SPDX-License-Identifier: GPL-3.0-or-later
// The pace of the animation and the step to the next event, through the real widgets.
#include <QComboBox>
#include <QElapsedTimer>

#include "tests/support/worked_trips.h"
#include "tests/window/handlers_fixture.h"
#include "tests/window/window_shown.h"
#include "window/trip/run_pace.h"

namespace carovana::testing {
namespace {

// What a finished run leaves on the screen, to compare runs at different paces.
using Outcome = WindowShown;

class AnimationTest : public HandlersTest {
protected:
    Outcome outcome() { return ShownBy(window); }
    void choose(const char* entry) { window.controls().Durata->setCurrentIndex(window.controls().Durata->findText(entry)); }
};

TEST_F(AnimationTest, TheFrameOffersTheDurationsWithTwentySecondsChosen) {
    Carovana fresh;
    QStringList entries;
    for (int k = 0; k < fresh.controls().Durata->count(); ++k) entries << fresh.controls().Durata->itemText(k);
    EXPECT_EQ(entries, (QStringList{QString::fromUtf8("Massima velocità"), "5 s", "10 s", "20 s", "60 s", "120 s"}));
    EXPECT_EQ(fresh.controls().Durata->currentText(), "20 s");
    EXPECT_EQ(fresh.controls().Animazione->geometry(), QRect(24, 588, 361, 45));
    EXPECT_EQ(fresh.controls().Animazione->title(), "Animazione");
    EXPECT_FALSE(fresh.controls().Passo->isEnabled());
    EXPECT_TRUE(QRect(0, 0, 1224, 637).contains(fresh.controls().Animazione->geometry()));
}

TEST_F(AnimationTest, PassoStopsAtTheNextPickUpDropOffOrArrival) {
    chooseTwoWalkers();
    EXPECT_FALSE(window.controls().Passo->isEnabled()) << "not validated";
    click(window.controls().ManValida);
    EXPECT_FALSE(window.controls().Passo->isEnabled()) << "validated";
    int steps = 0;
    std::string afterFirstStep;
    Colour row2AtDropOff = kBlack, row1BeforeDropOff = kBlack;
    std::function<void()> watch;
    later([&] {
        EXPECT_FALSE(window.controls().Passo->isEnabled()) << "running";
        click(window.controls().Ferma);
        later([&] {
            ASSERT_TRUE(inState(Phase::Suspended));
            EXPECT_TRUE(window.controls().Passo->isEnabled()) << "suspended";
            click(window.controls().Passo);
            EXPECT_FALSE(window.controls().Passo->isEnabled()) << "while stepping";
            EXPECT_FALSE(window.controls().Ripristina->isEnabled()) << "while stepping";
            EXPECT_EQ(window.controls().Ferma->text(), "Riprendi");
            // The next event loop turns come from the wait that follows the step.
            watch = [&] {
                if (window.trip().state().Pausa != kSuspended || !window.controls().Passo->isEnabled()) {
                    later(watch);
                    return;
                }
                ++steps;
                EXPECT_TRUE(inState(Phase::Suspended)) << "suspended again after the step";
                afterFirstStep = text(window.controls().Tempo[0]);
                row2AtDropOff = window.trip().track().colourAt(2, 846);
                row1BeforeDropOff = window.trip().track().colourAt(1, 845);
                click(window.controls().Ferma);  // Riprendi: on to the end
            };
            later(watch);
        });
    });
    click(window.controls().Via);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(afterFirstStep, TwoAtTen().times[0]) << "participant 1 dropped off at 8.462 km";
    EXPECT_EQ(row2AtDropOff, kGreen) << "the motorbike drawn on row 2 at column 846";
    EXPECT_EQ(row1BeforeDropOff, kYellow);
    EXPECT_TRUE(inState(Phase::Finished));
    EXPECT_FALSE(window.controls().Passo->isEnabled()) << "finished";
    EXPECT_EQ(text(window.controls().Tempo[0]), TwoAtTen().elapsed);
}

TEST_F(AnimationTest, APacedRunEndsWithTheSameFiguresNoSoonerThanItsDuration) {
    chooseTwoWalkers();
    click(window.controls().ManValida);
    click(window.controls().Via);
    const Outcome fastest = outcome();
    click(window.controls().Ripristina);

    choose("5 s");
    click(window.controls().ManValida);
    QElapsedTimer clock;
    clock.start();
    click(window.controls().Via);
    const double seconds = clock.nsecsElapsed() * 1e-9;
    EXPECT_TRUE(outcome() == fastest) << "a paced run ends as the fastest one; differs in" << Difference(outcome(), fastest);
    // The elapsed time overshoots the prediction by a fraction of a second of simulated time, but
    // a pass due within the refresh the run woke for runs at once: the last may come a frame early.
    EXPECT_GE(seconds, 5 - RunPace::kFrameSeconds) << "the whole predicted trip plays in about 5 s";
}

// Suspended for 2 s, a paced run of 5 s leaves the pause out of its schedule: it ends no sooner
// than 5 + 2 s after its start; the last pass may come a frame early, and the suspension begin one late.
TEST_F(AnimationTest, AResumedPacedRunLeavesItsSuspensionOut) {
    chooseTwoWalkers();
    choose("5 s");
    click(window.controls().ManValida);
    QElapsedTimer clock, pause;
    double suspendedFor = -1;
    QTimer::singleShot(1000, Qt::PreciseTimer, &window, [&] {
        click(window.controls().Ferma);
        pause.start();
        QTimer::singleShot(2000, Qt::PreciseTimer, &window, [&] {
            EXPECT_TRUE(inState(Phase::Suspended));
            suspendedFor = pause.nsecsElapsed() * 1e-9;
            click(window.controls().Ferma);  // Riprendi
        });
    });
    clock.start();
    click(window.controls().Via);
    const double seconds = clock.nsecsElapsed() * 1e-9;
    ASSERT_GE(suspendedFor, 2.0) << "the run was resumed before its 2 s of suspension";
    EXPECT_GE(seconds, 5 + 2 - 2 * RunPace::kFrameSeconds) << "the 2 s suspended count in the run's 5 s";
    EXPECT_TRUE(inState(Phase::Finished));
    EXPECT_EQ(text(window.controls().Tempo[0]), TwoAtTen().elapsed);
}

// Every entry of Durata, as the list shows it, is the pace a run started under it plays at:
// "Massima velocità" as fast as it goes (0), "N s" the whole predicted trip in N seconds.
TEST_F(AnimationTest, EachDurataEntryIsThePaceItsRunPlaysAt) {
    chooseTwoWalkers();
    QComboBox* durata = window.controls().Durata;
    ASSERT_EQ(durata->count(), 6);
    for (int k = 0; k < durata->count(); ++k) {
        const QString entry = durata->itemText(k);
        SCOPED_TRACE(entry.toStdString());
        double shown = 0;
        if (entry != QString::fromUtf8("Massima velocità")) {
            ASSERT_TRUE(entry.endsWith(" s"));
            bool number = false;
            shown = entry.chopped(2).toInt(&number);
            ASSERT_TRUE(number);
        }
        durata->setCurrentIndex(k);
        click(window.controls().ManValida);
        double used = -2;
        later([&] {
            used = window.trip().runPaceSeconds();
            durata->setCurrentIndex(0);  // on to the end at once
        });
        click(window.controls().Via);
        EXPECT_EQ(used, shown);
        EXPECT_TRUE(inState(Phase::Finished));
        EXPECT_EQ(window.trip().runPaceSeconds(), -1) << "no run in progress once it has ended";
        click(window.controls().Ripristina);
    }
}

TEST_F(AnimationTest, AChangeOfPaceDuringTheRunTakesEffectAtOnce) {
    chooseTwoWalkers();
    choose("120 s");
    click(window.controls().ManValida);
    later([&] { choose("Massima velocità"); });
    QElapsedTimer clock;
    clock.start();
    QTimer guard;  // a change that did not apply would leave two minutes to wait
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &window, [&] { ADD_FAILURE() << "still running after 30 s"; choose("Massima velocità"); });
    guard.start(30'000);
    click(window.controls().Via);
    EXPECT_TRUE(inState(Phase::Finished));
    EXPECT_EQ(text(window.controls().Tempo[0]), TwoAtTen().elapsed);
}

TEST_F(AnimationTest, RiprendiDuringAStepLetsTheRunGoOn) {
    chooseTwoWalkers();
    choose("120 s");  // a step that takes a while
    click(window.controls().ManValida);
    later([&] {
        click(window.controls().Ferma);
        later([&] {
            click(window.controls().Passo);
            click(window.controls().Ferma);
            EXPECT_TRUE(inState(Phase::Running)) << "Riprendi ends the step";
            choose("Massima velocità");
        });
    });
    click(window.controls().Via);
    EXPECT_TRUE(inState(Phase::Finished));
    EXPECT_EQ(text(window.controls().Tempo[0]), TwoAtTen().elapsed);
}

}  // namespace
}  // namespace carovana::testing
