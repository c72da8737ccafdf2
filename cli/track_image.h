// Track image: the final track as the window draws it, rendered into a QImage and saved as PNG.
#pragma once

#include <optional>
#include <string>

#include <QImage>

#include "files/whole_file.h"
#include "track/track.h"

namespace carovana::cli {

constexpr int kImageWidth = kTrackColumns;  // the picture area Sfondo, 1014 x 485 pixels
constexpr int kImageHeight = 485;
constexpr int kFinishTop = 0;
constexpr int kFinishBottom = 480;

// Top and bottom pixel rows of track row i: rows are 15 pixels apart with black between them.
constexpr int RowTop(int i) { return 15 * i - 12; }
constexpr int RowBottom(int i) { return 15 * i - 2; }

// Rows 1..rows on black, then the white finish line Traguardo on top of them.
QImage RenderTrack(const Track& track, int rows);

// Encodes the image as PNG and writes it whole or not at all (WriteWholeFile).
std::optional<WriteFailure> WriteTrackImage(const Track& track, int rows, const std::string& path);

}  // namespace carovana::cli
