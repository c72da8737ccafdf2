// SPDX-License-Identifier: GPL-3.0-or-later
// RunListener: what a run tells any number of views of it, beside the texts it writes.
#pragma once

#include <array>
#include <cstddef>

#include "simulation/working_state.h"

namespace carovana {

// What happened, to whom, when (hours: the time at the end of the pass it happened in) and where
// (km: the participant's position then). A pick-up, drop-off or arrival is a participant's change
// of phase; a turn is the motorbike's, at a drop-off before the last, and names the participant
// it turns back to fetch. Participant 1's pick-up is at the start, before the first pass.
struct RunEvent {
    enum class Kind { PickUp, DropOff, Turn, Arrival };
    Kind kind;
    int participant;
    double hours;
    double km;
};

class RunListener {
public:
    virtual ~RunListener() = default;
    // A run is about to make its first pass from work, which it goes on from until it ends. A
    // listener only hears the run: whoever calls the run owns work and alone may change it.
    virtual void runStarted(const WorkingState& /*work*/) {}
    // The run has made its last pass, or was found concluded while it waited under a nested one.
    virtual void runEnded() {}
    // Somebody has just been picked up, dropped off or has arrived, or the motorbike has turned.
    virtual void eventHappened(const RunEvent& /*event*/) {}
    // A pass has ended at elapsed time hours, its texts written; heard only by listeners that
    // asked for passes, so that a run nobody follows pass by pass pays nothing for it.
    virtual void passEnded(double /*hours*/) {}
};

// A fixed set of listeners, so that telling them allocates nothing and costs nothing when empty.
class RunListeners {
public:
    static constexpr std::size_t kCapacity = 8;

    static const RunListeners& None() {
        static const RunListeners none;
        return none;
    }

    // Returns false when the set is full. Passes reach the listener only if wantsPasses.
    bool add(RunListener& listener, bool wantsPasses) {
        if (count_ == kCapacity) return false;
        all_[count_++] = Entry{&listener, wantsPasses};
        passCount_ += wantsPasses ? 1 : 0;
        return true;
    }

    void runStarted(const WorkingState& work) const {
        for (std::size_t k = 0; k < count_; ++k) all_[k].listener->runStarted(work);
    }
    void runEnded() const {
        for (std::size_t k = 0; k < count_; ++k) all_[k].listener->runEnded();
    }
    void eventHappened(const RunEvent& event) const {
        for (std::size_t k = 0; k < count_; ++k) all_[k].listener->eventHappened(event);
    }
    void passEnded(double hours) const {
        if (passCount_ == 0) return;
        for (std::size_t k = 0; k < count_; ++k) {
            if (all_[k].wantsPasses) all_[k].listener->passEnded(hours);
        }
    }

private:
    struct Entry {
        RunListener* listener = nullptr;
        bool wantsPasses = false;
    };
    std::array<Entry, kCapacity> all_{};
    std::size_t count_ = 0;
    std::size_t passCount_ = 0;
};

}  // namespace carovana
