// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/engine/track_picture.h"

#include "track/track_geometry.h"

namespace carovana::web {

namespace {

// Sets changed but never resets it, so one flag can gather a whole row. The alpha byte is left as
// it is.
void Put(std::uint8_t* pixel, Colour c, bool& changed) {
    const std::uint8_t r = static_cast<std::uint8_t>(RedOf(c));
    const std::uint8_t g = static_cast<std::uint8_t>(GreenOf(c));
    const std::uint8_t b = static_cast<std::uint8_t>(BlueOf(c));
    if (pixel[0] == r && pixel[1] == g && pixel[2] == b) return;
    pixel[0] = r;
    pixel[1] = g;
    pixel[2] = b;
    changed = true;
}

}  // namespace

TrackPicture::TrackPicture() : rgba_(static_cast<std::size_t>(kAreaWidth) * kAreaHeight * 4, 0) {
    // Opaque black, with the finish line, which never changes.
    for (std::size_t k = 3; k < rgba_.size(); k += 4) rgba_[k] = 255;
    bool changed = false;
    for (int y = kFinishTop; y <= kFinishBottom; ++y) {
        // Four bytes a pixel, rows one after another from the top.
        Put(&rgba_[(static_cast<std::size_t>(y) * kAreaWidth + kFinishColumn) * 4], kWhite, changed);
    }
}

std::uint32_t TrackPicture::draw(const Track& track) {
    std::uint32_t changed = 0;
    for (int row = 1; row <= kTrackRows; ++row) {
        // Each row's cells are drawn once into its top line, which its other lines then copy.
        const int top = CellTop(row);
        std::uint8_t* line = &rgba_[static_cast<std::size_t>(top) * kAreaWidth * 4];
        bool rowChanged = false;
        for (int x = 0; x < kAreaWidth; ++x) {
            // The finish line's pixel stays white in the top line, so copying that whole line
            // below keeps it.
            if (x == kFinishColumn) continue;
            Put(line + static_cast<std::size_t>(x) * 4, track.colourAt(row, x), rowChanged);
        }
        // An unchanged top line means that the lines below, copied from it earlier, still match.
        if (!rowChanged) continue;
        // Row 1 gives 1 and row 3 gives 4; 32 bits leave room for 32 rows at most.
        changed |= 1u << (row - 1);
        for (int y = top + 1; y <= CellBottom(row); ++y) {
            std::copy(line, line + static_cast<std::size_t>(kAreaWidth) * 4, &rgba_[static_cast<std::size_t>(y) * kAreaWidth * 4]);
        }
    }
    return changed;
}

}  // namespace carovana::web
