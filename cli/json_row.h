// SPDX-License-Identifier: GPL-3.0-or-later
// JsonRow: a sweep's figures as one line of JSON, with the CSV's fields.
#pragma once

#include <string>

#include <QString>

#include "sweep/case_figures.h"
#include "sweep/sweep_columns.h"

namespace carovana::cli {

// speeds is an array of numbers; seed is null unless the speeds were random, and a string of
// digits for a seed above 2^63 - 1, which a JSON integer may not hold.
void AppendJsonRow(std::string& out, const CaseFigures& figures);

// A column's name as a JSON object's key, for the single case's figures that share it.
QString JsonKey(const SweepColumn& column);

}  // namespace carovana::cli
