// SPDX-License-Identifier: GPL-3.0-or-later
// Pixels of a picture as the project's colours: what a test reads off a grab, a file or a render.
#pragma once

#include <algorithm>

#include <QImage>
#include <QRgb>

#include "track/colour.h"

namespace carovana::testing {

// A pixel's colour, its alpha left out.
inline Colour ColourOf(QRgb p) {
    return Rgb(static_cast<std::uint32_t>(qRed(p)), static_cast<std::uint32_t>(qGreen(p)),
               static_cast<std::uint32_t>(qBlue(p)));
}

inline Colour ColourAt(const QImage& image, int x, int y) { return ColourOf(image.pixel(x, y)); }

// How many pixels two pictures of the same size differ in.
inline int Differing(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    }
    return n;
}

// The largest difference of the three channels: 0 for the same colour, 255 for black and white.
inline int ColourDistance(Colour a, Colour b) {
    const auto channel = [](std::uint32_t x, std::uint32_t y) { return x > y ? x - y : y - x; };
    return static_cast<int>(std::max({channel(RedOf(a), RedOf(b)), channel(GreenOf(a), GreenOf(b)),
                                      channel(BlueOf(a), BlueOf(b))}));
}

// Whether a pixel of nearly this colour lies in column x within `radius` rows of y: where a
// smoothed line of a few pixels' width crosses the column.
inline bool ColourNear(const QImage& image, int x, int y, int radius, Colour colour, int tolerance = 48) {
    for (int dy = -radius; dy <= radius; ++dy) {
        if (y + dy < 0 || y + dy >= image.height()) continue;
        if (ColourDistance(ColourAt(image, x, y + dy), colour) <= tolerance) return true;
    }
    return false;
}

}  // namespace carovana::testing
