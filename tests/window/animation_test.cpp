// The pace of the animation and the step to the next event, through the real widgets.
#include <QComboBox>
#include <QElapsedTimer>

#include "tests/window/handlers_fixture.h"
#include "window/animation.h"

namespace carovana::testing {
namespace {

// What a finished run leaves on the screen, to compare runs at different paces.
struct Outcome {
    std::vector<std::string> texts;
    std::vector<Colour> cells;
    bool operator==(const Outcome&) const = default;
};

class AnimationTest : public HandlersTest {
protected:
    Outcome outcome() {
        Outcome o;
        o.texts = {text(window.Tempo(0)), text(window.Tempo(1)), text(window.Giunti())};
        for (int i = 1; i <= kMaxParticipants; ++i) {
            for (QLabel* label : {window.Impiegato(i), window.d0(i), window.d1(i), window.d2(i)}) o.texts.push_back(text(label));
        }
        for (int index = 1; index <= kTrackCells; ++index) o.cells.push_back(window.track().colour(index));
        return o;
    }
    void choose(const char* entry) { window.Durata()->setCurrentIndex(window.Durata()->findText(entry)); }
};

TEST_F(AnimationTest, TheFrameOffersTheDurationsWithTwentySecondsChosen) {
    Carovana fresh;
    QStringList entries;
    for (int k = 0; k < fresh.Durata()->count(); ++k) entries << fresh.Durata()->itemText(k);
    EXPECT_EQ(entries, (QStringList{QString::fromUtf8("Massima velocità"), "5 s", "10 s", "20 s", "60 s", "120 s"}));
    EXPECT_EQ(fresh.Durata()->currentText(), "20 s");
    EXPECT_EQ(fresh.Animazione()->geometry(), QRect(24, 588, 361, 45));
    EXPECT_EQ(fresh.Animazione()->title(), "Animazione");
    EXPECT_FALSE(fresh.Passo()->isEnabled());
    EXPECT_TRUE(QRect(0, 0, 1224, 637).contains(fresh.Animazione()->geometry()));
}

TEST_F(AnimationTest, PassoStopsAtTheNextPickUpDropOffOrArrival) {
    chooseTwoWalkers();
    EXPECT_FALSE(window.Passo()->isEnabled()) << "not validated";
    click(window.ManValida());
    EXPECT_FALSE(window.Passo()->isEnabled()) << "validated";
    int steps = 0;
    std::string afterFirstStep;
    Colour row2AtDropOff = kBlack, row1BeforeDropOff = kBlack;
    std::function<void()> watch;
    later([&] {
        EXPECT_FALSE(window.Passo()->isEnabled()) << "running";
        click(window.Ferma());
        later([&] {
            ASSERT_TRUE(inState(Phase::Suspended));
            EXPECT_TRUE(window.Passo()->isEnabled()) << "suspended";
            click(window.Passo());
            EXPECT_FALSE(window.Passo()->isEnabled()) << "while stepping";
            EXPECT_FALSE(window.Ripristina()->isEnabled()) << "while stepping";
            EXPECT_EQ(window.Ferma()->text(), "Riprendi");
            // The next event loop turns come from the wait that follows the step.
            watch = [&] {
                if (window.state().Pausa != kSuspended || !window.Passo()->isEnabled()) {
                    later(watch);
                    return;
                }
                ++steps;
                EXPECT_TRUE(inState(Phase::Suspended)) << "suspended again after the step";
                afterFirstStep = text(window.Tempo(0));
                row2AtDropOff = window.track().colourAt(2, 846);
                row1BeforeDropOff = window.track().colourAt(1, 845);
                click(window.Ferma());  // Riprendi: on to the end
            };
            later(watch);
        });
    });
    click(window.Via());
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(afterFirstStep, "0h05m05s") << "participant 1 dropped off at 8.462 km";
    EXPECT_EQ(row2AtDropOff, kGreen) << "the motorbike drawn on row 2 at column 846";
    EXPECT_EQ(row1BeforeDropOff, kYellow);
    EXPECT_TRUE(inState(Phase::Finished));
    EXPECT_FALSE(window.Passo()->isEnabled()) << "finished";
    EXPECT_EQ(text(window.Tempo(0)), "0h14m18s");
}

TEST_F(AnimationTest, APacedRunEndsWithTheSameFiguresNoSoonerThanItsDuration) {
    chooseTwoWalkers();
    click(window.ManValida());
    click(window.Via());
    const Outcome fastest = outcome();
    click(window.Ripristina());

    choose("5 s");
    click(window.ManValida());
    QElapsedTimer clock;
    clock.start();
    click(window.Via());
    const double seconds = clock.nsecsElapsed() * 1e-9;
    EXPECT_TRUE(outcome() == fastest) << "a paced run ends as the fastest one";
    // The elapsed time overshoots the prediction by a fraction of a second of simulated time, but
    // a pass due within the refresh the run woke for runs at once: the last may come a frame early.
    EXPECT_GE(seconds, 5 - Animation::kFrameSeconds) << "the whole predicted trip plays in about 5 s";
}

TEST_F(AnimationTest, AChangeOfPaceDuringTheRunTakesEffectAtOnce) {
    chooseTwoWalkers();
    choose("120 s");
    click(window.ManValida());
    later([&] { choose("Massima velocità"); });
    QElapsedTimer clock;
    clock.start();
    QTimer guard;  // a change that did not apply would leave two minutes to wait
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &window, [&] { ADD_FAILURE() << "still running after 30 s"; choose("Massima velocità"); });
    guard.start(30'000);
    click(window.Via());
    EXPECT_TRUE(inState(Phase::Finished));
    EXPECT_EQ(text(window.Tempo(0)), "0h14m18s");
}

TEST_F(AnimationTest, RiprendiDuringAStepLetsTheRunGoOn) {
    chooseTwoWalkers();
    choose("120 s");  // a step that takes a while
    click(window.ManValida());
    later([&] {
        click(window.Ferma());
        later([&] {
            click(window.Passo());
            click(window.Ferma());
            EXPECT_TRUE(inState(Phase::Running)) << "Riprendi ends the step";
            choose("Massima velocità");
        });
    });
    click(window.Via());
    EXPECT_TRUE(inState(Phase::Finished));
    EXPECT_EQ(text(window.Tempo(0)), "0h14m18s");
}

}  // namespace
}  // namespace carovana::testing
