// SPDX-License-Identifier: GPL-3.0-or-later
// floor_paced: the least a paced run needs on the screen, in a window of carovana's size. Every
// 16 ms frame writes the elapsed time (advancing), the arrivals and one row's motorbike time into
// read-only boxes and a label where carovana shows them, and moves a marker one column on each of
// the 32 rows, one small repaint per row.
//
//   floor_paced [SECONDS]   ends after SECONDS (default: runs until it is ended)
#include <array>
#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QTimer>
#include <QWidget>

#include "bench/floors/floor_track.h"

namespace {

using namespace carovana;

constexpr int kFrameMs = 16;
// Trip hours shown per second on the screen: about a default trip's in 20 s.
constexpr double kHoursPerSecond = 1.0 / 20;

QString TimeText(double hours) {
    const long seconds = static_cast<long>(hours * 3600);
    return QString::asprintf("%ldh%02ldm%02lds", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

QLineEdit* ReadOnlyBox(QWidget* window, QRect place, const char* text) {
    auto* box = new QLineEdit(QString::fromUtf8(text), window);
    box->setGeometry(place);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignCenter);
    return box;
}

class PacedFrames {
public:
    PacedFrames(QWidget& window, floors::TrackArea& area)
        : area_(area),
          elapsed_(ReadOnlyBox(&window, {800, 520, 65, 19}, "0h00m00s")),
          arrivals_(ReadOnlyBox(&window, {896, 536, 129, 19}, "0/32 + 0/0 = 0/32")),
          impiegato_(new QLabel(QStringLiteral("0h00m00s"), &window)) {
        impiegato_->setGeometry(1038, 3, 57, 17);
        impiegato_->setAlignment(Qt::AlignHCenter);
        columns_.fill(0);
        frame_.setTimerType(Qt::PreciseTimer);
        frame_.setInterval(kFrameMs);
        QObject::connect(&frame_, &QTimer::timeout, [this] { nextFrame(); });
        clock_.start();
        frame_.start();
    }

private:
    void nextFrame() {
        const double hours = clock_.elapsed() / 1000.0 * kHoursPerSecond;
        elapsed_->setText(TimeText(hours));
        arrivals_->setText(QStringLiteral("0/32 + 0/0 = 0/32"));
        impiegato_->setText(TimeText(hours / 3));
        QImage& picture = area_.picture();
        for (int row = 1; row <= kTrackRows; ++row) {
            // The marker's columns x .. x + 9 move to x + 1 .. x + 10; column x takes the trail.
            int& x = columns_[static_cast<std::size_t>(row)];
            if (x + kMarkerWidth >= kFinishColumn) x = 0;
            for (int y = CellTop(row); y <= CellBottom(row); ++y) {
                auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
                line[x] = qRgb(0, 0, 255);
                line[x + kMarkerWidth] = qRgb(255, 255, 0);
            }
            area_.update(QRect(x, CellTop(row), kMarkerWidth + 1, kCellHeight));
            ++x;
        }
    }

    floors::TrackArea& area_;
    QLineEdit* elapsed_;
    QLineEdit* arrivals_;
    QLabel* impiegato_;
    std::array<int, kTrackRows + 1> columns_{};
    QElapsedTimer clock_;
    QTimer frame_;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc > 2 || (argc == 2 && std::atof(argv[1]) <= 0)) {
        std::fprintf(stderr, "usage: %s [SECONDS]\n", argv[0]);
        return 2;
    }
    QWidget window;
    // About the size of carovana's own texts, which fit "00h00m00s" in 57 pixels.
    QFont font = window.font();
    font.setPixelSize(11);
    window.setFont(font);
    floors::TrackArea* area = floors::LayOutTrackWindow(window, "floor_paced");
    PacedFrames frames(window, *area);
    if (argc == 2) QTimer::singleShot(static_cast<int>(std::atof(argv[1]) * 1000), &application, &QApplication::quit);
    window.show();
    return application.exec();
}
