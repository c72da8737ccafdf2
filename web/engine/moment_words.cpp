// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/engine/moment_words.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "simulation/tempo_str.h"
#include "simulation/trip_stops.h"

namespace carovana::web {

namespace {

const char* KindText(RunEvent::Kind kind, bool many) {
    switch (kind) {
        case RunEvent::Kind::PickUp: return many ? "salita in moto dei partecipanti" : "salita in moto del partecipante";
        case RunEvent::Kind::DropOff:
            return many ? "discesa dalla moto dei partecipanti" : "discesa dalla moto del partecipante";
        case RunEvent::Kind::Arrival: return many ? "arrivo dei partecipanti" : "arrivo del partecipante";
        case RunEvent::Kind::Turn:
            return many ? "la moto torna indietro per i partecipanti" : "la moto torna indietro per il partecipante";
    }
    return "";
}

// "1-3, 5": runs of consecutive numbers as ranges.
std::string NumbersText(const std::vector<int>& numbers) {
    std::string text;
    for (std::size_t k = 0; k < numbers.size();) {
        std::size_t end = k;
        while (end + 1 < numbers.size() && numbers[end + 1] == numbers[end] + 1) ++end;
        if (!text.empty()) text += ", ";
        text += std::to_string(numbers[k]);
        if (end != k) text += "-" + std::to_string(numbers[end]);
        k = end + 1;
    }
    return text;
}

}  // namespace

std::string EventsWords(std::span<const RunEvent> events, double hours, Turns turns) {
    std::vector<std::pair<RunEvent::Kind, std::vector<int>>> kinds;
    for (const RunEvent& e : events) {
        if (e.hours > hours || !ShownAsOneMoment(e.hours, hours)) continue;
        if (e.kind == RunEvent::Kind::Turn && turns == Turns::Left) continue;
        auto same = std::find_if(kinds.begin(), kinds.end(), [&](const auto& k) { return k.first == e.kind; });
        if (same == kinds.end()) same = kinds.insert(kinds.end(), {e.kind, {}});
        same->second.push_back(e.participant);
    }
    std::string words;
    for (auto& [kind, who] : kinds) {
        std::sort(who.begin(), who.end());
        if (!words.empty()) words += ", ";
        words += std::string(KindText(kind, who.size() > 1)) + ' ' + NumbersText(who);
    }
    return words;
}

std::string MomentAnnouncement(double hours, std::span<const RunEvent> events) {
    const std::string words = EventsWords(events, hours, Turns::Named);
    const std::string time = TempoStr(hours);
    return words.empty() ? time : time + ": " + words;
}

std::string EventsAtText(std::span<const RunEvent> events, double hours) {
    const std::string words = EventsWords(events, hours, Turns::Left);
    if (words.empty()) return "nessun evento in questo momento";
    return TempoStr(hours) + ": " + words;
}

}  // namespace carovana::web
