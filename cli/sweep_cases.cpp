// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/sweep_cases.h"

namespace carovana::cli {

SweepGrid SweepCases(const Options& options, std::uint64_t seed) {
    TripCase base;
    base.count = options.count;
    base.lengthKm = options.lengthKm;
    base.seed = seed;
    switch (options.mode) {
        case SpeedMode::Fixed: base.choice = SpeedChoice::Fixed; break;
        case SpeedMode::Random: base.choice = SpeedChoice::Random; break;
        case SpeedMode::Manual: base.choice = SpeedChoice::Manual; break;
    }
    base.fixedSpeed = options.fixedSpeed;
    base.randomMax = options.randomMax;
    for (std::size_t k = 0; k < options.speeds.size() && k < base.manualSpeeds.size(); ++k) {
        base.manualSpeeds[k] = options.speeds[k];
    }
    return SweepGrid(base, options.sweep->axes, options.sweep->repeats);
}

SweepSlice SliceOf(const Shard& shard) { return SweepSlice{shard.part - 1, shard.parts}; }

}  // namespace carovana::cli
