// SPDX-License-Identifier: GPL-3.0-or-later
// SweepCases: the grid of cases a sweep's options ask for, around the case the other options give.
#pragma once

#include <cstdint>

#include "cli/options.h"
#include "sweep/sweep_grid.h"
#include "sweep/sweep_runner.h"

namespace carovana::cli {

// options holds a sweep; seed is --seed's, or the clock's when none was given.
SweepGrid SweepCases(const Options& options, std::uint64_t seed);

// The cases of --shard K/N.
SweepSlice SliceOf(const Shard& shard);

}  // namespace carovana::cli
