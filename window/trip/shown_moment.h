// SPDX-License-Identifier: GPL-3.0-or-later
// ShownMoment: the one snapshot of the latest trip's moment that the controller hands out: the
// moment shown, how far the trip has got, where it ends, its events, and whether it can be moved.
// The views draw and say it as it comes, and keep no copy of it; plain C++, for every front end.
#pragma once

#include <span>

#include "simulation/run_listener.h"

namespace carovana {

struct ShownMoment {
    double hours = 0;     // the moment shown
    double reached = 0;   // the furthest moment the trip has had, also once moved back from it
    double endHours = 0;  // where the whole trip ends, once its replay is made; 0 before
    // The trip's events as known (the whole trip once it can be moved), and those up to hours:
    // the lines drawn and the words said at the moment shown, which name the events there.
    std::span<const RunEvent> log;
    std::span<const RunEvent> events;
    // Whether the trip can be moved at all, and to an earlier or a later event.
    bool movable = false;
    bool previous = false;
    bool next = false;
};

}  // namespace carovana
