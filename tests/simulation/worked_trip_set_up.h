// SPDX-License-Identifier: GPL-3.0-or-later
// WorkedSetUp: a worked trip validated and ready to plan or run, with a built track and a display
// that records what it shows; and the time texts read back as seconds, to hold them to a bound.
#pragma once

#include <cstdio>
#include <string>

#include "fake_display.h"
#include "support/worked_trips.h"

namespace carovana::testing {

struct WorkedSetUp {
    explicit WorkedSetUp(const WorkedTrip& trip) : state(ValidatedState(SpeedsOf(trip))), display(trip.length) {}

    RunState state;
    Track track = BuiltTrack();
    FakeDisplay display;
};

// "1h02m03s" as 3723 seconds; -1 for a text of another shape.
inline double SecondsOf(const std::string& text) {
    int h = 0, m = 0, s = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%dh%2dm%2ds%c", &h, &m, &s, &tail) != 3) return -1;
    return 3600.0 * h + 60.0 * m + s;
}

}  // namespace carovana::testing
