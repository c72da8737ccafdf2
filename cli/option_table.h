// SPDX-License-Identifier: GPL-3.0-or-later
// OptionTable: every option of carovana-sim, declared once: its name, the form and limits of its
// value, what its error lines say it accepts, the kind of call it goes with, and the options it
// does not go with. The parser and the checks of the combination read it; the help text and the
// manual page stay written by hand, and a test holds them to it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/options.h"
#include "sweep/sweep_grid.h"

namespace carovana::cli {

enum class OptionKey {
    Speeds, Fixed, Random, Count, Seed, Length, Json, Track, Diagram, Events, Vary, Repeat, Run, Jobs, Shard, Csv,
    DecimalComma, Help, Version
};
constexpr std::size_t kOptionCount = static_cast<std::size_t>(OptionKey::Version) + 1;

// How an option's value is written.
enum class ValueForm {
    None,         // a flag: --json, never --json=...
    Whole,        // bare decimal digits from low to high
    AnyWhole,     // bare decimal digits that fit 64 bits
    SpeedList,    // kMinCount to kMaxCount wholes from low to high, separated by commas
    PngPath,      // a path ending in .png, or - for standard output
    PicturePath,  // a path ending in .svg, .png or .pdf, or - for SVG on standard output
    TablePath,    // any path, or - for standard output
    Axis,         // NAME=FROM:TO[:STEP]
    Part,         // K/N
};

// The kind of call an option belongs to.
enum class Call {
    Any,         // a single trip or a sweep
    SingleTrip,  // refused with --vary or --repeat
    SweepOnly,   // refused without --vary or --repeat
    MakesSweep,  // --vary or --repeat: the call is a sweep
    Alone,       // --help, --version: win over every other argument
};

// When a conflict is checked: the first one found, in this order, is the one reported.
enum class Stage {
    BeforeMode,  // before the speed mode is worked out
    InMode,      // once there is exactly one speed mode
    AfterMode,   // once the speed mode is known
};

// One side of a conflict: an option given, the setting that stands for an option varied by
// --vary, or speeds of another mode than the one named.
struct Given {
    enum class Kind { Option, Varied, OutsideMode } kind = Kind::Option;
    OptionKey key = OptionKey::Speeds;
    SpeedMode mode = SpeedMode::Manual;
};

constexpr Given Gives(OptionKey key) { return {Given::Kind::Option, key, SpeedMode::Manual}; }
constexpr Given Varies(OptionKey key) { return {Given::Kind::Varied, key, SpeedMode::Manual}; }
constexpr Given NotIn(SpeedMode mode) { return {Given::Kind::OutsideMode, OptionKey::Speeds, mode}; }

// Refused, with message, when both sides hold.
struct Conflict {
    Stage stage;
    Given when;
    Given with;
    std::string_view message;
};

// A value as read from its form, before it is stored.
using OptionValue = std::variant<std::monostate, int, std::uint64_t, std::vector<int>, std::string, SweepAxis, Shard>;

// Stores a value read into options; says why not where an earlier option rules it out.
using StoreValue = std::optional<std::string> (*)(Options& options, OptionValue&& value);

struct OptionSpec {
    OptionKey key;
    std::string_view name;
    std::string_view alias;        // another whole argument for the same, as -h
    ValueForm form;
    std::string_view placeholder;  // the value as the help text and the manual page show it
    int low;                       // the limits of a Whole value, or of each speed of a list
    int high;
    std::string_view accepts;      // what the error lines say the option accepts
    Call call;
    std::optional<SpeedMode> setsMode;      // one of the speed modes, of which a call gives exactly one
    std::optional<SweepSetting> variedAs;   // the --vary setting that stands for this option
    std::optional<OptionKey> needs;         // given unless variedAs of it is varied
    bool repeatable;                        // may be given more than once
    std::span<const Conflict> conflicts;
    StoreValue store;

    bool takesValue() const { return form != ValueForm::None; }
};

std::span<const OptionSpec> OptionTable();
const OptionSpec& OptionOf(OptionKey key);
inline std::string_view OptionName(OptionKey key) { return OptionOf(key).name; }

}  // namespace carovana::cli
