// SPDX-License-Identifier: GPL-3.0-or-later
// The track view: its picture agrees with the model, and a change repaints only the cells it touched.
#include "window/main/track_view.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <QPaintEvent>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include "tests/support/pixels.h"
#include "tests/window/event_waits.h"
#include "tests/window/qt_print.h"

namespace carovana {
namespace {

using testing::AfterPostedEvents;
using testing::ColourAt;
using testing::WaitUntil;

// Collects the regions of the paint events a widget receives.
class PaintRecorder : public QObject {
public:
    QRegion painted;
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
            ++paints;
        }
        return false;
    }
};

// The view, with the cells it has drawn but not yet handed to the screen in view.
class PendingTrackView : public TrackView {
public:
    using TrackView::TrackView;
    QRegion pendingRegion() const {
        QRegion region;
        for (const QRect& r : pendingSpans()) region += r;
        return region;
    }
};

class TrackViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        track.setObserver(&view);
        track.BuildTrack();
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        settle();
        view.installEventFilter(&recorder);
    }

    // Lets every pending repaint reach the screen: once the view has asked for its repaints, their
    // update requests are queued, and the paints are done when every queued event has been delivered.
    void settle() {
        ASSERT_TRUE(WaitUntil([&] { return view.pendingRegion().isEmpty(); }, "the view to ask for its repaints"));
        ASSERT_TRUE(AfterPostedEvents());
    }

    void waitForPaint() {
        settle();
        ASSERT_GT(recorder.paints, 0);
    }

    // The pixel the view must show at (x, y): a cell's colour within its row, black between
    // rows, the finish line over column 1000.
    Colour expectedAt(int x, int y) const {
        if (x == kFinishColumn) return kWhite;
        const int row = (y + 12) / kRowPitch;
        const bool inRow = row >= 1 && row <= kTrackRows && y < CellTop(row) + kCellHeight;
        if (!inRow) return kBlack;
        return track.colourAt(row, x);
    }

    // First pixel where an image of the drawing area disagrees with the model, or none.
    std::optional<QPoint> firstMismatch(const QImage& image) const {
        for (int y = 0; y < kAreaHeight; ++y) {
            for (int x = 0; x < kAreaWidth; ++x) {
                if (ColourAt(image, x, y) != expectedAt(x, y)) return QPoint(x, y);
            }
        }
        return std::nullopt;
    }

    QImage onScreen() const { return view.screen()->grabWindow(view.winId()).toImage(); }

    Track track;
    PendingTrackView view{track};
    PaintRecorder recorder;
};

QRect Cells(int row, int first, int last) {
    return QRect(first, CellTop(row), last - first + 1, kCellHeight);
}

TEST_F(TrackViewTest, PictureAgreesWithTheModelAfterTheBuild) {
    ASSERT_EQ(view.size(), QSize(1010, 481));
    const auto mismatch = firstMismatch(onScreen());
    EXPECT_FALSE(mismatch) << "pixel " << mismatch->x() << ", " << mismatch->y();
}

TEST_F(TrackViewTest, ChangedCellsReachTheScreenAndOnlyThoseAreRepainted) {
    const struct {
        const char* what;
        std::function<void()> change;
        QRegion repainted;
    } cases[] = {
        {"one cell", [&] { track.PaintColumns(7, 300, 300, kRed); }, Cells(7, 300, 300)},
        {"a start marker", [&] { track.PaintColumns(32, 0, 9, kYellow); }, Cells(32, 0, 9)},
        {"a walker's step", [&] { track.AdvanceMarker(3, 0, kBlue); }, Cells(3, 0, 10)},
        {"a rider's step",
         [&] {
             track.PaintColumns(1, 0, 4, kGreen);
             track.AdvanceMarker(1, 0, kYellow);
             track.AdvanceSplit(1, 0);
         },
         Cells(1, 0, 10)},
        {"a step on two rows",
         [&] {
             track.AdvanceMarker(10, 0, kGrey);
             track.AdvanceMarker(20, 0, kGrey);
         },
         QRegion(Cells(10, 0, 10)) + Cells(20, 0, 10)},
        {"a marker at the finish", [&] { track.PaintColumns(5, 995, 1009, kGreen); },
         Cells(5, 995, 1009)},
    };
    for (const auto& c : cases) {
        recorder.painted = QRegion();
        recorder.paints = 0;
        c.change();
        EXPECT_EQ(view.pendingRegion(), c.repainted) << c.what;
        waitForPaint();
        EXPECT_EQ(recorder.painted, c.repainted) << c.what;
        const auto mismatch = firstMismatch(onScreen());
        EXPECT_FALSE(mismatch) << c.what << ": pixel " << mismatch->x() << ", " << mismatch->y();
    }
}

TEST_F(TrackViewTest, ChangesUnderTheBorderOrTheFinishLineRepaintNothing) {
    for (int i = 1; i <= kTrackRows; ++i) track.PaintColumns(i, 1010, 1013, kRed);
    track.PaintColumns(4, 1000, 1000, kGreen);
    EXPECT_TRUE(view.pendingRegion().isEmpty());
    // A shown change after them goes the same way to the screen: its paint, once it has come, is
    // the only one, and holds only its own cell.
    const QRegion later = Cells(30, 5, 5);
    track.PaintColumns(30, 5, 5, kRed);
    waitForPaint();
    EXPECT_EQ(recorder.paints, 1);
    EXPECT_EQ(recorder.painted, later);
    EXPECT_EQ(ColourAt(view.picture(), kFinishColumn, CellTop(4)), kWhite);
}

// Clearing every row is the largest change there is; it still reaches the screen in full.
TEST_F(TrackViewTest, AWholeRowResetIsShownInFull) {
    for (int i = 1; i <= kTrackRows; ++i) {
        track.PaintColumns(i, 0, 600, kBlue);
        track.ResetRow(i, kRed);
    }
    waitForPaint();
    const auto mismatch = firstMismatch(onScreen());
    EXPECT_FALSE(mismatch) << "pixel " << mismatch->x() << ", " << mismatch->y();
    EXPECT_EQ(ColourAt(view.grab().toImage(), 5, CellTop(32)), kRed);
}

// On a projector at a pixel ratio of 2 or 3 every cell is a block of one colour, with no blur
// between neighbours of different colours, and the finish line is as many pixels wide.
TEST_F(TrackViewTest, AtAHigherPixelRatioEachCellIsABlockOfOneColour) {
    for (int x = 200; x < 260; ++x) track.PaintColumns(6, x, x, x % 2 ? kRed : kBlue);  // neighbours apart
    track.PaintColumns(9, 990, 999, kGreen);                                           // beside the finish line
    for (const int ratio : {2, 3}) {
        QImage shown(view.size() * ratio, QImage::Format_RGB32);
        shown.setDevicePixelRatio(ratio);
        shown.fill(Qt::magenta);  // no colour of the track
        view.render(&shown);
        int wrong = 0;
        QPoint first(-1, -1);
        for (int y = 0; y < kAreaHeight; ++y) {
            for (int x = 0; x < kAreaWidth; ++x) {
                const Colour want = expectedAt(x, y);
                for (int dy = 0; dy < ratio; ++dy) {
                    for (int dx = 0; dx < ratio; ++dx) {
                        if (ColourAt(shown, x * ratio + dx, y * ratio + dy) == want) continue;
                        if (wrong++ == 0) first = QPoint(x, y);
                    }
                }
            }
        }
        EXPECT_EQ(wrong, 0) << "ratio " << ratio << ": first wrong cell pixel at " << first.x() << ", " << first.y();
    }
}

}  // namespace
}  // namespace carovana
