#include "cli/track_image.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <QFileInfo>
#include <QString>

#include "simulation/colour.h"

namespace carovana::cli {

namespace {

QRgb ToQRgb(Colour c) {
    return qRgb(static_cast<int>(RedOf(c)), static_cast<int>(GreenOf(c)), static_cast<int>(BlueOf(c)));
}

}  // namespace

QImage RenderTrack(const Track& track, int rows) {
    QImage image(kImageWidth, kImageHeight, QImage::Format_RGB32);
    image.fill(ToQRgb(kBlack));
    for (int i = 1; i <= rows; ++i) {
        for (int x = 0; x < kTrackColumns; ++x) {
            const QRgb colour = ToQRgb(track.colourAt(i, x));
            for (int y = RowTop(i); y <= RowBottom(i); ++y) image.setPixel(x, y, colour);
        }
    }
    for (int y = kFinishTop; y <= kFinishBottom; ++y) image.setPixel(kFinishColumn, y, ToQRgb(kWhite));
    return image;
}

std::optional<std::string> WriteTrackImage(const Track& track, int rows, const std::string& path) {
    const QString target = QString::fromStdString(path);
    const QFileInfo info(target);
    if (info.isDir()) return "is a folder";
    // Renaming would replace a read-only file; refuse it as a plain write would.
    if (info.exists() && !info.isWritable()) return "the file is not writable";

    const std::string temporary = path + ".tmp";
    if (!RenderTrack(track, rows).save(QString::fromStdString(temporary), "PNG")) {
        std::remove(temporary.c_str());
        return "cannot write in its folder";
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const std::string reason = std::strerror(errno);
        std::remove(temporary.c_str());
        return reason;
    }
    return std::nullopt;
}

}  // namespace carovana::cli
