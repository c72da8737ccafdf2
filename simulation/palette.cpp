// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulation/palette.h"

#include <cassert>
#include <cmath>

namespace carovana {

void SetPalette(RunState& state, std::uint8_t n, bool f) {
    // An n of 0 would divide by zero below; 100 would write past the last entry.
    assert(n >= 1 && n < kPaletteSize);
    for (int i = 0; i <= n; ++i) {
        // With n = 2, i = 1 gives 127.5, floored to 127.
        const auto c = static_cast<std::uint32_t>(std::floor(255.0 * i / n));
        state.Palette[i] = f ? Rgb(c, 255, 255 - c) : Rgb(c, 255 - c, 255 - c);
    }
}

}  // namespace carovana
