// SPDX-License-Identifier: GPL-3.0-or-later
// Headless run: one validated run of Simula on its own state, track and recording display.
#pragma once

#include <memory>

#include "cli/options.h"
#include "cli/recording_display.h"
#include "simulation/run_event_log.h"
#include "simulation/run_state.h"
#include "simulation/working_state.h"
#include "track/track.h"

namespace carovana::cli {

struct HeadlessRun {
    explicit HeadlessRun(int pathLength) : display(pathLength) {}

    RunState state;
    Track track;
    RecordingDisplay display;
    WorkingState work;  // as Simula returned it
    RunEventLog events;
};

// Load defaults, track, validation, then the run to its end. On the heap: the track is large.
std::unique_ptr<HeadlessRun> RunHeadless(const Options& options);

}  // namespace carovana::cli
