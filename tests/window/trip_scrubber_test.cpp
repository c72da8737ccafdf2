// SPDX-License-Identifier: GPL-3.0-or-later
// Moving through a trip from the diagram window, through the real widgets: what the main window
// shows at a moment is what the run showed there; a run set back goes on to the same end; the
// moves are usable only where the trip can be moved.
#include <QComboBox>
#include <QElapsedTimer>
#include <QSlider>

#include "diagram/diagram_texts.h"
#include "simulation/tempo_str.h"
#include "simulation/trip_replay.h"
#include "tests/support/worked_trips.h"
#include "tests/support/replay_of_validated.h"
#include "tests/window/handlers_fixture.h"
#include "tests/window/window_shown.h"
#include "window/trip/run_pace.h"
#include "window/diagram/diagram_window.h"
#include "window/diagram/diagram_view.h"
#include "window/main/track_view.h"
#include "window/trip/trip_controller.h"

namespace carovana::testing {
namespace {

using Shown = WindowShown;

class TripScrubberTest : public HandlersTest {
protected:
    void SetUp() override {
        HandlersTest::SetUp();
        click(window.controls().Diagramma);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&diagram()));
    }

    DiagramWindow& diagram() { return *window.diagram(); }
    TripController& trip() { return window.trip(); }
    QSlider* cursor() { return diagram().controls().Cursore; }
    Shown shown() { return ShownBy(window); }

    // Calls fn once the trip can be moved: a suspended run waits for the user only once its pass
    // has ended, which may be some pumps after the click.
    void whenMovable(std::function<void()> fn) {
        auto* timer = new QTimer(&window);
        timer->setInterval(1);
        QObject::connect(timer, &QTimer::timeout, &window, [this, timer, fn = std::move(fn)] {
            if (!trip().movable()) return;
            timer->stop();
            timer->deleteLater();
            fn();
        });
        timer->start();
    }

    // cursor, previous and next: which of the three moves are usable.
    std::string moves() {
        std::string m;
        for (QWidget* control : {static_cast<QWidget*>(cursor()), static_cast<QWidget*>(diagram().controls().EventoPrecedente),
                                 static_cast<QWidget*>(diagram().controls().EventoSuccessivo)}) {
            m += control->isEnabled() ? '1' : '0';
        }
        return m;
    }

    const RunEvent& lastEventShown() { return diagram().controls().view->run().events.back(); }
};

// A user runs the default case, suspends it after the second pick-up, goes back one event,
// resumes and lets it end, then drags the cursor to the middle of the trip and back to the end.
TEST_F(TripScrubberTest, BackOneEventFromTheSecondPickUpThenOnToTheEndAndThroughTheTrip) {
    click(window.controls().ManValida);  // 32 at 10 km/h on 10 km
    const RunState validated = window.trip().state();
    const Track start = window.trip().track();
    Shown atDropOff, atPickUp, back;
    later([&] {
        click(window.controls().Ferma);
        whenMovable([&] {
            click(window.controls().Passo);  // to participant 1's drop-off
            whenMovable([&] {
                atDropOff = shown();
                EXPECT_EQ(lastEventShown().kind, RunEvent::Kind::Turn);
                click(window.controls().Passo);  // to participant 2's pick-up
                whenMovable([&] {
                    atPickUp = shown();
                    EXPECT_EQ(lastEventShown().kind, RunEvent::Kind::PickUp);
                    EXPECT_EQ(lastEventShown().participant, 2);
                    EXPECT_EQ(moves(), "110") << "suspended where the run has got to: nothing further yet";
                    click(diagram().controls().EventoPrecedente);
                    back = shown();
                    EXPECT_EQ(lastEventShown().kind, RunEvent::Kind::Turn) << "the diagram's lines end at the drop-off";
                    EXPECT_EQ(moves(), "111");
                    EXPECT_TRUE(inState(Phase::Suspended));
                    click(window.controls().Ferma);
                });
            });
        });
    });
    click(window.controls().Via);
    ASSERT_TRUE(inState(Phase::Finished));
    EXPECT_NE(atPickUp.cells, atDropOff.cells);
    EXPECT_TRUE(back == atDropOff) << "differs in" << Difference(back, atDropOff);
    const Shown end = shown();

    // Through the finished trip: the middle as the trip had it, then the end again.
    const TripReplay reference = ReplayOfValidated(validated, 10, start);
    EXPECT_EQ(moves(), "110");
    cursor()->setValue(DiagramWindow::kCursorSteps / 2);
    const TripMoment middle = reference.momentAt(reference.endHours() / 2);
    const Shown inTheMiddle = shown();
    EXPECT_EQ(inTheMiddle.elapsed, middle.texts.elapsed);
    EXPECT_EQ(inTheMiddle.arrivals, middle.texts.arrivals);
    for (int i = 1; i <= kMaxParticipants; ++i) {
        EXPECT_EQ(inTheMiddle.impiegato[static_cast<std::size_t>(i - 1)], middle.texts.impiegato[i]) << "Impiegato(" << i << ")";
    }
    for (int index = 1; index <= kTrackCells; ++index) {
        ASSERT_EQ(inTheMiddle.cells[static_cast<std::size_t>(index - 1)], middle.track->colour(index)) << "cell " << index;
    }
    EXPECT_EQ(diagram().controls().view->run().hours, reference.hoursAfter(middle.pass));
    EXPECT_EQ(moves(), "111");
    cursor()->setValue(DiagramWindow::kCursorSteps);
    EXPECT_TRUE(shown() == end) << "back at the end, differs in" << Difference(shown(), end);
    EXPECT_EQ(diagram().controls().view->run().events.size(), reference.events().size());
    EXPECT_TRUE(inState(Phase::Finished));

    // The same case undisturbed ends with the same picture and figures.
    click(window.controls().Ripristina);
    click(window.controls().ManValida);
    click(window.controls().Via);
    EXPECT_TRUE(shown() == end) << "the undisturbed run differs in" << Difference(shown(), end);
}

