// SPDX-License-Identifier: GPL-3.0-or-later
// PNG bytes for an opaque picture, written without the toolkit's image writer: the same bytes it
// writes (each row's filter chosen by the least sum of absolute differences, deflate level 6,
// filtered strategy, IDAT chunks of 8192 bytes), at a fraction of its filtering cost.
#pragma once

#include <optional>

#include <QByteArray>
#include <QImage>

namespace carovana {

// Only for an RGB32 image with no texts or colour space, which the toolkit writes as 8-bit RGB
// with a pHYs chunk; empty for any other, which the caller gives to the toolkit.
std::optional<QByteArray> RgbPngBytes(const QImage& image);

}  // namespace carovana
