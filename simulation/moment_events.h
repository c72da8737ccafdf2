// SPDX-License-Identifier: GPL-3.0-or-later
// MomentEvents: what happened at a moment shown, gathered for its words: the window's diagram, its
// screen reader and the browser page all name a moment's events from these, each in its own words.
#pragma once

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "simulation/run_listener.h"

namespace carovana {

// Whether the motorbike's turns are named (for a listener, who cannot see them) or left out (the
// diagram's caption, where the lines show them).
enum class Turns { Left, Named };

// One kind of event at the moment, with its participants in increasing order.
using KindAtMoment = std::pair<RunEvent::Kind, std::vector<int>>;

// The events whose times show as the time text of hours and that have happened by then, each kind
// once, in the order the kinds first happened.
std::vector<KindAtMoment> EventsOfMoment(std::span<const RunEvent> events, double hours, Turns turns);

// "1-3, 5": runs of consecutive numbers as ranges.
std::string NumberRanges(const std::vector<int>& numbers);

}  // namespace carovana
