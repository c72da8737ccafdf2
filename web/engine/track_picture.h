// SPDX-License-Identifier: GPL-3.0-or-later
// TrackPicture: the track's drawing area as the window shows it, in RGBA bytes for a canvas:
// kAreaWidth x kAreaHeight pixels, row i's cells at y = CellTop(i)..CellBottom(i), black between
// the rows, and the white finish line over column kFinishColumn from top to bottom.
#pragma once

#include <cstdint>
#include <vector>

#include "track/track.h"

namespace carovana::web {

class TrackPicture {
public:
    TrackPicture();
    // Draws every cell of track; returns the rows whose pixels changed, row i as bit i - 1, so that
    // the page puts only those on its canvas.
    std::uint32_t draw(const Track& track);
    const std::uint8_t* bytes() const { return rgba_.data(); }
    std::size_t size() const { return rgba_.size(); }

private:
    std::vector<std::uint8_t> rgba_;
};

}  // namespace carovana::web
