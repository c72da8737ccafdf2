// SPDX-License-Identifier: GPL-3.0-or-later
// floor_run: the least a run at full speed needs in a window of carovana's size. A click on "Via"
// starts PASSES passes with PUMPS event pumps in all (one after each trial of a step, one at the end
// of each pass); each pass recolours the cells it reveals of a final track picture, column by column,
// so that the last pass shows exactly that picture. The changed cells reach the screen in one
// repaint request per 16 ms, and the last ones at once when the passes end.
//
//   floor_run FINAL.png [PASSES [PUMPS]]
//
// FINAL.png is a track picture as carovana-sim --track writes it (pixel (x, y) = drawing-area
// pixel). The defaults are those of the heaviest case, 32 walkers at 1 km/h on 10 km.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QPushButton>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include "bench/floors/floor_track.h"

namespace {

using namespace carovana;

constexpr long kDefaultPasses = 39'001;
constexpr long kDefaultPumps = 80'307;
constexpr int kFrameMs = 16;

class FloorRun {
public:
    FloorRun(floors::TrackArea& area, QImage final, long passes, long pumps)
        : area_(area), final_(std::move(final)), passes_(passes), pumps_(pumps) {
        frame_.setSingleShot(true);
        frame_.setTimerType(Qt::PreciseTimer);
        frame_.setInterval(kFrameMs);
        QObject::connect(&frame_, &QTimer::timeout, [this] { handOver(); });
    }

    void run() {
        if (running_) return;
        running_ = true;
        // Every pass has one trial; the trials beyond one per pass are spread evenly over them.
        const long extraTrials = pumps_ - 2 * passes_;
        int revealed = 0;
        for (long pass = 0; pass < passes_; ++pass) {
            const long trials = 1 + (pass + 1) * extraTrials / passes_ - pass * extraTrials / passes_;
            for (long t = 0; t < trials; ++t) QCoreApplication::processEvents();
            const int upTo = static_cast<int>((pass + 1) * kAreaWidth / passes_);
            for (; revealed < upTo; ++revealed) reveal(revealed);
            QCoreApplication::processEvents();
        }
        frame_.stop();
        handOver();
    }

private:
    // Column x of every row takes its final colour.
    void reveal(int x) {
        for (int row = 1; row <= kTrackRows; ++row) {
            const QRgb colour = final_.pixel(x, CellTop(row));
            QImage& picture = area_.picture();
            for (int y = CellTop(row); y <= CellBottom(row); ++y) reinterpret_cast<QRgb*>(picture.scanLine(y))[x] = colour;
            changed_[row] |= QRect(x, CellTop(row), 1, kCellHeight);
        }
        if (!frame_.isActive()) frame_.start();
    }

    void handOver() {
        for (QRect& r : changed_) {
            if (r.isNull()) continue;
            area_.update(r);
            r = QRect();
        }
    }

    floors::TrackArea& area_;
    const QImage final_;
    const long passes_;
    const long pumps_;
    bool running_ = false;
    std::array<QRect, kTrackRows + 1> changed_{};
    QTimer frame_;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: %s FINAL.png [PASSES [PUMPS]]\n", argv[0]);
        return 2;
    }
    const QImage final = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    if (final.width() < kAreaWidth || final.height() < kAreaHeight) {
        std::fprintf(stderr, "%s: not a track picture of at least %d x %d\n", argv[1], kAreaWidth, kAreaHeight);
        return 2;
    }
    const long passes = argc > 2 ? std::atol(argv[2]) : kDefaultPasses;
    const long pumps = argc > 3 ? std::atol(argv[3]) : kDefaultPumps;
    if (passes < 1 || pumps < 2 * passes) {
        std::fprintf(stderr, "PASSES must be at least 1 and PUMPS at least twice PASSES\n");
        return 2;
    }

    QWidget window;
    floors::TrackArea* area = floors::LayOutTrackWindow(window, "floor_run");
    FloorRun run(*area, final, passes, pumps);
    auto* via = new QPushButton(QStringLiteral("Via"), &window);
    via->setGeometry(744, 600, 57, 25);
    QObject::connect(via, &QPushButton::clicked, [&run] { run.run(); });
    window.show();
    return application.exec();
}
