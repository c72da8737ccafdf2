// SPDX-License-Identifier: GPL-3.0-or-later
// QtColour: a packed Colour as the toolkit's painters and images take it.
#pragma once

#include <QColor>
#include <QRgb>

#include "track/colour.h"

namespace carovana {

constexpr QRgb ToQRgb(Colour c) {
    return qRgb(static_cast<int>(RedOf(c)), static_cast<int>(GreenOf(c)), static_cast<int>(BlueOf(c)));
}

inline QColor ToQColor(Colour c) { return QColor::fromRgb(ToQRgb(c)); }

}  // namespace carovana
