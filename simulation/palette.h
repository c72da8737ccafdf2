// SPDX-License-Identifier: GPL-3.0-or-later
// SetPalette: the speed gradient from cyan to red (or to yellow) that colours the participants.
#pragma once

#include <cstdint>

#include "simulation/run_state.h"

namespace carovana {

// Writes Palette(0..n): cyan at 0, red (f false) or yellow (f true) at n; entries above n
// keep what an earlier fill left. n must lie in 1..99.
void SetPalette(RunState& state, std::uint8_t n, bool f);

}  // namespace carovana
