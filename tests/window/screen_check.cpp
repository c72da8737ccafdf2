// screen_check: looks at the screen from outside the program, as a person would.
//
//   screen_check check SHOT.png         the track of a freshly opened window, pixel by pixel
//   screen_check startup PROGRAM RUNS   opens PROGRAM RUNS times, printing how long each took to
//                                       show its track on the screen (needs DISPLAY)
//   screen_check state SHOT.png         which of Via, Sospendi, Ripristina and Esci are enabled,
//                                       and the run state that combination stands for
//   screen_check finished SHOT.png      exit 0 when every row's marker stands past the finish line
//                                       and the buttons are those of a finished run
//   screen_check track SHOT.png EXPECTED.png
//                                       the drawing area against a track picture of 1014 x 485
//                                       (pixel (x, y) = drawing-area pixel), every cell of rows
//                                       1..32, columns 0..1009, and the black between the rows
//   screen_check time-click X Y EXPECTED.png [TIMEOUT_S]
//                                       clicks at (X, Y) and prints the seconds until the drawing
//                                       area shows EXPECTED.png (needs DISPLAY and xdotool)
//
// The window's client area is expected at the screen's top-left corner, where it opens when no
// window manager moves it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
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

// The four buttons of "Comandi", in the order they stand: screen rectangles of 57 x 25.
struct Button {
    const char* caption;
    int left, top;
};
constexpr Button kButtons[] = {{"Via", 744, 600}, {"Sospendi", 808, 600}, {"Ripristina", 872, 600},
                               {"Esci", 936, 600}};
constexpr int kButtonWidth = 57;
constexpr int kButtonHeight = 25;

// An enabled button writes its caption in black; a disabled one in a light grey and its frame is
// never as dark, so dark pixels inside the frame tell the two apart.
bool LooksEnabled(const QImage& screen, const Button& b) {
    int dark = 0;
    for (int y = b.top + 3; y < b.top + kButtonHeight - 3; ++y) {
        for (int x = b.left + 3; x < b.left + kButtonWidth - 3; ++x) {
            if (qGray(screen.pixel(x, y)) < 96) ++dark;
        }
    }
    return dark >= 10;
}

// The run state that the enabled buttons stand for; "not validated" and "cleared" look alike.
QString StateName(const bool on[4]) {
    struct {
        bool via, ferma, ripristina, fine;
        const char* name;
    } const table[] = {{false, false, false, true, "not validated or cleared"},
                       {true, false, true, true, "validated"},
                       {false, true, false, false, "running"},
                       {false, true, true, false, "suspended"},
                       {false, false, true, true, "finished"}};
    for (const auto& t : table) {
        if (t.via == on[0] && t.ferma == on[1] && t.ripristina == on[2] && t.fine == on[3]) return t.name;
    }
    return "none of the run states";
}

QString ButtonsState(const QImage& screen, QString* listing) {
    bool on[4];
    QStringList parts;
    for (int k = 0; k < 4; ++k) {
        on[k] = LooksEnabled(screen, kButtons[k]);
        parts << QString("%1 %2").arg(kButtons[k].caption, on[k] ? "on" : "off");
    }
    if (listing) *listing = parts.join(", ");
    return StateName(on);
}

bool ScreenLargeEnough(const QImage& screen) {
    return screen.width() >= 1224 && screen.height() >= 637;
}

QImage ReadImage(const char* file) {
    const QImage image(QString::fromLocal8Bit(file));
    if (image.isNull()) std::fprintf(stderr, "cannot read %s\n", file);
    return image;
}

int State(const char* file) {
    const QImage shot = ReadImage(file);
    if (shot.isNull()) return 2;
    if (!ScreenLargeEnough(shot)) {
        std::printf("the screen is only %d x %d\n", shot.width(), shot.height());
        return 1;
    }
    QString listing;
    const QString name = ButtonsState(shot, &listing);
    std::printf("%s: %s\n", qPrintable(listing), qPrintable(name));
    return 0;
}

constexpr int RowTop(int row) { return 15 * row - 12; }
constexpr int RowBottom(int row) { return 15 * row - 2; }

// A row whose participant has arrived shows one colour over columns 1001..1009: his marker,
// beside the finish line that covers its first column. Before that those columns are black.
bool ArrivedMarker(const QImage& screen, int row) {
    const QRgb first = screen.pixel(kAreaLeft + kFinishX + 1, kAreaTop + RowTop(row));
    if (IsBlack(first)) return false;
    for (int y = RowTop(row); y <= RowBottom(row); ++y) {
        for (int x = kFinishX + 1; x < kFinishX + kMarkerWidth; ++x) {
            if (screen.pixel(kAreaLeft + x, kAreaTop + y) != first) return false;
        }
    }
    return true;
}

int Finished(const char* file) {
    const QImage shot = ReadImage(file);
    if (shot.isNull()) return 2;
    if (!ScreenLargeEnough(shot)) {
        std::printf("the screen is only %d x %d\n", shot.width(), shot.height());
        return 1;
    }
    QStringList waiting;
    for (int row = 1; row <= kRows; ++row) {
        if (!ArrivedMarker(shot, row)) waiting << QString::number(row);
    }
    QString listing;
    const QString name = ButtonsState(shot, &listing);
    if (!waiting.isEmpty()) std::printf("no marker past the finish line in rows %s\n", qPrintable(waiting.join(' ')));
    if (name != "finished") std::printf("buttons %s: %s, not finished\n", qPrintable(listing), qPrintable(name));
    if (!waiting.isEmpty() || name != "finished") return 1;
    std::printf("finished: every marker past the finish line; %s\n", qPrintable(listing));
    return 0;
}

