// SPDX-License-Identifier: GPL-3.0-or-later
// WindowFont: the window's font, small and narrow enough for the pixel boxes the layout gives its texts.
#pragma once

#include <QFont>

namespace carovana {

// The toolkit's family, condensed, at the largest pixel size whose lines fit the 15-pixel rows
// and whose widest texts (a 50 km leg, a time with two-digit hours) fit their labels.
QFont WindowFont(const QFont& base);

}  // namespace carovana
