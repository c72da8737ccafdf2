// SPDX-License-Identifier: GPL-3.0-or-later
// SweepWorker: works a sweep's cases out on threads of its own, so that the window
// stays responsive and a run in the main window goes on undisturbed; the figures come back to
// the window's thread in order, as signals.
#pragma once

#include <atomic>
#include <memory>
#include <thread>

#include <QObject>

#include "sweep/sweep_grid.h"
#include "sweep/sweep_runner.h"

namespace carovana {

// How a work ended: every case handed over, cancelled, or stopped by the system: no thread for
// the work at all, memory that ran out, or another failure of the sweep.
enum class WorkEnd { Completed, Cancelled, NoThread, NoMemory, Failed };

class SweepWorker : public QObject {
    Q_OBJECT

public:
    explicit SweepWorker(QObject* parent = nullptr);
    ~SweepWorker() override;  // cancels and waits

    // Starts the cases of grid, with their runs when run is true, on jobs threads; a start while
    // one is working cancels that one first.
    void start(const SweepGrid& grid, bool run, int jobs);
    // Stops the work: no more figures come, and once this returns no thread of it is left.
    void cancel();
    bool working() const { return thread_.joinable() && !finished_; }
    // Where the work's threads come from; empty, plain ones. Tests put one here that refuses some.
    void useThreadStarter(ThreadStarter starter) { starter_ = std::move(starter); }

signals:
    void caseDone(const carovana::CaseFigures& figures);
    // The work is over, however it ended; always after its last caseDone, on this object's thread.
    void finished(carovana::WorkEnd end);

private:
    // Tells this object's thread, from any thread, that the work of generation ended.
    void endLater(WorkEnd end, unsigned generation);

    std::jthread thread_;
    std::shared_ptr<std::atomic<bool>> cancel_;
    ThreadStarter starter_;
    unsigned generation_ = 0;  // figures of a cancelled work, still on their way, are dropped
    bool finished_ = true;
};

}  // namespace carovana