// A remote walks a finished trip both ways: Page Up back to the start, Page Down forward to the
// end, one time text per press. At each stop the main window shows the replay's last pass of that
// moment, and the diagram's row names every event of it.
TEST_F(TripScrubberTest, PageUpAndPageDownWalkAFinishedTripOneMomentAPress) {
    click(window.controls().ManValida);  // 32 at 10 km/h on 10 km
    const TripReplay reference = ReplayOfValidated(window.trip().state(), 10, window.trip().track());
    click(window.controls().Via);
    ASSERT_TRUE(inState(Phase::Finished));
    std::vector<std::string> texts;  // every event's time text, once each, in order
    for (const RunEvent& e : reference.events()) {
        if (e.kind != RunEvent::Kind::Turn && (texts.empty() || texts.back() != TempoStr(e.hours))) texts.push_back(TempoStr(e.hours));
    }
    auto walk = [&](int key) {
        std::vector<std::string> seen{text(window.controls().Tempo[0])};
        for (std::size_t press = 0; press <= texts.size(); ++press) {
            const double before = trip().shownHours();
            Press(&window, key);
            if (trip().shownHours() == before) break;
            seen.push_back(text(window.controls().Tempo[0]));
        }
        return seen;
    };
    const std::string wholeEnd = "Momento mostrato: 0h51m52s di 0h51m52s — 0h51m52s: arrivo dei partecipanti 1-32, "
                                 "discesa dalla moto del partecipante 32";
    EXPECT_EQ(diagram().controls().MomentoMostrato->text().toStdString(), wholeEnd);
    std::vector<std::string> back = walk(Qt::Key_PageUp);
    std::reverse(back.begin(), back.end());
    EXPECT_EQ(back, texts) << "Page Up, from the end back to the start";
    EXPECT_EQ(trip().shownHours(), 0.0);
    EXPECT_TRUE(inState(Phase::Finished));

    std::vector<std::string> forward{text(window.controls().Tempo[0])};
    for (std::size_t press = 0; press <= texts.size(); ++press) {
        const double before = trip().shownHours();
        Press(&window, Qt::Key_PageDown);
        const double at = trip().shownHours();
        if (at == before) break;
        forward.push_back(text(window.controls().Tempo[0]));
        // The stop's last pass: the last event of its time text, and the replay's moment there.
        double last = 0;
        for (const RunEvent& e : reference.events()) {
            if (TempoStr(e.hours) == forward.back()) last = std::max(last, e.hours);
        }
        EXPECT_EQ(at, last) << forward.back();
        const TripMoment moment = reference.momentAt(at);
        const Shown now = shown();
        EXPECT_EQ(now.elapsed, moment.texts.elapsed);
        EXPECT_EQ(now.arrivals, moment.texts.arrivals) << forward.back();
        for (int index = 1; index <= kTrackCells; ++index) {
            ASSERT_EQ(now.cells[static_cast<std::size_t>(index - 1)], moment.track->colour(index))
                << "cell " << index << " at " << forward.back();
        }
        EXPECT_EQ(diagram().controls().MomentoMostrato->text().toStdString(),
                  "Momento mostrato: " + forward.back() + " di 0h51m52s — " +
                      EventsAtText(reference.events(), at).toStdString());
    }
    EXPECT_EQ(forward, texts) << "Page Down, from the start on to the end";
    EXPECT_EQ(trip().shownHours(), reference.endHours());
    EXPECT_EQ(diagram().controls().MomentoMostrato->text().toStdString(), wholeEnd);
    EXPECT_TRUE(inState(Phase::Finished));
}

