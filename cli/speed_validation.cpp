// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/speed_validation.h"

#include <cstdint>

namespace carovana::cli {

namespace {

// Rows past the list keep their load default, as the window's hidden scroll bars do.
void SetManualSpeeds(const std::vector<int>& speeds, RunState& state) {
    for (std::size_t k = 0; k < speeds.size(); ++k) state.VelMan[k + 1] = speeds[k];
    TakeManualSpeeds(state);
}

}  // namespace

void ValidateSpeeds(const Options& options, RunState& state, Track& track, RandomSource& random) {
    state.NumPart = static_cast<std::uint8_t>(options.count);
    switch (options.mode) {
        case SpeedMode::Fixed: TakeFixedSpeed(state, options.fixedSpeed); break;
        case SpeedMode::Random: DrawRandomSpeeds(state, options.randomMax, [&random] { return random.next(); }); break;
        case SpeedMode::Manual: SetManualSpeeds(options.speeds, state); break;
    }
    ColourRowsBySpeed(state);
    PaintStartMarkers(state, track);
}

}  // namespace carovana::cli
