// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/screen_reading.h"

#include <cstdio>

namespace screen {

QString Describe(QRgb p) {
    return QString("rgb(%1, %2, %3)").arg(qRed(p)).arg(qGreen(p)).arg(qBlue(p));
}

// An empty list means that the track and its surroundings look right. The size test must come
// first, since the pixel reads below rely on it.
QStringList FreshWindowProblems(const QImage& screen) {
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
            // Counting goes on past the tenth wrong pixel, so that the closing line can give the
            // total while the list stays short.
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
    // These points need only differ from black, so their exact shade doesn't matter.
    for (const auto& a : around) {
        if (IsBlack(screen.pixel(a.x, a.y))) {
            problems << QString("the %1 at (%2, %3) is black").arg(a.what).arg(a.x).arg(a.y);
        }
    }
    return problems;
}

// line is a strip whose column 0 is the left border's first pixel, so area column x lies at
// kBorder + x. Only its row 0 is read, and it must be at least kSfondoWidth wide. kProbeY is a
// screen row, hence the subtraction before asking WhiteInArea.
bool ProbeLineShown(const QImage& line) {
    for (int x = 0; x < kAreaWidth; ++x) {
        const QRgb p = line.pixel(kBorder + x, 0);
        if (WhiteInArea(x, kProbeY - kAreaTop) ? !IsWhite(p) : !IsBlack(p)) return false;
    }
    return !IsBlack(line.pixel(0, 0)) && !IsBlack(line.pixel(kSfondoWidth - 1, 0));
}

// Compares colours without their alpha byte and returns an empty list when all agree. At most
// shown lines of detail come back, plus one of totals. Both images must already be large enough,
// which callers can test with ScreenLargeEnough and ExpectedLargeEnough.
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
    // Neighbouring wrong columns with the same pair of colours are gathered in run and reported
    // together: nine alike from column 10 give one line, "columns 10..18", yet count as nine
    // cells. A negative first means that no run is open.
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
            // The scan stops at the column's first differing pixel, so got and want describe that
            // pixel and a cell counts once however many of its pixels differ.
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
        // A run that reaches the last column has no good cell after it to close it.
        flush();
    }
    for (int y = 0; y < kAreaHeight; ++y) {
        // Row n owns the 15 lines from y = 15n - 12: y = 3 to 17 give 1, y = 18 gives 2, and y = 0
        // to 2 give 0, above the first row. Lines inside a row's cells were compared above and are
        // skipped here.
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
        // Added directly rather than through report, so the totals appear even when the limit has
        // been reached.
        lines << QString("%1 of %2 cells differ, and %3 pixels between the rows")
                     .arg(cells).arg(kRows * kAreaWidth).arg(between);
    }
    return lines;
}

// On failure the null image is returned after the message, so callers must test isNull before
// reading pixels.
QImage ReadImage(const char* file) {
    const QImage image(QString::fromLocal8Bit(file));
    if (image.isNull()) std::fprintf(stderr, "cannot read %s\n", file);
    return image;
}

bool ScreenLargeEnough(const QImage& screen) {
    if (screen.width() >= kWindowWidth && screen.height() >= kWindowHeight) return true;
    std::printf("the screen is only %d x %d\n", screen.width(), screen.height());
    return false;
}

// Complains on stderr, unlike ScreenLargeEnough, which prints to stdout: a short expected picture
// is a bad argument, not a finding about the screen.
bool ExpectedLargeEnough(const QImage& expected) {
    if (expected.width() >= kAreaWidth && expected.height() >= kAreaHeight) return true;
    std::fprintf(stderr, "the expected picture is only %d x %d\n", expected.width(), expected.height());
    return false;
}

}  // namespace screen
