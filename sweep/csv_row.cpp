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
    out.append(text, end);
}

}  // namespace

char FieldSeparator(CsvStyle style) { return style == CsvStyle::DecimalComma ? ';' : ','; }

void AppendCsvField(std::string& out, std::string_view field, CsvStyle style) {
    const char special[] = {FieldSeparator(style), '"', '\r', '\n'};
    if (field.find_first_of(std::string_view(special, sizeof special)) == std::string_view::npos) {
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
    out.append(text, end);
}

std::string CsvHeader(bool withRun, CsvStyle style) {
    const char separator = FieldSeparator(style);
    std::string out;
    for (const auto name : PlanColumns()) {
        if (!out.empty()) out += separator;
        out += name;
    }
    if (withRun) {
        for (const auto name : RunColumns()) {
            out += separator;
            out += name;
        }
    }
    return out + '\n';
}

void AppendCsvRow(std::string& out, const CaseFigures& f, CsvStyle style) {
    const char separator = FieldSeparator(style);
    AppendWhole(out, f.trip.count);
    out += separator;
    AppendWhole(out, f.trip.lengthKm);
    out += separator;
    if (f.trip.mode == SpeedMode::Random) AppendWhole(out, f.trip.seed);
    out += separator;
    // Whole numbers and spaces need no quotes, with either separator.
    for (int i = 0; i < f.trip.count; ++i) {
        if (i > 0) out += ' ';
        AppendWhole(out, f.speeds[static_cast<std::size_t>(i)]);
    }
    out += separator;
    AppendWhole(out, f.groupSize);
    out += separator;
    AppendCsvNumber(out, f.predictedHours, style);
    out += separator;
    AppendCsvField(out, TempoStr(f.predictedHours), style);
    out += separator;
    AppendCsvNumber(out, f.lowerBoundHours, style);
    out += separator;
    AppendCsvNumber(out, f.walkingAloneHours, style);
    out += separator;
    AppendCsvNumber(out, f.savedHours, style);
    if (f.ran) {
        out += separator;
        AppendCsvNumber(out, f.elapsedHours, style);
        out += separator;
        AppendCsvField(out, TempoStr(f.elapsedHours), style);
        out += separator;
        AppendWhole(out, f.passes);
    }
    out += '\n';
}

}  // namespace carovana
