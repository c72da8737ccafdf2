// SPDX-License-Identifier: GPL-3.0-or-later
// RunEventLog: the events of one run in the order they happened, for a report or a diagram.
#pragma once

#include <string_view>
#include <vector>

#include "simulation/run_listener.h"

namespace carovana {

class RunEventLog : public RunListener {
public:
    // A trip of 32 has at most 32 pick-ups, drop-offs and arrivals and 31 turns.
    RunEventLog() { events_.reserve(4 * 32); }

    void eventHappened(const RunEvent& event) override { events_.push_back(event); }
    void clear() { events_.clear(); }
    const std::vector<RunEvent>& events() const { return events_; }

private:
    std::vector<RunEvent> events_;
};

// The name of a kind in the runner's output: "pickup", "dropoff", "turn", "arrival".
constexpr std::string_view KindName(RunEvent::Kind kind) {
    switch (kind) {
        case RunEvent::Kind::PickUp: return "pickup";
        case RunEvent::Kind::DropOff: return "dropoff";
        case RunEvent::Kind::Turn: return "turn";
        case RunEvent::Kind::Arrival: return "arrival";
    }
    return "";
}

}  // namespace carovana
