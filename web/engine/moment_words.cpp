// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/engine/moment_words.h"

#include "simulation/tempo_str.h"

namespace carovana::web {

namespace {

// Puts the events of one moment into Italian phrases, for a caption or a screen reader.
// EventsWords joins a phrase for each group that EventsOfMoment returns, choosing singular or
// plural by the number of participants; the other two add the time and differ in whether turns are
// named and in what they say when nothing happens.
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

}  // namespace

std::string EventsWords(std::span<const RunEvent> events, double hours, Turns turns) {
    std::string words;
    for (const auto& [kind, who] : EventsOfMoment(events, hours, turns)) {
        if (!words.empty()) words += ", ";
        // A group of one takes the singular, "arrivo del partecipante 3"; a group of three the
        // plural, "arrivo dei partecipanti 1-3".
        words += std::string(KindText(kind, who.size() > 1)) + ' ' + NumberRanges(who);
    }
    return words;
}

std::string MomentAnnouncement(double hours, std::span<const RunEvent> events) {
    const std::string words = EventsWords(events, hours, Turns::Named);
    const std::string time = TempoStr(hours);
    return words.empty() ? time : time + ": " + words;
}

std::string EventsAtText(std::span<const RunEvent> events, double hours) {
    // Turns are left out, so a moment with just a turn counts as having no event here, while
    // MomentAnnouncement names it.
    const std::string words = EventsWords(events, hours, Turns::Left);
    if (words.empty()) return "nessun evento in questo momento";
    return TempoStr(hours) + ": " + words;
}

}  // namespace carovana::web
