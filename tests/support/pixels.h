// SPDX-License-Identifier: GPL-3.0-or-later
// Pixels of a picture as the project's colours: what a test reads off a grab, a file or a render.
#pragma once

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

}  // namespace carovana::testing
