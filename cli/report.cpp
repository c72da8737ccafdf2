// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/report.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "cli/json_row.h"
#include "simulation/cleared_texts.h"
#include "simulation/leg_text.h"
#include "simulation/lower_bound.h"
#include "simulation/run_event_log.h"
#include "simulation/tempo_str.h"

namespace carovana::cli {

namespace {

// Gathers one participant's figures from the three parts of the run: speed and colour from the
// state, flags and hours from the working state, legs and time from the display. The index i
// counts from 1, as BuildReport calls it. The group is the first NGruppo participants, so with
// NGruppo 2, rows 1 and 2 are in it and row 3 is not.
ReportRow BuildRow(const HeadlessRun& run, int i) {
    const WorkingState& w = run.work;
    ReportRow row;
    row.speed = static_cast<int>(run.state.Vel[i]);
    row.inGroup = i <= w.NGruppo;
    // Legs that were never shown leave legsKm at zero, and the captions below are then made from
    // those zeros.
    if (const auto& legs = run.display.legs(i)) row.legsKm = {legs->d0, legs->d1, legs->d2};
    for (int k = 0; k < 3; ++k) row.legs[k] = LegText(row.legsKm[k], '.');
    row.colour = run.state.Colore[i];
    // This read may change the display although the run is const: a time still pending is turned
    // into text here and kept.
    const auto& time = run.display.impiegato(i);
    row.timeWritten = time.has_value();
    // An unwritten time gets the cleared text, so only timeWritten tells it apart from a caption
    // the run wrote with the same content.
    row.time = time.value_or(kClearedTime);
    row.arrived = w.Giunto[i];
    row.motoHours = w.TempoMoto[i];
    row.markerColumn = w.Px[i];
    return row;
}

QJsonValue Text(const std::string& text) { return QString::fromStdString(text); }

QJsonObject JsonRow(const ReportRow& row) {
    return QJsonObject{
        {"speed", row.speed},
        {"in_group", row.inGroup},
        {"legs_km", QJsonArray{row.legsKm[0], row.legsKm[1], row.legsKm[2]}},
        {"legs", QJsonArray{Text(row.legs[0]), Text(row.legs[1]), Text(row.legs[2])}},
        {"colour", QJsonArray{static_cast<int>(RedOf(row.colour)), static_cast<int>(GreenOf(row.colour)),
                              static_cast<int>(BlueOf(row.colour))}},
        {"time", Text(row.time)},
        {"moto_hours", row.motoHours},
        {"marker_column", row.markerColumn},
    };
}

QJsonObject JsonEvent(const RunEvent& e) {
    return QJsonObject{
        {"time_hours", e.hours},
        {"time", Text(TempoStr(e.hours))},
        {"kind", Text(std::string(KindName(e.kind)))},
        {"participant", e.participant},
        {"km", e.km},
    };
}

// The temporary strings behind c_str() live until the snprintf statement ends. Kilometres take at
// least seven characters with three decimals, so 4.5 prints as "  4.500". A line over 95
// characters would be cut and lose its newline.
std::string TableEvent(const RunEvent& e) {
    char line[96];
    std::snprintf(line, sizeof line, "  %s  %-8s %2d  at %7.3f km\n", TempoStr(e.hours).c_str(),
                  std::string(KindName(e.kind)).c_str(), e.participant, e.km);
    return line;
}

// Seven characters and the terminator fill the buffer exactly, which needs each component to fit
// two hex digits: 255, 128, 0 gives "#ff8000".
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
    // The empty last column leaves a space after "time"; it is trimmed together with the newline,
    // which is then put back.
    header.erase(header.find_last_not_of(" \n") + 1);
    return header + "\n";
}

std::string TableRow(int i, const ReportRow& row) {
    // Group membership is tested first, so a group row reads "on the motorbike" whatever its
    // arrived flag says.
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
    // Slot 0 of Px is the motorbike's; the participants' columns start at slot 1.
    report.motorbikeColumn = w.Px[0];
    std::vector<double> speeds;
    for (int i = 1; i <= report.participants; ++i) {
        report.rows.push_back(BuildRow(run, i));
        // Speeds come straight from Vel, not from the row, where they have been cast to int.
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
    // to_chars ignores the locale, so the decimal mark is always a point, and it writes no
    // terminator, so the string is built from the range up to end.
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    if (ec != std::errc()) return "null";
    return std::string(text, end);
}

// QJsonObject sorts its keys, so the order they are listed in here does not reach the output,
// while the rows and events arrays keep theirs. The pump counts are cast to qint64 because a plain
// long can be ambiguous among QJsonValue's constructors.
std::string FormatJson(const Report& report) {
    QJsonArray rows;
    for (const ReportRow& row : report.rows) rows.append(JsonRow(row));
    QJsonArray events;
    for (const RunEvent& e : report.events) events.append(JsonEvent(e));
    // The figures a sweep's rows hold too go by the sweep's names.
    const QJsonObject object{
        {"participants", report.participants},
        {JsonKey(columns::kLengthKm), report.lengthKm},
        {JsonKey(columns::kGroupSize), report.groupSize},
        {JsonKey(columns::kPredictedHours), report.predictedHours},
        {JsonKey(columns::kPredicted), Text(report.predicted)},
        {JsonKey(columns::kElapsedHours), report.elapsedHours},
        {JsonKey(columns::kElapsed), Text(report.elapsed)},
        {"arrivals", Text(report.arrivals)},
        {JsonKey(columns::kPasses), static_cast<qint64>(report.passes)},
        {"trials", static_cast<qint64>(report.trials)},
        {"motorbike_column", report.motorbikeColumn},
        {JsonKey(columns::kLowerBoundHours), report.lowerBoundHours},
        {JsonKey(columns::kWalkingAloneHours), report.walkingAloneHours},
        {"rows", rows},
        {"events", events},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Indented).toStdString();
}

// Prints the captions as text; the raw hours, the bounds and the pump counts appear only in the
// JSON form.
std::string FormatTable(const Report& report, bool withEvents) {
    std::string out = std::to_string(report.participants) + " participants, " + std::to_string(report.lengthKm) +
                      " km, motorbike group of " + std::to_string(report.groupSize) + "\n\n";
    out += TableHeader();
    // Rows are stored from 0 but numbered from 1, so rows[0] prints as participant 1.
    for (std::size_t k = 0; k < report.rows.size(); ++k) out += TableRow(static_cast<int>(k + 1), report.rows[k]);
    out += "\nPredicted time: " + report.predicted + "\n";
    out += "Elapsed time:   " + report.elapsed + "\n";
    out += "Arrivals:       " + report.arrivals + "\n";
    // With events asked for but none recorded, the heading still appears, with nothing under it.
    if (withEvents) {
        out += "\nEvents:\n";
        for (const RunEvent& e : report.events) out += TableEvent(e);
    }
    return out;
}

}  // namespace carovana::cli
