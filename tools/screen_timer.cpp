// SPDX-License-Identifier: GPL-3.0-or-later
// screen_timer: times what a person would see on a live screen (needs DISPLAY).
//
//   screen_timer startup PROGRAM RUNS   opens PROGRAM RUNS times, printing how long each took to
//                                       show its track on the screen
//   screen_timer time-click X Y EXPECTED.png [TIMEOUT_S]
//                                       clicks at (X, Y) and prints the seconds until the drawing
//                                       area shows EXPECTED.png (needs xdotool)
//
// Screenshots are checked by screen_check; both read the screen the same way.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <QColorSpace>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QStringList>
#include <QThread>

#include "tools/screen_reading.h"

namespace {

using namespace screen;

int Startup(const char* program, int runs) {
    QScreen* screen = QGuiApplication::primaryScreen();
    auto probe = [&] {
        return ProbeLineShown(screen->grabWindow(0, kSfondoLeft, kProbeY, kSfondoWidth, 1).toImage());
    };
    if (probe()) {
        std::fprintf(stderr, "the track is on the screen before the program has started\n");
        return 2;
    }
    constexpr qint64 kGiveUpNs = 10'000'000'000;
    std::vector<double> figures;
    for (int run = 1; run <= runs; ++run) {
        QProcess process;
        process.setProgram(QString::fromLocal8Bit(program));
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        QElapsedTimer clock;
        clock.start();
        process.start();
        if (!process.waitForStarted()) {
            std::fprintf(stderr, "cannot start %s\n", program);
            return 2;
        }
        while (!probe()) {
            if (clock.nsecsElapsed() > kGiveUpNs) {
                std::fprintf(stderr, "run %d: the track did not appear within 10 s\n", run);
                return 1;
            }
            QThread::usleep(200);
        }
        const double ms = clock.nsecsElapsed() / 1e6;
        const QStringList problems = FreshWindowProblems(screen->grabWindow(0).toImage());
        process.terminate();
        process.waitForFinished();
        for (const QString& p : problems) std::printf("run %d: %s\n", run, qPrintable(p));
        if (!problems.isEmpty()) return 1;
        std::printf("run %2d: %7.1f ms\n", run, ms);
        figures.push_back(ms);
        while (probe()) QThread::usleep(1000);  // the window is gone before the next start
    }
    std::sort(figures.begin(), figures.end());
    std::printf("from process start to the track on the screen: median %.1f ms, min %.1f, max %.1f over %d runs\n",
                figures[figures.size() / 2], figures.front(), figures.back(), runs);
    return 0;
}

// Clicks at (x, y) and times how long the drawing area takes to show `expected`. The clock starts
// just before xdotool is launched, so the figure includes xdotool's own start-up and can only be
// too long; that start-up is estimated from a query that does all a click needs before it sends
// the button events.
int TimeClick(int x, int y, const char* expectedFile, double timeoutSeconds) {
    const QImage expected = ReadImage(expectedFile);
    if (expected.isNull() || !ExpectedLargeEnough(expected)) return 2;
    QScreen* screen = QGuiApplication::primaryScreen();

    // The columns 1000..1009 of all rows fill in only as participants arrive, so they are a cheap
    // first look; the whole area is grabbed only once they match.
    QImage strip = expected.copy(kFinishX, 0, kMarkerWidth, kAreaHeight).convertToFormat(QImage::Format_RGB32);
    // Pixels are compared, not colour spaces: a screenshot saved by another tool may name sRGB.
    strip.setColorSpace(QColorSpace());
    auto stripShown = [&] {
        const QImage now = screen->grabWindow(0, kAreaLeft + kFinishX, kAreaTop, kMarkerWidth, kAreaHeight)
                               .toImage().convertToFormat(QImage::Format_RGB32);
        return now == strip;
    };
    // The drawing area with the window's origin: all that is compared, and a quarter of the screen.
    auto grabAll = [&] { return screen->grabWindow(0, 0, 0, kAreaLeft + kAreaWidth, kAreaTop + kAreaHeight).toImage(); };

    if (stripShown() && TrackDifferences(grabAll(), expected, 1).isEmpty()) {
        std::fprintf(stderr, "the expected picture is on the screen before the click\n");
        return 2;
    }
    if (QProcess::execute("xdotool", {"mousemove", QString::number(x), QString::number(y)}) != 0) {
        std::fprintf(stderr, "xdotool mousemove failed\n");
        return 2;
    }
    QElapsedTimer startup;
    startup.start();
    QProcess query;
    query.setStandardOutputFile(QProcess::nullDevice());
    query.start("xdotool", {"getmouselocation"});
    query.waitForFinished();
    const double startupMs = startup.nsecsElapsed() / 1e6;

    QProcess click;
    QElapsedTimer clock;
    clock.start();
    click.start("xdotool", {"click", "--delay", "1", "1"});
    const qint64 giveUpNs = static_cast<qint64>(timeoutSeconds * 1e9);
    while (true) {
        if (stripShown()) {
            // Seen when the strip shows it; the whole area, grabbed next, only confirms it.
            const qint64 seenNs = clock.nsecsElapsed();
            const QImage all = grabAll();
            if (TrackDifferences(all, expected, 1).isEmpty()) {
                std::printf("%.3f s from the click to the final picture (of which xdotool start-up about %.1f ms)\n",
                            seenNs / 1e9, startupMs);
                click.waitForFinished();
                return 0;
            }
        }
        if (clock.nsecsElapsed() > giveUpNs) {
            click.waitForFinished();
            std::printf("the final picture did not appear within %.0f s:\n", timeoutSeconds);
            for (const QString& l : TrackDifferences(grabAll(), expected, 10)) std::printf("  %s\n", qPrintable(l));
            return 1;
        }
        QThread::usleep(200);
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == "startup" && argc == 4) {
        QGuiApplication application(argc, argv);
        return Startup(argv[2], std::max(1, std::atoi(argv[3])));
    }
    if (mode == "time-click" && (argc == 5 || argc == 6)) {
        QGuiApplication application(argc, argv);
        const double timeout = argc == 6 ? std::atof(argv[5]) : 30.0;
        return TimeClick(std::atoi(argv[2]), std::atoi(argv[3]), argv[4], timeout > 0 ? timeout : 30.0);
    }
    std::fprintf(stderr, "usage: %s startup PROGRAM RUNS | time-click X Y EXPECTED.png [TIMEOUT_S]\n", argv[0]);
    return 2;
}
