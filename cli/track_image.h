// SPDX-License-Identifier: GPL-3.0-or-later
// Track image: the final track as the window draws it, rendered into a QImage and saved as PNG.
#pragma once

#include <optional>
#include <string>

#include <QByteArray>
#include <QImage>

#include "files/whole_file.h"
#include "track/track.h"
#include "track/track_geometry.h"

namespace carovana::cli {

// The picture is Sfondo's size, 1014 x 485 pixels, its cells where the window's view has them.
constexpr int kImageWidth = kSfondoWidth;
constexpr int kImageHeight = kSfondoHeight;

// Rows 1..rows on black, then the white finish line Traguardo on top of them.
QImage RenderTrack(const Track& track, int rows);

// The image as the bytes of a PNG file; empty when it cannot be encoded.
QByteArray TrackPng(const Track& track, int rows);

// Encodes the image as PNG and writes it whole or not at all (WriteWholeFile).
std::optional<WriteFailure> WriteTrackImage(const Track& track, int rows, const std::string& path);

}  // namespace carovana::cli
