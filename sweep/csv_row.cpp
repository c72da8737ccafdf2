// SPDX-License-Identifier: GPL-3.0-or-later
#include "sweep/csv_row.h"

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

void AppendCsvField(std::string& out, std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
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

void AppendCsvNumber(std::string& out, double value) {
    if (!std::isfinite(value)) return;
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    out.append(text, end);
}

std::string CsvHeader(bool withRun) {
    std::string out;
    for (const auto name : PlanColumns()) {
        if (!out.empty()) out += ',';
        out += name;
    }
    if (withRun) {
        for (const auto name : RunColumns()) {
            out += ',';
            out += name;
        }
    }
    return out + '\n';
}

void AppendCsvRow(std::string& out, const CaseFigures& f) {
    AppendWhole(out, f.trip.count);
    out += ',';
    AppendWhole(out, f.trip.lengthKm);
    out += ',';
    if (f.trip.choice == SpeedChoice::Random) AppendWhole(out, f.trip.seed);
    out += ',';
    // Whole numbers and spaces need no quotes.
    for (int i = 0; i < f.trip.count; ++i) {
        if (i > 0) out += ' ';
        AppendWhole(out, f.speeds[static_cast<std::size_t>(i)]);
    }
    out += ',';
    AppendWhole(out, f.groupSize);
    out += ',';
    AppendCsvNumber(out, f.predictedHours);
    out += ',';
    AppendCsvField(out, TempoStr(f.predictedHours));
    out += ',';
    AppendCsvNumber(out, f.lowerBoundHours);
    out += ',';
    AppendCsvNumber(out, f.walkingAloneHours);
    out += ',';
    AppendCsvNumber(out, f.savedHours);
    if (f.ran) {
        out += ',';
        AppendCsvNumber(out, f.elapsedHours);
        out += ',';
        AppendCsvField(out, TempoStr(f.elapsedHours));
        out += ',';
        AppendWhole(out, f.passes);
    }
    out += '\n';
}

}  // namespace carovana
