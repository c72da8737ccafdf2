// SPDX-License-Identifier: GPL-3.0-or-later
// TrackGeometry: where the track's cells stand in pixels, in the window's view and in its pictures.
#pragma once

#include "track/track.h"

namespace carovana {

// Sfondo, the sunken frame around the track, and the drawing area inside its 2-pixel border;
// track columns 1010..1013 lie under the border.
constexpr int kSfondoWidth = kTrackColumns;  // 1014
constexpr int kSfondoHeight = 485;
constexpr int kAreaWidth = 1010;
constexpr int kAreaHeight = 481;

// Row i's cells span y = 15i - 12 .. 15i - 2, both ends drawn, with black between the rows. The
// row's labels and its SetManual stand at the same height in their own parents.
constexpr int kRowPitch = 15;
constexpr int kCellHeight = 11;
constexpr int CellTop(int row) { return kRowPitch * row - 12; }
constexpr int CellBottom(int row) { return CellTop(row) + kCellHeight - 1; }

// Sfondo's height when it shows rows 1..rows.
constexpr int SfondoHeightFor(int rows) { return kRowPitch * rows + 4; }

// The white finish line Traguardo, over column kFinishColumn, from the top of the area to its bottom.
constexpr int kFinishTop = 0;
constexpr int kFinishBottom = kAreaHeight - 1;

}  // namespace carovana
