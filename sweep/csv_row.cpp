// SPDX-License-Identifier: GPL-3.0-or-later
#include "sweep/csv_row.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "sweep/sweep_columns.h"
#include "simulation/tempo_str.h"

namespace carovana {

namespace {

template <typename Whole>
void AppendWhole(std::string& out, Whole value) {
    char text[24];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    out.append(text, static_cast<std::size_t>(end - text));
}

}  // namespace

char FieldSeparator(CsvStyle style) { return style == CsvStyle::DecimalComma ? ';' : ','; }

void AppendCsvField(std::string& out, std::string_view field, CsvStyle style) {
    const char separator = FieldSeparator(style);
    // A plain loop: find_first_of calls memchr once for every character of the field.
    if (std::none_of(field.begin(), field.end(), [separator](char c) { return c == separator || c == '"' || c == '\r' || c == '\n'; })) {
        out += field;
        return;
    }
    out += '"';
    for (const char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

void AppendCsvNumber(std::string& out, double value, CsvStyle style) {
    if (!std::isfinite(value)) return;
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    // The digits are the same in either style; only the point becomes a comma.
    if (style == CsvStyle::DecimalComma) std::replace(text, end, '.', ',');
    out.append(text, static_cast<std::size_t>(end - text));
}

namespace {

template <ColumnForm form>
void AppendCsvValue(std::string& out, const ColumnValue& value, CsvStyle style) {
    if constexpr (form == ColumnForm::Whole) {
        AppendWhole(out, std::get<std::int64_t>(value));
    } else if constexpr (form == ColumnForm::Seed) {
        if (const auto& seed = std::get<std::optional<std::uint64_t>>(value)) AppendWhole(out, *seed);
    } else if constexpr (form == ColumnForm::Speeds) {
        // Whole numbers and spaces need no quotes, with either separator. The field is put
        // together first and appended once: 32 small appends cost more than the digits.
        char text[kMaxParticipants * 12];
        char* end = text;
        for (const int speed : std::get<std::span<const int>>(value)) {
            if (end != text) *end++ = ' ';
            end = std::to_chars(end, text + sizeof text, speed).ptr;
        }
        out.append(text, static_cast<std::size_t>(end - text));
    } else if constexpr (form == ColumnForm::Hours) {
        AppendCsvNumber(out, std::get<double>(value), style);
    } else {
        static_assert(form == ColumnForm::Clock);
        AppendCsvField(out, TempoStr(std::get<double>(value)), style);
    }
}

// The first count columns of the one list, unrolled where it is compiled, so that each column's
// reader and form are known at its place in the row: read through pointers in a loop, they made
// a branch the processor mispredicted at nearly every field.
template <std::size_t... column>
void AppendCsvColumns(std::string& out, const CaseFigures& f, CsvStyle style, std::index_sequence<column...>) {
    const char separator = FieldSeparator(style);
    (((column > 0 ? void(out += separator) : void()),
      AppendCsvValue<kSweepColumns[column].form>(out, kSweepColumns[column].read(f), style)), ...);
}

}  // namespace

std::string CsvHeader(bool withRun, CsvStyle style) {
    const char separator = FieldSeparator(style);
    std::string out;
    for (const SweepColumn& column : ColumnsOf(withRun)) {
        if (!out.empty()) out += separator;
        out += column.name;
    }
    return out + '\n';
}

void AppendCsvRow(std::string& out, const CaseFigures& f, CsvStyle style) {
    if (f.ran) {
        AppendCsvColumns(out, f, style, std::make_index_sequence<kSweepColumns.size()>{});
    } else {
        AppendCsvColumns(out, f, style, std::make_index_sequence<kPlanColumnCount>{});
    }
    out += '\n';
}

}  // namespace carovana
