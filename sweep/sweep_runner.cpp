// SPDX-License-Identifier: GPL-3.0-or-later
#include "sweep/sweep_runner.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace carovana {

namespace {

bool Cancelled(const std::atomic<bool>* cancel) { return cancel != nullptr && cancel->load(std::memory_order_relaxed); }

bool RunInline(const SweepGrid& grid, const SweepWork& work, std::uint64_t n,
               const std::function<void(const CaseFigures&)>& onCase, CaseWorkspace& workspace) {
    for (std::uint64_t k = 0; k < n; ++k) {
        if (Cancelled(work.cancel)) return false;
        const TripCase trip = grid.caseAt(work.slice.first + k * work.slice.stride);
        if (work.run) {
            try {
                onCase(workspace.run(trip, work.cancel));
            } catch (const CaseCancelled&) {
                return false;
            }
        } else {
            onCase(workspace.plan(trip));
        }
    }
    return true;
}

std::jthread StartThread(const SweepWork& work, std::function<void()> body) {
    if (work.startThread) return work.startThread(std::move(body));
    return std::jthread(std::move(body));
}

// One workspace per thread wanted, or as many as memory allows; at least one, or std::bad_alloc.
// They are made before any thread starts, so that a worker never fails for want of one.
std::vector<std::unique_ptr<CaseWorkspace>> Workspaces(std::size_t wanted) {
    std::vector<std::unique_ptr<CaseWorkspace>> workspaces;
    workspaces.reserve(wanted);
    try {
        while (workspaces.size() < wanted) workspaces.push_back(std::make_unique<CaseWorkspace>());
    } catch (const std::bad_alloc&) {
        if (workspaces.empty()) throw;
    }
    return workspaces;
}

// Workers take chunks of cases in order from one counter, each chunk's figures going into a slot
// of its own in a ring; the caller takes them out chunk by chunk, in order. A worker more than a
// ring ahead of the caller waits, so memory stays bounded however many cases there are. The ring
// is long enough in time that a worker the system holds up stops the others only after they have
// run a long way ahead: with a few cases per thread, a preempted thread held up all of them.
class ParallelSweep {
public:
    static constexpr std::uint64_t kChunk = 4;           // cases a worker takes at a time
    static constexpr std::size_t kChunksPerJob = 16;     // the ring: 64 cases ahead for each thread

    ParallelSweep(const SweepGrid& grid, const SweepWork& work, std::uint64_t n)
        : grid_(grid), work_(work), n_(n), chunks_((n + kChunk - 1) / kChunk),
          ring_(static_cast<std::size_t>(std::min<std::uint64_t>(chunks_, kChunksPerJob * static_cast<std::uint64_t>(work.jobs)))) {
        for (Slot& slot : ring_) slot.figures.reserve(kChunk);
    }

    // The threads the system refuses are done without: the table is the same for any number of
    // them, so a sweep goes on with those it has, and on the calling thread alone with none.
    // Every worker is started before the first wait, and none waits for another.
    bool deliver(const std::function<void(const CaseFigures&)>& onCase) {
        const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(static_cast<std::uint64_t>(work_.jobs), n_));
        const auto workspaces = Workspaces(wanted);
        // Declared after the workspaces, so that they are joined before the workspaces go.
        std::vector<std::jthread> workers;
        workers.reserve(workspaces.size());
        for (const auto& workspace : workspaces) {
            try {
                workers.push_back(StartThread(work_, [this, w = workspace.get()] { work(*w); }));
            } catch (const std::system_error&) {
                break;
            } catch (const std::bad_alloc&) {
                break;
            }
        }
        if (workers.empty()) return RunInline(grid_, work_, n_, onCase, *workspaces.front());
        try {
            handOver(onCase);
        } catch (...) {
            stop();
            throw;
        }
        stop();
        workers.clear();  // joins
        if (failure_) std::rethrow_exception(failure_);
        return !cancelled_;
    }

private:
    struct Slot {
        std::vector<CaseFigures> figures;
        bool ready = false;
    };

    Slot& slot(std::uint64_t chunk) { return ring_[static_cast<std::size_t>(chunk % ring_.size())]; }

    void handOver(const std::function<void(const CaseFigures&)>& onCase) {
        for (std::uint64_t chunk = 0; chunk < chunks_; ++chunk) {
            {
                std::unique_lock lock(mutex_);
                ready_.wait(lock, [&] { return slot(chunk).ready || stopped_; });
                if (!slot(chunk).ready) return;
            }
            // The slot is the caller's until it is handed back: no worker writes it meanwhile.
            for (const CaseFigures& figures : slot(chunk).figures) {
                if (Cancelled(work_.cancel)) {
                    std::lock_guard lock(mutex_);
                    cancelled_ = true;
                    return;
                }
                onCase(figures);
            }
            {
                std::lock_guard lock(mutex_);
                slot(chunk).ready = false;
                slot(chunk).figures.clear();
                delivered_ = chunk + 1;
            }
            room_.notify_all();
        }
    }

    void stop() {
        {
            std::lock_guard lock(mutex_);
            stopped_ = true;
        }
        room_.notify_all();
        ready_.notify_all();
    }

    void work(CaseWorkspace& workspace) {
        while (true) {
            const std::uint64_t chunk = next_.fetch_add(1);
            if (chunk >= chunks_) return;
            {
                std::unique_lock lock(mutex_);
                room_.wait(lock, [&] { return chunk < delivered_ + ring_.size() || stopped_; });
                if (stopped_) return;
            }
            // The slot is this worker's alone until it is marked ready.
            std::vector<CaseFigures>& figures = slot(chunk).figures;
            const std::uint64_t last = std::min(n_, (chunk + 1) * kChunk);
            try {
                for (std::uint64_t k = chunk * kChunk; k < last; ++k) {
                    figures.push_back(workspace.run(grid_.caseAt(work_.slice.first + k * work_.slice.stride), work_.cancel));
                }
            } catch (const CaseCancelled&) {
                std::lock_guard lock(mutex_);
                cancelled_ = true;
            } catch (...) {
                std::lock_guard lock(mutex_);
                if (!failure_) failure_ = std::current_exception();
            }
            if (figures.size() != last - chunk * kChunk) {
                stop();
                return;
            }
            {
                std::lock_guard lock(mutex_);
                slot(chunk).ready = true;
            }
            ready_.notify_all();
        }
    }

    const SweepGrid& grid_;
    const SweepWork& work_;
    const std::uint64_t n_;
    const std::uint64_t chunks_;
    std::atomic<std::uint64_t> next_{0};
    std::mutex mutex_;
    std::condition_variable ready_;
    std::condition_variable room_;
    std::vector<Slot> ring_;
    std::uint64_t delivered_ = 0;
    bool stopped_ = false;
    bool cancelled_ = false;
    std::exception_ptr failure_;
};

}  // namespace

std::uint64_t CasesIn(const SweepGrid& grid, SweepSlice slice) {
    if (slice.stride == 0 || slice.first >= grid.size()) return 0;
    return (grid.size() - slice.first - 1) / slice.stride + 1;
}

bool RunSweep(const SweepGrid& grid, const SweepWork& work, const std::function<void(const CaseFigures&)>& onCase) {
    const std::uint64_t n = CasesIn(grid, work.slice);
    if (!work.run || work.jobs <= 1 || n <= 1) {
        CaseWorkspace workspace;
        return RunInline(grid, work, n, onCase, workspace);
    }
    ParallelSweep sweep(grid, work, n);
    return sweep.deliver(onCase);
}

}  // namespace carovana
