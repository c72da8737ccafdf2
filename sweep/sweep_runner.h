// SPDX-License-Identifier: GPL-3.0-or-later
// SweepRunner: works out the cases of a grid, or of one slice of it, and hands their figures over in
// the grid's order; full runs go to a pool of threads, the closed-form plan stays on the caller's.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

#include "sweep/case_figures.h"
#include "sweep/sweep_grid.h"

namespace carovana {

// Every stride-th case from first: the part K of N of a sweep split over machines is first K - 1,
// stride N.
struct SweepSlice {
    std::uint64_t first = 0;
    std::uint64_t stride = 1;
};

std::uint64_t CasesIn(const SweepGrid& grid, SweepSlice slice);

// Starts a thread running body, throwing std::system_error when the system gives no more threads,
// as std::jthread's constructor does; tests put one here that refuses a chosen start.
using ThreadStarter = std::function<std::jthread(std::function<void()> body)>;

struct SweepWork {
    bool run = false;  // the time-stepped run of every case too
    int jobs = 1;      // threads for the runs; the plan alone is never threaded
    SweepSlice slice;
    const std::atomic<bool>* cancel = nullptr;  // raised: no more cases start, a run in progress stops
    ThreadStarter startThread;                  // empty: a plain std::jthread
};

// Calls onCase for each case of the slice in the grid's order, on the calling thread, holding no
// more than a few cases per thread at a time, whatever the number of cases. Returns false when the
// cancel flag stopped it. An exception thrown by onCase stops the workers and leaves the call.
// Fewer threads than jobs, when the system gives no more (or no memory for their workspaces), work
// all the cases out all the same; with none, the calling thread does. Memory that runs out in a
// case throws std::bad_alloc out of the call, once every thread started has ended.
bool RunSweep(const SweepGrid& grid, const SweepWork& work, const std::function<void(const CaseFigures&)>& onCase);

}  // namespace carovana