// Set back to its start halfway through a paced trip, a run plays the whole trip again at its
// pace, rather than rushing through the passes its old schedule had already made due.
TEST_F(TripScrubberTest, ARunSetBackPlaysOnAtItsPaceFromTheMomentShown) {
    chooseTwoWalkers();
    window.controls().Durata->setCurrentIndex(window.controls().Durata->findText("5 s"));
    click(window.controls().ManValida);
    QElapsedTimer clock;
    clock.start();
    double resumedAt = -1;
    QTimer::singleShot(2500, &window, [&] {
        click(window.controls().Ferma);
        whenMovable([&] {
            cursor()->setValue(0);
            EXPECT_EQ(text(window.controls().Tempo[0]), "0h00m00s");
            resumedAt = clock.nsecsElapsed() * 1e-9;
            click(window.controls().Ferma);
        });
    });
    click(window.controls().Via);
    ASSERT_GE(resumedAt, 0);
    EXPECT_GE(clock.nsecsElapsed() * 1e-9 - resumedAt, 5 - RunPace::kFrameSeconds)
        << "from the resumption the whole predicted trip plays in about 5 s";
    EXPECT_EQ(text(window.controls().Tempo[0]), TwoAtTen().elapsed);
}

// Where the moves can be used, state by state: only where the trip stands still and is not cleared.
TEST_F(TripScrubberTest, TheMovesAreUsableOnlyWhileSuspendedOrOnceEnded) {
    chooseTwoWalkers();
    EXPECT_EQ(moves(), "000") << "not validated";
    click(window.controls().ManValida);
    EXPECT_EQ(moves(), "000") << "validated";
    std::string running, stepping, suspended, suspendedCleared;
    later([&] {
        running = moves();
        click(window.controls().Ferma);
        whenMovable([&] {
            suspended = moves();
            click(window.controls().Passo);
            stepping = moves();
            whenMovable([&] {
                click(window.controls().Ripristina);
                suspendedCleared = moves();
                // A new run over the cleared one: it ends both.
                click(window.controls().ManValida);
                click(window.controls().Via);
            });
        });
    });
    click(window.controls().Via);
    EXPECT_EQ(running, "000") << "running";
    EXPECT_EQ(suspended, "110") << "suspended after the first pass: back to the start only";
    EXPECT_EQ(stepping, "000") << "during Passo";
    EXPECT_EQ(suspendedCleared, "000") << "suspended and cleared";
    ASSERT_TRUE(inState(Phase::Finished));
    EXPECT_EQ(moves(), "110") << "finished, at the end";
    cursor()->setValue(0);
    EXPECT_EQ(moves(), "101") << "finished, at the start";
    EXPECT_EQ(text(window.controls().Tempo[0]), "0h00m00s");
    // The keys: A goes on to the first event after the start, I back to the start.
    Press(&diagram(), Qt::Key_A);
    const RunEvent dropOff = lastEventShown();
    EXPECT_EQ(dropOff.kind, RunEvent::Kind::Turn);
    EXPECT_EQ(trip().shownHours(), dropOff.hours);
    Press(&window, Qt::Key_I);
    EXPECT_EQ(trip().shownHours(), 0.0);
    EXPECT_EQ(moves(), "101");
    // A click on the time line puts the cursor there: at its right end, the end of the trip.
    QTest::mouseClick(cursor(), Qt::LeftButton, {}, QPoint(cursor()->width() - 1, cursor()->height() / 2));
    EXPECT_EQ(cursor()->value(), DiagramWindow::kCursorSteps);
    EXPECT_EQ(trip().shownHours(), trip().reachedHours());
    EXPECT_EQ(moves(), "110");
    // The cursor dragged on the plot itself: each position shows the last pass at or before its time.
    DiagramView* view = diagram().controls().view;
    int x = 0;
    while (view->hoursAt(x) < trip().reachedHours() / 3) ++x;
    const QPoint from(x, view->height() / 2), to(x + 100, view->height() / 2);
    QTest::mousePress(view, Qt::LeftButton, {}, from);
    EXPECT_LE(trip().shownHours(), view->hoursAt(from.x()));
    EXPECT_GT(trip().shownHours(), view->hoursAt(from.x() - 1));
    QTest::mouseMove(view, to);
    EXPECT_LE(trip().shownHours(), view->hoursAt(to.x()));
    EXPECT_GT(trip().shownHours(), view->hoursAt(to.x() - 1));
    QTest::mouseRelease(view, Qt::LeftButton, {}, to);
    EXPECT_EQ(diagram().controls().MomentoMostrato->text().toStdString(),
              "Momento mostrato: " + text(window.controls().Tempo[0]) + " di " + TempoStr(trip().reachedHours()) +
                  " — nessun evento in questo momento");
    click(window.controls().Ripristina);
    EXPECT_EQ(moves(), "000") << "cleared";
    EXPECT_EQ(diagram().controls().MomentoMostrato->text().toStdString(), "");
    click(window.controls().VelType[2]);
    click(window.controls().ManOnOff);
    EXPECT_EQ(moves(), "000") << "editing";
}

