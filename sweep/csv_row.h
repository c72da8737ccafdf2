// SPDX-License-Identifier: GPL-3.0-or-later
// CsvRow: a sweep's figures as CSV (RFC 4180 quoting, a point for decimals, every double written
// so that it reads back the same, lines ending in LF), or in the same digits with a semicolon
// between fields and a decimal comma, as a spreadsheet in Italian opens a table.
#pragma once

#include <string>
#include <string_view>

#include "sweep/case_figures.h"

namespace carovana {

// Plain: "," between fields, "." for decimals. DecimalComma: ";" between fields, "," for decimals.
enum class CsvStyle { Plain, DecimalComma };

char FieldSeparator(CsvStyle style);

// A field as it stands in a row: quoted, with its quotes doubled, when it holds the style's field
// separator, a quote or a line break; as it is otherwise.
void AppendCsvField(std::string& out, std::string_view field, CsvStyle style = CsvStyle::Plain);

// The shortest decimal text that reads back to the same double, its decimal point the style's;
// empty for a value that is not finite.
void AppendCsvNumber(std::string& out, double value, CsvStyle style = CsvStyle::Plain);

// withRun: the run's columns follow the plan's.
std::string CsvHeader(bool withRun, CsvStyle style = CsvStyle::Plain);
void AppendCsvRow(std::string& out, const CaseFigures& figures, CsvStyle style = CsvStyle::Plain);

}  // namespace carovana
