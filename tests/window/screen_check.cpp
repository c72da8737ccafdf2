// screen_check: looks at the screen from outside the program, as a person would.
//
//   screen_check check SHOT.png         the track of a freshly opened window, pixel by pixel
//   screen_check startup PROGRAM RUNS   opens PROGRAM RUNS times, printing how long each took to
//                                       show its track on the screen (needs DISPLAY)
//
// The window's client area is expected at the screen's top-left corner, where it opens when no
// window manager moves it.
#include <algorithm>
#include <cstdio>
#include <vector>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QStringList>
#include <QThread>

namespace {

constexpr int kSfondoLeft = 22;
constexpr int kSfondoWidth = 1014;
constexpr int kSfondoHeight = 485;
constexpr int kBorder = 2;
constexpr int kAreaLeft = kSfondoLeft + kBorder;  // the track's drawing area on the screen
constexpr int kAreaTop = kBorder;
constexpr int kAreaWidth = 1010;
constexpr int kAreaHeight = 481;
constexpr int kFinishX = 1000;
constexpr int kRows = 32;
constexpr int kMarkerWidth = 10;

bool IsWhite(QRgb p) { return (p & 0xFFFFFF) == 0xFFFFFF; }
bool IsBlack(QRgb p) { return (p & 0xFFFFFF) == 0; }

// In the drawing area of a window just opened: white start markers, columns 0..9 of rows
// y = 15i - 12 .. 15i - 2, and the white finish line at x = 1000; black everywhere else.
bool WhiteInArea(int x, int y) {
    if (x == kFinishX) return true;
    const int row = (y + 12) / 15;
    return x < kMarkerWidth && row >= 1 && row <= kRows && y <= 15 * row - 2;
}

QString Describe(QRgb p) {
    return QString("rgb(%1, %2, %3)").arg(qRed(p)).arg(qGreen(p)).arg(qBlue(p));
}

// What differs from the picture of a freshly opened window; empty when all is as expected.
QStringList Problems(const QImage& screen) {
    QStringList problems;
    if (screen.width() < kSfondoLeft + kSfondoWidth || screen.height() < kSfondoHeight) {
        return {QString("the screen is only %1 x %2").arg(screen.width()).arg(screen.height())};
    }
    int wrong = 0;
    for (int y = 0; y < kAreaHeight; ++y) {
        for (int x = 0; x < kAreaWidth; ++x) {
            const QRgb p = screen.pixel(kAreaLeft + x, kAreaTop + y);
            const bool white = WhiteInArea(x, y);
            if (white ? IsWhite(p) : IsBlack(p)) continue;
            if (++wrong <= 10) {
                problems << QString("track pixel (%1, %2) at screen (%3, %4) is %5, not %6")
                                .arg(x).arg(y).arg(kAreaLeft + x).arg(kAreaTop + y)
                                .arg(Describe(p), white ? "white" : "black");
            }
        }
    }
    if (wrong > 10) problems << QString("... %1 track pixels wrong in all").arg(wrong);

    // The sunken border around the drawing area, and the window's own background beside it.
    const struct {
        const char* what;
        int x, y;
    } around[] = {{"left border", kSfondoLeft, 240},
                  {"right border", kSfondoLeft + kSfondoWidth - 1, 240},
                  {"top border", 500, 0},
                  {"bottom border", 500, kSfondoHeight - 1},
                  {"window background", 1100, 600}};
    for (const auto& a : around) {
        if (IsBlack(screen.pixel(a.x, a.y))) {
            problems << QString("the %1 at (%2, %3) is black").arg(a.what).arg(a.x).arg(a.y);
        }
    }
    return problems;
}

int Check(const char* file) {
    const QImage shot(QString::fromLocal8Bit(file));
    if (shot.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", file);
        return 2;
    }
    const QStringList problems = Problems(shot);
    for (const QString& p : problems) std::printf("%s\n", qPrintable(p));
    if (!problems.isEmpty()) return 1;
    std::printf("track as expected: start markers of rows 1..32, finish line at x = 1000, black between\n");
    return 0;
}

// One line across Sfondo through row 32: border, white marker, black track, finish line, border.
constexpr int kProbeY = kAreaTop + 15 * kRows - 7;
bool ProbeLineShown(const QImage& line) {
    for (int x = 0; x < kAreaWidth; ++x) {
        const QRgb p = line.pixel(kBorder + x, 0);
        if (WhiteInArea(x, 15 * kRows - 7) ? !IsWhite(p) : !IsBlack(p)) return false;
    }
    return !IsBlack(line.pixel(0, 0)) && !IsBlack(line.pixel(kSfondoWidth - 1, 0));
}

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
        const QStringList problems = Problems(screen->grabWindow(0).toImage());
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

}  // namespace

int main(int argc, char* argv[]) {
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == "check" && argc == 3) return Check(argv[2]);
    if (mode == "startup" && argc == 4) {
        QGuiApplication application(argc, argv);
        return Startup(argv[2], std::max(1, std::atoi(argv[3])));
    }
    std::fprintf(stderr, "usage: %s check SHOT.png | %s startup PROGRAM RUNS\n", argv[0], argv[0]);
    return 2;
}
