// SPDX-License-Identifier: GPL-3.0-or-later
// RunStack: the runs in progress, innermost last: each started by "Via" and not yet returned, with
// its own pace clock and the elapsed time it has reached. A run suspended and cleared waits under
// the runs started after it, so there may be several; only the innermost one moves.
#pragma once

#include <vector>

#include "simulation/pace_clock.h"

namespace carovana {

class RunStack {
public:
    struct Run {
        PaceClock clock;
        double lastT = 0;  // hours: the elapsed time of the run's last pass
    };

    // A run in progress for as long as this lives: pushed at its start, popped at its end.
    class Scope {
    public:
        Scope(RunStack& stack, PaceClock clock) : stack_(stack) { stack_.runs_.push_back({clock}); }
        ~Scope() { stack_.runs_.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        RunStack& stack_;
    };

    int depth() const { return static_cast<int>(runs_.size()); }
    // The innermost run's place, -1 when none is in progress; a run keeps its place while it waits.
    int innermost() const { return depth() - 1; }
    // The run at place k, or null once it has ended.
    Run* at(int k) { return k >= 0 && k < depth() ? &runs_[static_cast<std::size_t>(k)] : nullptr; }
    const Run* at(int k) const { return k >= 0 && k < depth() ? &runs_[static_cast<std::size_t>(k)] : nullptr; }
    std::vector<Run>& all() { return runs_; }

private:
    std::vector<Run> runs_;
};

}  // namespace carovana