// Ripristina clears the track and the texts wherever the cursor stands, and Via is as ever.
TEST_F(TripScrubberTest, RipristinaAfterMovingBackClearsAsEver) {
    chooseTwoWalkers();
    click(window.controls().ManValida);
    click(window.controls().Via);
    const Shown end = shown();
    click(window.controls().Ripristina);
    const Shown cleared = shown();

    click(window.controls().ManValida);
    click(window.controls().Via);
    cursor()->setValue(DiagramWindow::kCursorSteps / 3);
    ASSERT_NE(shown().cells, end.cells);
    click(window.controls().Ripristina);
    EXPECT_TRUE(shown() == cleared) << "differs in" << Difference(shown(), cleared);
    EXPECT_TRUE(inState(Phase::Cleared));
    EXPECT_FALSE(diagram().scene().hasPlan);
    EXPECT_EQ(moves(), "000");
    // A moved cursor leaves nothing behind for the next run.
    cursor()->setValue(DiagramWindow::kCursorSteps / 2);
    click(window.controls().ManValida);
    EXPECT_TRUE(inState(Phase::Validated));
    click(window.controls().Via);
    EXPECT_TRUE(shown() == end) << "differs in" << Difference(shown(), end);
}

// With a run waiting cleared under a nested one, the nested run is the one moved, and once it
// has ended (ending the other) it stays the one that can be moved.
TEST_F(TripScrubberTest, ANestedRunIsTheOneMoved) {
    click(window.controls().ManValida);  // 32 at 10 km/h: the outer run
    long innerPasses = 0;
    std::string whileInnerSuspended, backInside;
    later([&] {
        click(window.controls().Ferma);
        whenMovable([&] {
            click(window.controls().Ripristina);
            chooseTwoWalkers();
            click(window.controls().ManValida);
            later([&] {
                click(window.controls().Ferma);
                whenMovable([&] {
                    whileInnerSuspended = moves();
                    ASSERT_NE(trip().replay(), nullptr);
                    innerPasses = trip().replay()->passes();
                    click(diagram().controls().EventoPrecedente);
                    backInside = text(window.controls().Tempo[0]);
                    click(window.controls().Ferma);
                });
            });
            click(window.controls().Via);
        });
    });
    click(window.controls().Via);
    EXPECT_EQ(window.trip().runsInProgress(), 0);
    EXPECT_EQ(whileInnerSuspended, "110");
    EXPECT_EQ(backInside, "0h00m00s") << "back to the nested run's start";
    ASSERT_TRUE(inState(Phase::Finished));
    // The nested run's trip: two participants, the passes of two at 10 km/h.
    const RunState twoAtTen = window.trip().state();
    EXPECT_EQ(twoAtTen.NumPart, 2);
    ASSERT_NE(trip().replay(), nullptr);
    EXPECT_EQ(trip().replay()->passes(), innerPasses);
    EXPECT_EQ(moves(), "110");
    cursor()->setValue(0);
    EXPECT_EQ(text(window.controls().Tempo[0]), "0h00m00s");
    EXPECT_EQ(text(window.controls().Giunti), "0/0 + 0/0 = 0/0") << "before the first pass, as the run had it";
    cursor()->setValue(DiagramWindow::kCursorSteps);
    EXPECT_EQ(text(window.controls().Giunti), TwoAtTen().arrivals);
}

}  // namespace
}  // namespace carovana::testing
