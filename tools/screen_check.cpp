// SPDX-License-Identifier: GPL-3.0-or-later
// screen_check: looks at a screenshot from outside the program, as a person would.
//
//   screen_check check SHOT.png         the track of a freshly opened window, pixel by pixel
//   screen_check state SHOT.png         which of Via, Sospendi, Ripristina and Esci are enabled,
//                                       and the run state that combination stands for
//   screen_check scaled SHOT.png FACTOR the track of a freshly opened window shown FACTOR times larger
//                                       (QT_SCALE_FACTOR): each of its pixels a FACTOR x FACTOR block
//                                       of one colour, the finish line FACTOR pixels wide
//   screen_check finished SHOT.png      exit 0 when every row's marker stands past the finish line
//                                       and the buttons are those of a finished run
//   screen_check track SHOT.png EXPECTED.png
//                                       the drawing area against a track picture of 1014 x 485
//                                       (pixel (x, y) = drawing-area pixel), every cell of rows
//                                       1..32, columns 0..1009, and the black between the rows
//
// The timing tools that watch a live screen are in screen_timer.
#include <algorithm>
#include <cmath>
#include <vector>
#include <cstdio>

#include <QImage>
#include <QString>
#include <QStringList>

// The table of the run states is the one the window tests hold the widgets against.
#include "tools/state_table.h"
#include "tools/screen_reading.h"

