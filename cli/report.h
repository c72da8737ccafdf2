// SPDX-License-Identifier: GPL-3.0-or-later
// Report: the figures of a finished headless run, and their two printed forms (table and JSON).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "cli/headless_run.h"
#include "simulation/run_listener.h"
#include "track/colour.h"

namespace carovana::cli {

// One participant's row as the window shows it after the run.
struct ReportRow {
    int speed = 0;
    bool inGroup = false;
    std::array<double, 3> legsKm{};     // the values behind the d0, d1, d2 captions
    std::array<std::string, 3> legs;    // those captions, always with a decimal point
    Colour colour = kBlack;             // Colore(i) after the run
    std::string time;                   // the final caption of Impiegato(i)
    bool timeWritten = false;           // false: the run never wrote Impiegato(i)
    bool arrived = false;
    double motoHours = 0;               // TempoMoto(i)
    int markerColumn = 0;               // Px(i)
};

struct Report {
    int participants = 0;
    int lengthKm = 0;
    int groupSize = 0;
    double predictedHours = 0;
    std::string predicted;
    double elapsedHours = 0;
    std::string elapsed;
    std::string arrivals;
    long passes = 0;  // as counted by the display's pumps
    long trials = 0;
    int motorbikeColumn = 0;
    double lowerBoundHours = 0;    // no schedule can end sooner
    double walkingAloneHours = 0;  // the slowest participant without the motorbike
    std::vector<ReportRow> rows;   // participants 1..N
    std::vector<RunEvent> events;  // in the order they happened
};

Report BuildReport(const HeadlessRun& run);

// withEvents: the events follow the figures, one line each.
std::string FormatTable(const Report& report, bool withEvents = false);
std::string FormatJson(const Report& report);

// The shortest text that reads back to the same double.
std::string JsonNumber(double value);

}  // namespace carovana::cli
