// SPDX-License-Identifier: GPL-3.0-or-later
// DiagramTexts: what the diagram says in words: the case it shows, its figures, the numbers of
// the participants a line stands for, and the events at a moment; the picture and the window's
// texts for a screen reader say the same.
#pragma once

#include <span>
#include <vector>

#include <QLocale>
#include <QString>

#include "diagram/space_time_diagram.h"
#include "simulation/moment_events.h"
#include "simulation/run_listener.h"

namespace carovana {

// Participants' numbers, ascending, with runs of consecutive ones shortened: "3-7", "1, 4-6".
QString NumbersText(const std::vector<int>& numbers);

// The case: how many, on what length, at what speeds, shortened where they are many:
// "32 partecipanti a 10 km/h su 10 km", "5 partecipanti su 20 km: 5, 10, 15, 20, 40 km/h".
// How the numbers the program writes itself read (the diagram's caption, the chart's axes, the
// guide): Italian, with no group separator, until the window's language says otherwise. The runner
// keeps the Italian.
QLocale NumbersLocale();
void SetNumbersLocale(const QLocale& locale);

QString CaseText(const DiagramScene& scene);

// Tempo previsto, the lower bound, the slowest alone and the saving, then on a line of its own
// what the bound says of the plan; or what to do for a plan.
QString FiguresText(const DiagramScene& scene);

// Whether the plan reaches the bound, so that no plan can do better, or by how much it misses it.
QString BoundText(const DiagramScene& scene);

// What the lines' colours stand for, under the legend's entries.
QString ColourKeyText();

// What happened at the moment shown at hours: the events whose times show as its time text and
// that have happened by then, each kind once with its participants, in the order the kinds
// first happened: "arrivo dei partecipanti 3-4, 7, discesa dalla moto del partecipante 6".
// Empty where nothing happened. The motorbike's turns are named only where turns says so.
QString EventsWords(std::span<const RunEvent> events, double hours, Turns turns);

// The steps of the trip (pick-ups, drop-offs, arrivals) at the moment shown at hours, as
// "0h51m52s: arrivo del partecipante 5"; or that no event is there.
QString EventsAtText(std::span<const RunEvent> events, double hours);

}  // namespace carovana