namespace {

using namespace screen;
using carovana::testing::kPhases;
using carovana::testing::NameOf;
using carovana::testing::ShowsCommands;

int Check(const char* file) {
    const QImage shot = ReadImage(file);
    if (shot.isNull()) return 2;
    const QStringList problems = FreshWindowProblems(shot);
    for (const QString& p : problems) std::printf("%s\n", qPrintable(p));
    if (!problems.isEmpty()) return 1;
    std::printf("track as expected: start markers of rows 1..32, finish line at x = 1000, black between\n");
    return 0;
}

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

// The run states whose commands are those enabled, joined by "or": "not validated" and "cleared"
// differ only in what the buttons cannot show.
QString StateName(const bool on[4]) {
    QStringList names;
    for (const auto phase : kPhases) {
        if (ShowsCommands(phase, on[0], on[1], on[2], on[3])) names << NameOf(phase);
    }
    return names.isEmpty() ? QString("none of the run states") : names.join(" or ");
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

int State(const char* file) {
    const QImage shot = ReadImage(file);
    if (shot.isNull()) return 2;
    if (!ScreenLargeEnough(shot)) return 1;
    QString listing;
    const QString name = ButtonsState(shot, &listing);
    std::printf("%s: %s\n", qPrintable(listing), qPrintable(name));
    return 0;
}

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
    if (!ScreenLargeEnough(shot)) return 1;
    QStringList waiting;
    for (int row = 1; row <= kRows; ++row) {
        if (!ArrivedMarker(shot, row)) waiting << QString::number(row);
    }
    QString listing;
    const QString name = ButtonsState(shot, &listing);
    const QString finished = NameOf(carovana::testing::Phase::Finished);
    if (!waiting.isEmpty()) std::printf("no marker past the finish line in rows %s\n", qPrintable(waiting.join(' ')));
    if (name != finished) std::printf("buttons %s: %s, not finished\n", qPrintable(listing), qPrintable(name));
    if (!waiting.isEmpty() || name != finished) return 1;
    std::printf("finished: every marker past the finish line; %s\n", qPrintable(listing));
    return 0;
}

int Track(const char* shotFile, const char* expectedFile) {
    const QImage shot = ReadImage(shotFile);
    const QImage expected = ReadImage(expectedFile);
    if (shot.isNull() || expected.isNull() || !ExpectedLargeEnough(expected)) return 2;
    if (!ScreenLargeEnough(shot)) return 1;
    const QStringList lines = TrackDifferences(shot, expected, 20);
    for (const QString& l : lines) std::printf("%s\n", qPrintable(l));
    if (!lines.isEmpty()) return 1;
    std::printf("track as expected: all %d cells of rows 1..32, columns 0..1009, and the black between\n",
                kRows * kAreaWidth);
    return 0;
}

// The fresh track at an integer scale: the window's pixel (x, y) covers the screen's block
// [f x, f x + f) x [f y, f y + f), all of one colour, white or black as at scale 1.
int Scaled(const char* file, const char* factorText) {
    const QImage shot = ReadImage(file);
    const int f = QString::fromLocal8Bit(factorText).toInt();
    if (shot.isNull() || f < 1) return 2;
    if (shot.width() < f * (kSfondoLeft + kSfondoWidth) || shot.height() < f * kSfondoHeight) {
        std::printf("the screen is only %d x %d for a scale of %d\n", shot.width(), shot.height(), f);
        return 1;
    }
    int mixed = 0, wrong = 0, lines = 0;
    for (int y = 0; y < kAreaHeight; ++y) {
        for (int x = 0; x < kAreaWidth; ++x) {
            const int left = f * (kAreaLeft + x), top = f * (kAreaTop + y);
            const QRgb corner = shot.pixel(left, top);
            bool one = true;
            for (int dy = 0; dy < f && one; ++dy) {
                for (int dx = 0; dx < f && one; ++dx) one = shot.pixel(left + dx, top + dy) == corner;
            }
            const bool white = WhiteInArea(x, y);
            const bool right = white ? IsWhite(corner) : IsBlack(corner);
            if (one && right) continue;
            ++(one ? wrong : mixed);
            if (++lines <= 10) {
                std::printf("track pixel (%d, %d), screen block at (%d, %d): %s, not %s\n", x, y, left, top,
                            one ? qPrintable(Describe(corner)) : "not of one colour", white ? "white" : "black");
            }
        }
    }
    if (mixed + wrong > 0) {
        std::printf("%d blocks of mixed colours, %d of the wrong colour\n", mixed, wrong);
        return 1;
    }
    // The finish line across the whole area: exactly f columns of white between black ones.
    const int finish = f * (kAreaLeft + kFinishX);
    for (int y = f * kAreaTop; y < f * (kAreaTop + kAreaHeight); ++y) {
        const bool line = IsWhite(shot.pixel(finish, y)) && IsWhite(shot.pixel(finish + f - 1, y)) &&
                          IsBlack(shot.pixel(finish - 1, y)) && IsBlack(shot.pixel(finish + f, y));
        if (!line) {
            std::printf("the finish line at screen row %d is not %d px of white between black\n", y, f);
            return 1;
        }
    }
    std::printf("scaled track as expected at %dx: every pixel of the track a %d x %d block of one colour, "
                "the finish line %d px wide white\n", f, f, f, f);
    return 0;
}

// The fresh track at a fractional scale r (1.5 on a 1080p projector): every pixel of the area pure
// white or pure black, all 32 start markers the same height and the same gap apart, the finish line
// one colour, 1 or 2 px wide.
int Fractional(const char* file, const char* ratioText) {
    const QImage shot = ReadImage(file);
    const double r = QString::fromLocal8Bit(ratioText).toDouble();
    if (shot.isNull() || r <= 1) return 2;
    const int left = static_cast<int>(std::lround(kAreaLeft * r)), top = static_cast<int>(std::lround(kAreaTop * r));
    const int width = static_cast<int>(std::lround(kAreaWidth * r)), height = static_cast<int>(std::lround(kAreaHeight * r));
    if (shot.width() < left + width || shot.height() < top + height) {
        std::printf("the screen is only %d x %d for a scale of %g\n", shot.width(), shot.height(), r);
        return 1;
    }
    int blended = 0;
    for (int y = top; y < top + height - 1; ++y) {
        for (int x = left; x < left + width - 1; ++x) blended += IsWhite(shot.pixel(x, y)) || IsBlack(shot.pixel(x, y)) ? 0 : 1;
    }
    // Down the start markers: runs of white (rows) and black (gaps).
    std::vector<int> rows, gaps;
    const int x = left + static_cast<int>(std::lround(5 * r));
    int run = 0;
    bool white = false;
    for (int y = top; y < top + height; ++y) {
        const bool w = IsWhite(shot.pixel(x, y));
        if (w != white && run > 0) (white ? rows : gaps).push_back(run), run = 0;
        white = w;
        ++run;
    }
    if (!gaps.empty()) gaps.erase(gaps.begin());  // above the first row
    const auto [rowMin, rowMax] = std::minmax_element(rows.begin(), rows.end());
    const auto [gapMin, gapMax] = std::minmax_element(gaps.begin(), gaps.end());
    int finish = 0;
    for (int dx = -3; dx <= 3; ++dx) finish += IsWhite(shot.pixel(left + static_cast<int>(std::lround(kFinishX * r)) + dx, top + height / 2)) ? 1 : 0;
    const bool ok = blended == 0 && rows.size() == static_cast<std::size_t>(kRows) && *rowMin == *rowMax && !gaps.empty() &&
                    *gapMax == *gapMin && finish >= 1 && finish <= 2;
    std::printf("%s at %g: %d blended pixels, %zu rows %d..%d px tall, gaps %d..%d px, finish line %d px\n",
                ok ? "fractional track as expected" : "fractional track wrong", r, blended, rows.size(),
                rows.empty() ? 0 : *rowMin, rows.empty() ? 0 : *rowMax, gaps.empty() ? 0 : *gapMin, gaps.empty() ? 0 : *gapMax,
                finish);
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == "check" && argc == 3) return Check(argv[2]);
    if (mode == "state" && argc == 3) return State(argv[2]);
    if (mode == "finished" && argc == 3) return Finished(argv[2]);
    if (mode == "scaled" && argc == 4) return Scaled(argv[2], argv[3]);
    if (mode == "fractional" && argc == 4) return Fractional(argv[2], argv[3]);
    if (mode == "track" && argc == 4) return Track(argv[2], argv[3]);
    std::fprintf(stderr,
                 "usage: %s check SHOT.png | state SHOT.png | scaled SHOT.png FACTOR | finished SHOT.png |"
                 " track SHOT.png EXPECTED.png\n",
                 argv[0]);
    return 2;
}
