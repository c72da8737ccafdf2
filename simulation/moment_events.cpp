// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulation/moment_events.h"

#include <algorithm>

#include "simulation/trip_stops.h"

namespace carovana {

std::vector<KindAtMoment> EventsOfMoment(std::span<const RunEvent> events, double hours, Turns turns) {
    std::vector<KindAtMoment> kinds;
    for (const RunEvent& e : events) {
        // An event later than hours is left out even if both show as the same time text.
        if (e.hours > hours || !ShownAsOneMoment(e.hours, hours)) continue;
        if (e.kind == RunEvent::Kind::Turn && turns == Turns::Left) continue;
        auto same = std::find_if(kinds.begin(), kinds.end(), [&](const KindAtMoment& k) { return k.first == e.kind; });
        // insert returns the new entry's position, so same stays valid even if the vector grew.
        if (same == kinds.end()) same = kinds.insert(kinds.end(), {e.kind, {}});
        same->second.push_back(e.participant);
    }
    // Participants were gathered in event order; NumberRanges joins only neighbours that rise by
    // one, so 3, 1, 2 must become 1, 2, 3.
    for (auto& kind : kinds) std::sort(kind.second.begin(), kind.second.end());
    return kinds;
}

std::string NumberRanges(const std::vector<int>& numbers) {
    std::string text;
    for (std::size_t k = 0; k < numbers.size();) {
        std::size_t end = k;
        while (end + 1 < numbers.size() && numbers[end + 1] == numbers[end] + 1) ++end;
        if (!text.empty()) text += ", ";
        text += std::to_string(numbers[k]);
        // Two in a row already make a range: 4, 5 gives "4-5".
        if (end != k) text += "-" + std::to_string(numbers[end]);
        k = end + 1;
    }
    return text;
}

}  // namespace carovana
