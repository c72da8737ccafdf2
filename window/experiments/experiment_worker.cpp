// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/experiments/experiment_worker.h"

#include <QMetaObject>

namespace carovana {

ExperimentWorker::ExperimentWorker(QObject* parent) : QObject(parent) {}

ExperimentWorker::~ExperimentWorker() { cancel(); }

void ExperimentWorker::start(const SweepGrid& grid, bool run, int jobs) {
    cancel();
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    const unsigned generation = ++generation_;
    finished_ = false;
    // The thread hands each case to this object's thread; what arrives after a cancel, or for an
    // older generation, is dropped there.
    // This object outlives the thread (its destructor waits for it), so the thread may name it.
    ExperimentWorker* owner = this;
    thread_ = std::thread([owner, grid, run, jobs, cancel = cancel_, generation] {
        SweepWork work;
        work.run = run;
        work.jobs = jobs;
        work.cancel = cancel.get();
        const bool completed = RunSweep(grid, work, [&](const CaseFigures& figures) {
            QMetaObject::invokeMethod(
                owner,
                [owner, figures, generation] {
                    if (owner->generation_ == generation && !owner->finished_) emit owner->caseDone(figures);
                },
                Qt::QueuedConnection);
        });
        QMetaObject::invokeMethod(
            owner,
            [owner, completed, generation] {
                if (owner->generation_ != generation || owner->finished_) return;
                owner->finished_ = true;
                emit owner->finished(completed);
            },
            Qt::QueuedConnection);
    });
}

void ExperimentWorker::cancel() {
    if (cancel_) cancel_->store(true);
    if (thread_.joinable()) thread_.join();
    const bool wasWorking = !finished_;
    finished_ = true;
    ++generation_;
    if (wasWorking) emit finished(false);
}

}  // namespace carovana
