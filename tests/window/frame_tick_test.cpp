// SPDX-License-Identifier: GPL-3.0-or-later
// What a run shows reaches the screen at one tick per frame: the window is repainted at most once
// a frame, and the final picture is on the screen before the work that follows the run's end.
#include <QElapsedTimer>
#include <QTimer>

#include "tests/support/worked_trips.h"
#include "tests/window/event_waits.h"
#include "tests/window/handlers_fixture.h"
#include "window/main/track_view.h"
#include "window/trip/frame_tick.h"

namespace carovana::testing {
namespace {

// Counts the window's repaints: every repaint of any of its controls is one update request of the
// window, however many controls it covers.
class RepaintCounter : public QObject {
public:
    explicit RepaintCounter(QWidget& window) { window.installEventFilter(this); }
    int repaints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::UpdateRequest) ++repaints;
        return false;
    }
};

class FrameTickTest : public HandlersTest {
protected:
    // The repaints a stretch of ms milliseconds may hold: one per frame, and one more for each of
    // the few moments that are shown at once (the start, a suspension, the end, a state's buttons).
    static int AtMostOnePerFrame(qint64 ms) { return static_cast<int>(ms / FrameTick::kFrameMs) + 4; }

    // What the validation changed waits for the next frame tick: the tick at once, and then its
    // repaints, queued as update requests, all delivered.
    void settleTheValidation() {
        window.trip().flushTexts();
        ASSERT_TRUE(AfterPostedEvents());
    }
};

TEST_F(FrameTickTest, AFullSpeedRunRepaintsTheWindowAtMostOncePerFrame) {
    const WorkedTrip& heaviest = Worked("32 at 1 km/h on 10 km");
    drop(window.controls().SetFix, 1);
    click(window.controls().ManValida);
    settleTheValidation();  // its own repaint is not the run's
    RepaintCounter counter(window);
    QElapsedTimer clock;
    clock.start();
    click(window.controls().Via);
    const qint64 ms = clock.elapsed();
    ASSERT_TRUE(inState(Phase::Finished));
    EXPECT_EQ(text(window.controls().Tempo[0]), heaviest.elapsed);
    EXPECT_GT(counter.repaints, 0);
    EXPECT_LE(counter.repaints, AtMostOnePerFrame(ms)) << "a run of " << ms << " ms";
}

// Every wake of a paced run is one frame: its texts, its track cells and its buttons together.
TEST_F(FrameTickTest, APacedRunRepaintsTheWindowAtMostOncePerFrame) {
    chooseTwoWalkers();
    window.controls().Durata->setCurrentIndex(window.controls().Durata->findText("5 s"));
    click(window.controls().ManValida);
    settleTheValidation();
    RepaintCounter counter(window);
    QElapsedTimer clock;
    int repaints = 0;
    qint64 ms = 0;
    // A timer, not a wait inside a pump: the run goes on while the second passes.
    QTimer::singleShot(1000, &window, [&] {
        repaints = counter.repaints;
        ms = clock.elapsed();
        window.controls().Durata->setCurrentIndex(0);  // the rest as fast as it goes
    });
    clock.start();
    click(window.controls().Via);
    ASSERT_TRUE(inState(Phase::Finished));
    EXPECT_EQ(text(window.controls().Tempo[0]), TwoAtTen().elapsed);
    EXPECT_GE(repaints, 10) << "a run paced over 5 s moves in its first second";
    EXPECT_LE(repaints, AtMostOnePerFrame(ms)) << "in " << ms << " ms of the paced run";
}

// The final picture is painted before the replay that lets the trip be moved is made: making it
// takes longer than a frame, and nobody may wait for it to see the end.
TEST_F(FrameTickTest, TheFinalPictureIsPaintedBeforeTheReplayIsMade) {
    struct FirstPaintAfterTheEnd : QObject {
        TripController* trip = nullptr;
        bool seen = false;
        bool replayMade = true;
        std::string elapsed;
        QLineEdit* tempo = nullptr;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint && !seen && trip->phase() == Phase::Finished) {
                seen = true;
                replayMade = trip->replay() != nullptr;
                elapsed = tempo->text().toStdString();
            }
            return false;
        }
    } watch;
    watch.trip = &window.trip();
    watch.tempo = window.controls().Tempo[0];
    window.controls().trackView->installEventFilter(&watch);
    chooseTwoWalkers();
    click(window.controls().ManValida);
    click(window.controls().Via);
    ASSERT_TRUE(watch.seen) << "the track was painted after the run";
    EXPECT_FALSE(watch.replayMade) << "the final picture waited for the replay";
    EXPECT_EQ(watch.elapsed, TwoAtTen().elapsed) << "the final texts are shown with the final track";
    EXPECT_NE(window.trip().replay(), nullptr) << "the trip can be moved once it has ended";
}

}  // namespace
}  // namespace carovana::testing
