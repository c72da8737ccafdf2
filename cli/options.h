// SPDX-License-Identifier: GPL-3.0-or-later
// Options: what carovana-sim was asked to do, parsed from its command line without side effects.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "files/picture_format.h"

namespace carovana::cli {

enum class SpeedMode {
    Manual,  // --speeds: one speed per participant
    Fixed,   // --fixed V --count N
    Random,  // --random M --count N [--seed S]
};

constexpr int kMinCount = 2;
constexpr int kMaxCount = 32;
constexpr int kMinLength = 1;
constexpr int kMaxLength = 50;
constexpr int kDefaultLength = 10;
constexpr int kMinSpeed = 1;
constexpr int kMaxSpeed = 99;

// A picture's target that means standard output; then nothing else is printed there.
constexpr std::string_view kStandardOutput = "-";

// What --track and --diagram accept, as their error lines say it.
constexpr std::string_view kTrackAccepts = "the path of a PNG file to write, ending in .png, or - for standard output";
constexpr std::string_view kDiagramAccepts =
    "the path of a picture to write, ending in .svg, .png or .pdf, or - for SVG on standard output";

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
