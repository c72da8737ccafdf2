// SPDX-License-Identifier: GPL-3.0-or-later
#include "sweep/csv_row.h"

#include <algorithm>
#include <charconv>
#include <cmath>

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

void AppendCsvValue(std::string& out, ColumnForm form, const ColumnValue& value, CsvStyle style) {
    switch (form) {
        case ColumnForm::Whole: AppendWhole(out, std::get<std::int64_t>(value)); break;
        case ColumnForm::Seed:
            if (const auto& seed = std::get<std::optional<std::uint64_t>>(value)) AppendWhole(out, *seed);
            break;
        case ColumnForm::Speeds: {
            // Whole numbers and spaces need no quotes, with either separator. The field is put
            // together first and appended once: 32 small appends cost more than the digits.
            char text[kMaxParticipants * 12];
            char* end = text;
            for (const int speed : std::get<std::span<const int>>(value)) {
                if (end != text) *end++ = ' ';
                end = std::to_chars(end, text + sizeof text, speed).ptr;
            }
            out.append(text, static_cast<std::size_t>(end - text));
            break;
        }
        case ColumnForm::Hours: AppendCsvNumber(out, std::get<double>(value), style); break;
        case ColumnForm::Clock: AppendCsvField(out, TempoStr(std::get<double>(value)), style); break;
    }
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
    const char separator = FieldSeparator(style);
    bool first = true;
    for (const SweepColumn& column : ColumnsOf(f.ran)) {
        if (!first) out += separator;
        first = false;
        AppendCsvValue(out, column.form, column.read(f), style);
    }
    out += '\n';
}

}  // namespace carovana
