// SPDX-License-Identifier: GPL-3.0-or-later
// Speed validation: turns the chosen speed mode into the sorted, coloured speed table of a run.
#pragma once

#include "cli/options.h"
#include "simulation/run_state.h"
#include "simulation/speed_setup.h"
#include "track/track.h"

namespace carovana::cli {

// Does what the window's Convalida does, on a state that has its load defaults and a built
// track: NumPart, Vel (rows 1..N ascending), Colore and the start markers of all 32 rows.
// random is drawn from only in random mode, 32 numbers in row order.
void ValidateSpeeds(const Options& options, RunState& state, Track& track, RandomSource& random);

}  // namespace carovana::cli
