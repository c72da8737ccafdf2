// SPDX-License-Identifier: GPL-3.0-or-later
// MomentWords: the events of a moment in Italian words, as the desktop's diagram names them under
// its cursor and its screen reader hears them: "0h18m21s: discesa dalla moto del partecipante 3".
#pragma once

#include <span>
#include <string>

#include "simulation/moment_events.h"
#include "simulation/run_listener.h"

namespace carovana::web {

using carovana::Turns;

// The events shown as the moment hours, of one kind named together in the order the kinds first
// happened, the participants in ranges ("1-3, 5"); empty where none.
std::string EventsWords(std::span<const RunEvent> events, double hours, Turns turns);
// The time and the words, or the time alone: what a screen reader is told of a moment.
std::string MomentAnnouncement(double hours, std::span<const RunEvent> events);
// The time and the words, or "nessun evento in questo momento": the diagram's caption of a moment.
std::string EventsAtText(std::span<const RunEvent> events, double hours);

}  // namespace carovana::web
