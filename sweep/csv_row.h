// SPDX-License-Identifier: GPL-3.0-or-later
// CsvRow: a sweep's figures as CSV (RFC 4180 quoting, a point for decimals, every double written
// so that it reads back the same, lines ending in LF).
#pragma once

#include <string>
#include <string_view>

#include "sweep/case_figures.h"

namespace carovana {

// A field as it stands in a row: quoted, with its quotes doubled, when it holds a comma, a quote
// or a line break; as it is otherwise.
void AppendCsvField(std::string& out, std::string_view field);

// The shortest decimal text that reads back to the same double; empty for a value that is not finite.
void AppendCsvNumber(std::string& out, double value);

// withRun: the run's columns follow the plan's.
std::string CsvHeader(bool withRun);
void AppendCsvRow(std::string& out, const CaseFigures& figures);

}  // namespace carovana
