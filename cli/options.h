// SPDX-License-Identifier: GPL-3.0-or-later
// Options: what carovana-sim was asked to do, parsed from its command line without side effects.
// Each option is declared once, in the table of cli/option_table.cpp (see docs/runner_options.md).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "files/picture_format.h"
#include "simulation/trip_case.h"
#include "sweep/sweep_grid.h"

namespace carovana::cli {

// The case's speed mode: Manual for --speeds (one speed per participant), Fixed for --fixed V
// --count N, Random for --random M --count N [--seed S].
using carovana::SpeedMode;

constexpr int kMinCount = 2;
constexpr int kMaxCount = 32;
constexpr int kMinLength = 1;
constexpr int kMaxLength = 50;
constexpr int kDefaultLength = 10;
constexpr int kMinSpeed = 1;
constexpr int kMaxSpeed = 99;

// A target that means standard output; then nothing else is printed there.
constexpr std::string_view kStandardOutput = "-";

// What --track and --diagram accept, as their error lines say it.
constexpr std::string_view kTrackAccepts = "the path of a PNG file to write, ending in .png, or - for standard output";
constexpr std::string_view kDiagramAccepts =
    "the path of a picture to write, ending in .svg, .png or .pdf, or - for SVG on standard output";
constexpr std::string_view kCsvAccepts = "the path of the CSV file to write, or - for standard output";

// The most cases one sweep may have, before it is split into shards.
constexpr std::uint64_t kMaxSweepCases = 1000000;

// Part K of N of a sweep: every N-th case from the K-th (both counted from 1).
struct Shard {
    std::uint64_t part = 1;
    std::uint64_t parts = 1;
};

// A sweep: --vary or --repeat given. The rest of the case comes from the other options.
struct SweepRequest {
    std::vector<SweepAxis> axes;  // in the order given, the last varied fastest
    int repeats = 1;              // seeds S..S+R-1 for each value, random speeds only
    bool run = false;             // the time-stepped run of every case too
    int jobs = 0;                 // threads for the runs; 0: the cores available
    Shard shard;
    std::optional<std::string> csvPath;  // the CSV goes there instead of standard output; none for -
    bool decimalComma = false;           // the CSV with ';' between fields and ',' for decimals
};

struct Options {
    SpeedMode mode = SpeedMode::Manual;
    std::vector<int> speeds;  // Manual: the speeds as given, unsorted
    int fixedSpeed = 0;       // Fixed: V
    int randomMax = 0;        // Random: M
    int count = 0;            // N in every mode (the list length for Manual)
    std::optional<std::uint64_t> seed;  // Random: without it the clock seeds the draw
    int lengthKm = kDefaultLength;
    bool json = false;
    bool events = false;  // the table lists the run's events too
    std::optional<std::string> trackPath;    // .png, or kStandardOutput
    std::optional<std::string> diagramPath;  // .svg, .png or .pdf, or kStandardOutput
    PictureFormat diagramFormat = PictureFormat::Svg;  // of diagramPath, read from its extension; SVG for "-"
    std::optional<SweepRequest> sweep;
};

struct HelpRequest {};
struct VersionRequest {};

// One line, naming the option at fault and what it accepts.
struct ParseError {
    std::string message;
};

using ParseResult = std::variant<Options, HelpRequest, VersionRequest, ParseError>;

// args are the arguments after the program name. Both "--opt VALUE" and "--opt=VALUE" are read.
ParseResult ParseOptions(const std::vector<std::string>& args);

std::string UsageText();

}  // namespace carovana::cli
