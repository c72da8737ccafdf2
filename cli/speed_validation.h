// SPDX-License-Identifier: GPL-3.0-or-later
// Speed validation: the runner's options as a case, and that case's validation to the sorted,
// coloured speed table of a run.
#pragma once

#include <cstdint>

#include "cli/options.h"
#include "simulation/run_state.h"
#include "simulation/speed_setup.h"
#include "simulation/trip_case.h"
#include "track/track.h"

namespace carovana::cli {

// The case the options give, a sweep's base included; seed is the random draw's.
TripCase CaseOf(const Options& options, std::uint64_t seed = 0);

// Does what the window's Convalida does, on a state that has its load defaults and a built
// track: NumPart, Vel (rows 1..N ascending), Colore and the start markers of all 32 rows.
// random is drawn from only in random mode, 32 numbers in row order.
void ValidateSpeeds(const Options& options, RunState& state, Track& track, RandomSource& random);

}  // namespace carovana::cli
