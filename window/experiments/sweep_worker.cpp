// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/experiments/sweep_worker.h"

#include <exception>
#include <new>
#include <system_error>

#include <QMetaObject>

namespace carovana {

SweepWorker::SweepWorker(QObject* parent) : QObject(parent) {}

SweepWorker::~SweepWorker() { cancel(); }

void SweepWorker::start(const SweepGrid& grid, bool run, int jobs) {
    cancel();
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    const unsigned generation = ++generation_;
    finished_ = false;
    // The thread hands each case to this object's thread; what arrives after a cancel, or for an
    // older generation, is dropped there.
    // This object outlives the thread (its destructor waits for it), so the thread may name it.
    SweepWorker* owner = this;
    auto body = [owner, grid, run, jobs, cancel = cancel_, starter = starter_, generation] {
        SweepWork work;
        work.run = run;
        work.jobs = jobs;
        work.cancel = cancel.get();
        work.startThread = starter;
        // Nothing may leave the thread: an exception there would take the whole program down.
        WorkEnd end = WorkEnd::Failed;
        try {
            const bool completed = RunSweep(grid, work, [&](const CaseFigures& figures) {
                QMetaObject::invokeMethod(
                    owner,
                    [owner, figures, generation] {
                        if (owner->generation_ == generation && !owner->finished_) emit owner->caseDone(figures);
                    },
                    Qt::QueuedConnection);
            });
            end = completed ? WorkEnd::Completed : WorkEnd::Cancelled;
        } catch (const std::bad_alloc&) {
            end = WorkEnd::NoMemory;
        } catch (...) {
        }
        owner->endLater(end, generation);
    };
    try {
        thread_ = starter_ ? starter_(std::move(body)) : std::jthread(std::move(body));
    } catch (const std::system_error&) {
        endLater(WorkEnd::NoThread, generation);
    } catch (const std::bad_alloc&) {
        endLater(WorkEnd::NoMemory, generation);
    }
}

void SweepWorker::endLater(WorkEnd end, unsigned generation) {
    QMetaObject::invokeMethod(
        this,
        [this, end, generation] {
            if (generation_ != generation || finished_) return;
            finished_ = true;
            emit finished(end);
        },
        Qt::QueuedConnection);
}

void SweepWorker::cancel() {
    if (cancel_) cancel_->store(true);
    if (thread_.joinable()) thread_.join();
    const bool wasWorking = !finished_;
    finished_ = true;
    ++generation_;
    if (wasWorking) emit finished(WorkEnd::Cancelled);
}

}  // namespace carovana
