// SPDX-License-Identifier: GPL-3.0-or-later
// Reading carovana's window off the screen, for the tools that look at it from outside: where its
// track and buttons stand, what a freshly opened window shows, and a track against a picture.
//
// The places below are this outside check's own idea of the window, written out here on purpose
// and not taken from the window's headers or the track's geometry: if the window moves a control
// or its drawing area, these tools see it in the wrong place and fail.
//
// The window's client area is expected at the screen's top-left corner, where it opens when no
// window manager moves it.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

namespace screen {

// Sfondo, the sunken frame around the track, and the drawing area inside its border.
constexpr int kSfondoLeft = 22;
constexpr int kSfondoWidth = 1014;
constexpr int kSfondoHeight = 485;
constexpr int kBorder = 2;
constexpr int kAreaLeft = kSfondoLeft + kBorder;
constexpr int kAreaTop = kBorder;
constexpr int kAreaWidth = 1010;
constexpr int kAreaHeight = 481;

// The track inside the drawing area: rows 1..32 of 11 pixels, 15 apart; the finish line's column.
constexpr int kFinishX = 1000;
constexpr int kRows = 32;
constexpr int kMarkerWidth = 10;
constexpr int RowTop(int row) { return 15 * row - 12; }
constexpr int RowBottom(int row) { return 15 * row - 2; }

// The window's client area.
constexpr int kWindowWidth = 1224;
constexpr int kWindowHeight = 637;

// The four buttons of "Comandi", in the order they stand: screen rectangles of 57 x 25.
struct Button {
    const char* caption;
    int left, top;
};
constexpr Button kButtons[] = {{"Via", 744, 600}, {"Sospendi", 808, 600}, {"Ripristina", 872, 600},
                               {"Esci", 936, 600}};
constexpr int kButtonWidth = 57;
constexpr int kButtonHeight = 25;

inline bool IsWhite(QRgb p) { return (p & 0xFFFFFF) == 0xFFFFFF; }
inline bool IsBlack(QRgb p) { return (p & 0xFFFFFF) == 0; }

// In the drawing area of a window just opened: white start markers, columns 0..9 of rows
// y = 15i - 12 .. 15i - 2, and the white finish line at x = 1000; black everywhere else.
inline bool WhiteInArea(int x, int y) {
    if (x == kFinishX) return true;
    const int row = (y + 12) / 15;
    return x < kMarkerWidth && row >= 1 && row <= kRows && y <= RowBottom(row);
}

QString Describe(QRgb p);

// What differs from the picture of a freshly opened window; empty when all is as expected.
QStringList FreshWindowProblems(const QImage& screen);

// One line across Sfondo through row 32: border, white marker, black track, finish line, border.
// A grab of kSfondoWidth x 1 pixels at (kSfondoLeft, kProbeY) is a cheap sign that the track is up.
constexpr int kProbeY = kAreaTop + 15 * kRows - 7;
bool ProbeLineShown(const QImage& line);

// Differences between the drawing area on the screen and the expected picture (pixel (x, y) =
// drawing-area pixel): one line per run of neighbouring cells (row, columns) that are wrong in the
// same way, one per pixel between the rows, at most `shown` lines, then the totals. Empty when
// they agree.
QStringList TrackDifferences(const QImage& screen, const QImage& expected, int shown);

// The image in `file`, or a null image after saying on stderr that it cannot be read.
QImage ReadImage(const char* file);

// Whether a screenshot holds the whole window; says so on stdout when it does not.
bool ScreenLargeEnough(const QImage& screen);

// Whether an expected track covers the drawing area; says so on stderr when it does not.
bool ExpectedLargeEnough(const QImage& expected);

}  // namespace screen
