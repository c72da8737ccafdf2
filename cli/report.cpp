// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/report.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

#include "simulation/cleared_texts.h"
#include "simulation/leg_text.h"
#include "simulation/lower_bound.h"
#include "simulation/run_event_log.h"
#include "simulation/tempo_str.h"

namespace carovana::cli {

namespace {

ReportRow BuildRow(const HeadlessRun& run, int i) {
    const WorkingState& w = run.work;
    ReportRow row;
    row.speed = static_cast<int>(run.state.Vel[i]);
    row.inGroup = i <= w.NGruppo;
    if (const auto& legs = run.display.legs(i)) row.legsKm = {legs->d0, legs->d1, legs->d2};
    for (int k = 0; k < 3; ++k) row.legs[k] = LegText(row.legsKm[k], '.');
    row.colour = run.state.Colore[i];
    const auto& time = run.display.impiegato(i);
    row.timeWritten = time.has_value();
    row.time = time.value_or(kClearedTime);
    row.arrived = w.Giunto[i];
    row.motoHours = w.TempoMoto[i];
    row.markerColumn = w.Px[i];
    return row;
}

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string JsonRow(const ReportRow& row) {
    std::string out = "{\"speed\": " + std::to_string(row.speed);
    out += ", \"in_group\": ";
    out += row.inGroup ? "true" : "false";
    out += ", \"legs_km\": [" + JsonNumber(row.legsKm[0]) + ", " + JsonNumber(row.legsKm[1]) + ", " +
           JsonNumber(row.legsKm[2]) + "]";
    out += ", \"legs\": [" + JsonString(row.legs[0]) + ", " + JsonString(row.legs[1]) + ", " +
           JsonString(row.legs[2]) + "]";
    out += ", \"colour\": [" + std::to_string(RedOf(row.colour)) + ", " + std::to_string(GreenOf(row.colour)) +
           ", " + std::to_string(BlueOf(row.colour)) + "]";
    out += ", \"time\": " + JsonString(row.time);
    out += ", \"moto_hours\": " + JsonNumber(row.motoHours);
    out += ", \"marker_column\": " + std::to_string(row.markerColumn) + "}";
    return out;
}

std::string JsonEvent(const RunEvent& e) {
    return "{\"time_hours\": " + JsonNumber(e.hours) + ", \"time\": " + JsonString(TempoStr(e.hours)) +
           ", \"kind\": \"" + std::string(KindName(e.kind)) + "\", \"participant\": " + std::to_string(e.participant) +
           ", \"km\": " + JsonNumber(e.km) + "}";
}

std::string TableEvent(const RunEvent& e) {
    char line[96];
    std::snprintf(line, sizeof line, "  %s  %-8s %2d  at %7.3f km\n", TempoStr(e.hours).c_str(),
                  std::string(KindName(e.kind)).c_str(), e.participant, e.km);
    return line;
}

std::string HexColour(Colour c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", RedOf(c), GreenOf(c), BlueOf(c));
    return text;
}

// Header and rows share one layout so that the columns line up.
constexpr const char* kRowFormat = "%3s %5s  %-5s %7s %7s %7s  %-7s  %s %s\n";

std::string TableHeader() {
    char line[160];
    std::snprintf(line, sizeof line, kRowFormat, "#", "km/h", "group", "d0", "d1", "d2", "colour", "time", "");
    std::string header = line;
    header.erase(header.find_last_not_of(" \n") + 1);
    return header + "\n";
}

std::string TableRow(int i, const ReportRow& row) {
    const char* what = row.inGroup ? "on the motorbike" : (row.arrived ? "arrival" : "not arrived");
    char line[160];
    std::snprintf(line, sizeof line, kRowFormat, std::to_string(i).c_str(), std::to_string(row.speed).c_str(),
                  row.inGroup ? "yes" : "no", row.legs[0].c_str(), row.legs[1].c_str(), row.legs[2].c_str(),
                  HexColour(row.colour).c_str(), row.time.c_str(), what);
    return line;
}

}  // namespace

Report BuildReport(const HeadlessRun& run) {
    const WorkingState& w = run.work;
    Report report;
    report.participants = run.state.NumPart;
    report.lengthKm = w.Lung;
    report.groupSize = w.NGruppo;
    report.predictedHours = w.predicted;
    report.predicted = run.display.predicted().value_or(kClearedTime);
    report.elapsedHours = w.Trascorso;
    report.elapsed = run.display.elapsed().value_or(kClearedTime);
    report.arrivals = run.display.arrivals().value_or(kClearedArrivals);
    report.passes = run.display.passPumps();
    report.trials = run.display.trialPumps();
    report.motorbikeColumn = w.Px[0];
    std::vector<double> speeds;
    for (int i = 1; i <= report.participants; ++i) {
        report.rows.push_back(BuildRow(run, i));
        speeds.push_back(run.state.Vel[i]);
    }
    report.lowerBoundHours = LowerBoundHours(speeds, w.Lung, kMotoSpeed);
    report.walkingAloneHours = WalkingAloneHours(speeds, w.Lung);
    report.events = run.events.events();
    return report;
}

std::string JsonNumber(double value) {
    if (!std::isfinite(value)) return "null";  // JSON has no infinities; a run never makes one
    char text[64];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    if (ec != std::errc()) return "null";
    return std::string(text, end);
}

std::string FormatJson(const Report& report) {
    std::string out = "{\n";
    out += "  \"participants\": " + std::to_string(report.participants) + ",\n";
    out += "  \"length_km\": " + std::to_string(report.lengthKm) + ",\n";
    out += "  \"group_size\": " + std::to_string(report.groupSize) + ",\n";
    out += "  \"predicted_hours\": " + JsonNumber(report.predictedHours) + ",\n";
    out += "  \"predicted\": " + JsonString(report.predicted) + ",\n";
    out += "  \"elapsed_hours\": " + JsonNumber(report.elapsedHours) + ",\n";
    out += "  \"elapsed\": " + JsonString(report.elapsed) + ",\n";
    out += "  \"arrivals\": " + JsonString(report.arrivals) + ",\n";
    out += "  \"passes\": " + std::to_string(report.passes) + ",\n";
    out += "  \"trials\": " + std::to_string(report.trials) + ",\n";
    out += "  \"motorbike_column\": " + std::to_string(report.motorbikeColumn) + ",\n";
    out += "  \"lower_bound_hours\": " + JsonNumber(report.lowerBoundHours) + ",\n";
    out += "  \"walking_alone_hours\": " + JsonNumber(report.walkingAloneHours) + ",\n";
    out += "  \"rows\": [";
    for (std::size_t k = 0; k < report.rows.size(); ++k) {
        out += k == 0 ? "\n    " : ",\n    ";
        out += JsonRow(report.rows[k]);
    }
    out += "\n  ],\n  \"events\": [";
    for (std::size_t k = 0; k < report.events.size(); ++k) {
        out += k == 0 ? "\n    " : ",\n    ";
        out += JsonEvent(report.events[k]);
    }
    out += "\n  ]\n}\n";
    return out;
}

std::string FormatTable(const Report& report, bool withEvents) {
    std::string out = std::to_string(report.participants) + " participants, " + std::to_string(report.lengthKm) +
                      " km, motorbike group of " + std::to_string(report.groupSize) + "\n\n";
    out += TableHeader();
    for (std::size_t k = 0; k < report.rows.size(); ++k) out += TableRow(static_cast<int>(k + 1), report.rows[k]);
    out += "\nPredicted time: " + report.predicted + "\n";
    out += "Elapsed time:   " + report.elapsed + "\n";
    out += "Arrivals:       " + report.arrivals + "\n";
    if (withEvents) {
        out += "\nEvents:\n";
        for (const RunEvent& e : report.events) out += TableEvent(e);
    }
    return out;
}

}  // namespace carovana::cli
