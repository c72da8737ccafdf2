// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/sweep_cases.h"

#include "cli/speed_validation.h"

namespace carovana::cli {

// Builds a sweep's grid and its shard's slice; options.sweep must hold a value, since it is
// dereferenced here.
SweepGrid SweepCases(const Options& options, std::uint64_t seed) {
    return SweepGrid(CaseOf(options, seed), options.sweep->axes, options.sweep->repeats);
}

// Shards count from 1 and slices from 0: part 2 of 4 becomes {1, 4}.
SweepSlice SliceOf(const Shard& shard) { return SweepSlice{shard.part - 1, shard.parts}; }

}  // namespace carovana::cli
