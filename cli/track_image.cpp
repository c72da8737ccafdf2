// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/track_image.h"

#include <QBuffer>
#include <QByteArray>

#include "picture/qt_colour.h"

namespace carovana::cli {

// Paints a track into an image pixel by pixel, encodes it in memory as PNG and writes the bytes to
// a file. Encoding comes before writing, so a failed encoding is reported without the path being
// touched.
QImage RenderTrack(const Track& track, int rows) {
    QImage image(kImageWidth, kImageHeight, QImage::Format_RGB32);
    image.fill(ToQRgb(kBlack));
    // Rows count from 1. A track column is one pixel wide, repeated down the row from CellTop to
    // CellBottom inclusive.
    for (int i = 1; i <= rows; ++i) {
        for (int x = 0; x < kTrackColumns; ++x) {
            const QRgb colour = ToQRgb(track.colourAt(i, x));
            for (int y = CellTop(i); y <= CellBottom(i); ++y) image.setPixel(x, y, colour);
        }
    }
    for (int y = kFinishTop; y <= kFinishBottom; ++y) image.setPixel(kFinishColumn, y, ToQRgb(kWhite));
    return image;
}

QByteArray TrackPng(const Track& track, int rows) {
    QByteArray png;
    // The buffer writes straight into png, so png must outlive it.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // Returns a new empty array on failure, because png may already hold part of the file and
    // WriteTrackImage tests only for emptiness.
    if (!RenderTrack(track, rows).save(&buffer, "PNG")) return {};
    return png;
}

std::optional<WriteFailure> WriteTrackImage(const Track& track, int rows, const std::string& path) {
    const QByteArray png = TrackPng(track, rows);
    if (png.isEmpty()) return WriteFailure{WriteFailure::Kind::WriteFailed, "cannot encode the picture as PNG"};
    return WriteWholeFile(path, std::string_view(png.constData(), static_cast<std::size_t>(png.size())));
}

}  // namespace carovana::cli
