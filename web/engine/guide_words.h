// SPDX-License-Identifier: GPL-3.0-or-later
// GuideWords: the guide for the browser page, in Italian HTML, from plain C++ alone, with the numbers
// of the case at hand. It reads as the desktop's guide, but for the keys the page cannot use.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "simulation/schedule.h"
#include "window/trip/command_list.h"

namespace carovana::page {

// The figures of one case, as its plan has them; the lower bound is worked out on its own.
struct GuideFigures {
    bool validated = false;  // the speeds of the last validation, not only those chosen
    int lengthKm = 0;
    std::vector<int> speeds;  // ascending
    int group = 0;            // K, the slowest who share the motorbike
    double sumRatios = 0;     // S(K), the sum of (100 + v) / (100 - v) over the group
    double predictedHours = 0;
    double lowerBoundHours = 0;
    double aloneHours = 0;  // the slowest on foot alone
};

GuideFigures FiguresOf(const PlanAhead& ahead, bool validated);

// A number as the guide writes it: with a decimal comma and no group separator.
std::string Decimal(double value, int decimals);

// A key table's row: the keys as a reader names them ("I, Pagina su") and what they do.
struct GuideKeyRow {
    std::string keys;
    std::string action;
};
// The rows of the commands with keys, in the list's order, but the commands in leftOut and the
// keys in keysLeftOut (in the list's portable text, "Ctrl+W"); a command left with no key has no row.
std::vector<GuideKeyRow> KeyRows(const std::vector<Command>& leftOut, const std::vector<std::string>& keysLeftOut = {});

// The whole guide. Without a case (random speeds not drawn yet) it says how to get one.
std::string GuideHtml(const std::optional<GuideFigures>& shown, const std::vector<GuideKeyRow>& keys,
                      const std::string& version, const std::string& licence);

}  // namespace carovana::page
