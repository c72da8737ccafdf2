// SPDX-License-Identifier: GPL-3.0-or-later
// SweepCommand: a sweep's cases worked out in order and written as CSV or JSON lines, in pieces.
#pragma once

#include <cstdint>

#include "cli/options.h"
#include "files/whole_file.h"

namespace carovana::cli {

struct SweepOutput {
    std::uint64_t seed = 0;  // the random speeds' first seed: --seed's, or the clock's
    int jobs = 1;            // threads for the runs
    bool progressOnTerminal = false;
};

// The header (in the first part only, so that the parts joined have one) and a row per case,
// handed to sink a few tens of kilobytes at a time. False when the sink refused a piece.
bool EmitSweep(const Options& options, const SweepOutput& output, const FileSink& sink);

// The threads this process may run on.
int AvailableCores();

}  // namespace carovana::cli
