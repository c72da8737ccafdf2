// SPDX-License-Identifier: GPL-3.0-or-later
// DiagramWords: the diagram's texts for the browser page, in Italian, from plain C++ alone: the case
// it shows, its figures, the numbers a line stands for, the events at a moment and the moment's row.
// They read as the desktop's diagram and diagram window write them; the events of a moment are
// moment_words.h's.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "simulation/run_listener.h"

namespace carovana::page {

// Participants' numbers, ascending, with runs of consecutive ones shortened: "3-7", "1, 4-6".
std::string NumbersWords(const std::vector<int>& numbers);

// "32 partecipanti a 10 km/h su 10 km", "5 partecipanti su 20 km: 5, 10, 15, 20, 40 km/h"; empty
// without speeds.
std::string CaseWords(const std::vector<double>& speeds, int lengthKm);

// The figures of a plan, whether it reaches the bound, or (without a plan) what to do for one.
struct PlanFigures {
    bool hasPlan = false;
    double predicted = 0;
    double lowerBound = 0;
    double walkingAlone = 0;
};
std::string FiguresWords(const PlanFigures& figures);
std::string BoundWords(const PlanFigures& figures);

// What the lines' colours stand for, under the legend's entries.
std::string ColourKeyWords();

// The row under the moves while the trip can be moved: the moment shown, of how far it has got,
// and what happens there.
std::string MomentWords(std::span<const RunEvent> events, double hours, double reached);

}  // namespace carovana::page