// Differences between the drawing area on the screen and the expected picture: one line per run
// of neighbouring cells (row, columns) that are wrong in the same way, one per pixel between the
// rows, at most `shown` lines, then the totals.
QStringList TrackDifferences(const QImage& screen, const QImage& expected, int shown) {
    QStringList lines;
    int cells = 0;
    int between = 0;
    auto report = [&](const QString& line) {
        if (lines.size() < shown) lines << line;
    };
    struct Wrong {
        int first = -1, last = -1;
        QRgb got = 0, want = 0;
    };
    for (int row = 1; row <= kRows; ++row) {
        Wrong run;
        auto flush = [&] {
            if (run.first < 0) return;
            report(QString("row %1 %2: %3, expected %4")
                       .arg(row)
                       .arg(run.first == run.last ? QString("column %1").arg(run.first)
                                                  : QString("columns %1..%2").arg(run.first).arg(run.last))
                       .arg(Describe(run.got), Describe(run.want)));
            run = Wrong{};
        };
        for (int x = 0; x < kAreaWidth; ++x) {
            bool wrong = false;
            QRgb got = 0, want = 0;
            for (int y = RowTop(row); y <= RowBottom(row) && !wrong; ++y) {
                got = screen.pixel(kAreaLeft + x, kAreaTop + y) & 0xFFFFFF;
                want = expected.pixel(x, y) & 0xFFFFFF;
                wrong = got != want;
            }
            if (!wrong) {
                flush();
                continue;
            }
            ++cells;
            if (run.first >= 0 && run.last == x - 1 && run.got == got && run.want == want) {
                run.last = x;
                continue;
            }
            flush();
            run = Wrong{x, x, got, want};
        }
        flush();
    }
    for (int y = 0; y < kAreaHeight; ++y) {
        const int row = (y + 12) / 15;
        if (row >= 1 && row <= kRows && y >= RowTop(row) && y <= RowBottom(row)) continue;
        for (int x = 0; x < kAreaWidth; ++x) {
            const QRgb got = screen.pixel(kAreaLeft + x, kAreaTop + y);
            const QRgb want = expected.pixel(x, y);
            if ((got & 0xFFFFFF) == (want & 0xFFFFFF)) continue;
            ++between;
            report(QString("between the rows, pixel (%1, %2) is %3, expected %4")
                       .arg(x).arg(y).arg(Describe(got), Describe(want)));
        }
    }
    if (cells > 0 || between > 0) {
        lines << QString("%1 of %2 cells differ, and %3 pixels between the rows")
                     .arg(cells).arg(kRows * kAreaWidth).arg(between);
    }
    return lines;
}

bool ExpectedLargeEnough(const QImage& expected) {
    if (expected.width() >= kAreaWidth && expected.height() >= kAreaHeight) return true;
    std::fprintf(stderr, "the expected picture is only %d x %d\n", expected.width(), expected.height());
    return false;
}

int Track(const char* shotFile, const char* expectedFile) {
    const QImage shot = ReadImage(shotFile);
    const QImage expected = ReadImage(expectedFile);
    if (shot.isNull() || expected.isNull() || !ExpectedLargeEnough(expected)) return 2;
    if (!ScreenLargeEnough(shot)) {
        std::printf("the screen is only %d x %d\n", shot.width(), shot.height());
        return 1;
    }
    const QStringList lines = TrackDifferences(shot, expected, 20);
    for (const QString& l : lines) std::printf("%s\n", qPrintable(l));
    if (!lines.isEmpty()) return 1;
    std::printf("track as expected: all %d cells of rows 1..32, columns 0..1009, and the black between\n",
                kRows * kAreaWidth);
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
    const QImage strip = expected.copy(kFinishX, 0, kMarkerWidth, kAreaHeight)
                             .convertToFormat(QImage::Format_RGB32);
    auto stripShown = [&] {
        const QImage now = screen->grabWindow(0, kAreaLeft + kFinishX, kAreaTop, kMarkerWidth, kAreaHeight)
                               .toImage().convertToFormat(QImage::Format_RGB32);
        return now == strip;
    };
    auto grabAll = [&] { return screen->grabWindow(0).toImage(); };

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
            const QImage all = grabAll();
            const qint64 seenNs = clock.nsecsElapsed();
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
    if (mode == "check" && argc == 3) return Check(argv[2]);
    if (mode == "state" && argc == 3) return State(argv[2]);
    if (mode == "finished" && argc == 3) return Finished(argv[2]);
    if (mode == "track" && argc == 4) return Track(argv[2], argv[3]);
    if (mode == "startup" && argc == 4) {
        QGuiApplication application(argc, argv);
        return Startup(argv[2], std::max(1, std::atoi(argv[3])));
    }
    if (mode == "time-click" && (argc == 5 || argc == 6)) {
        QGuiApplication application(argc, argv);
        const double timeout = argc == 6 ? std::atof(argv[5]) : 30.0;
        return TimeClick(std::atoi(argv[2]), std::atoi(argv[3]), argv[4], timeout > 0 ? timeout : 30.0);
    }
    std::fprintf(stderr,
                 "usage: %s check SHOT.png | state SHOT.png | finished SHOT.png | track SHOT.png EXPECTED.png\n"
                 "       %s startup PROGRAM RUNS | time-click X Y EXPECTED.png [TIMEOUT_S]\n",
                 argv[0], argv[0]);
    return 2;
}
