// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/option_table.h"

#include <algorithm>
#include <array>

#include "cli/vary_option.h"

namespace carovana::cli {

namespace {

using enum OptionKey;

// Makes the sweep request on first use and returns the same one afterwards, so the sweep options
// may come in any order: with --jobs 4 --vary length=1:50 the first store creates the request and
// the second adds to it. Calling emplace again would throw away what earlier options stored. A
// request that exists here does not yet mean the call is a sweep; CheckKindOfCall settles that
// from the options seen.
SweepRequest& SweepOf(Options& options) {
    if (!options.sweep) options.sweep.emplace();
    return *options.sweep;
}

// Stands as the accepts text of the flags, so a repeated one reads "--json: given twice; expects
// no value once".
constexpr std::string_view kNoValue = "no value";

// Each array is one option's conflicts; within a stage they are checked in the table's order.
constexpr std::array kFixedConflicts{
    Conflict{Stage::BeforeMode, Gives(Fixed), Varies(Fixed),
             "--fixed and --vary speed: the fixed speed is given twice; give one of them"},
};
// Has to be caught before the modes are counted: --random and --vary max would each count as a
// mode, and the line would then complain of two speed modes instead of a maximum given twice.
constexpr std::array kRandomConflicts{
    Conflict{Stage::BeforeMode, Gives(Random), Varies(Random),
             "--random and --vary max: the random maximum is given twice; give one of them"},
};
// These wait until exactly one mode is left, so --speeds together with --fixed is reported as two
// modes first. They matter because --speeds and --count both write Options::count, and without the
// refusal the later one on the line would win.
constexpr std::array kCountConflicts{
    Conflict{Stage::InMode, Gives(Count), Gives(Speeds),
             "--count: goes only with --fixed or --random; --speeds gives one speed per participant"},
    Conflict{Stage::InMode, Varies(Count), Gives(Speeds),
             "--vary count: goes only with --fixed or --random; --speeds gives one speed per participant"},
    Conflict{Stage::InMode, Gives(Count), Varies(Count), "--count and --vary count: give one of them"},
};
// NotIn compares against Options::mode, which CheckSpeedMode fills in, so this conflict means
// nothing at an earlier stage.
constexpr std::array kSeedConflicts{
    Conflict{Stage::AfterMode, Gives(Seed), NotIn(SpeedMode::Random), "--seed: goes only with --random"},
};
constexpr std::array kLengthConflicts{
    Conflict{Stage::AfterMode, Gives(Length), Varies(Length), "--length and --vary length: give one of them"},
};
// --vary max also counts as SpeedMode::Random, through the variedAs of the --random row, so
// --repeat is accepted with it even when --random itself is absent.
constexpr std::array kRepeatConflicts{
    Conflict{Stage::AfterMode, Gives(Repeat), NotIn(SpeedMode::Random),
             "--repeat: goes only with random speeds (--random or --vary max), whose seeds it steps through"},
};
// Tests that --csv was given, not that a path was stored, so --csv - together with --json is
// refused too, although it leaves csvPath unset.
constexpr std::array kCsvConflicts{
    Conflict{Stage::AfterMode, Gives(Csv), Gives(Json),
             "--json and --csv: give one of them; --json writes its lines to standard output"},
};
constexpr std::array kDecimalCommaConflicts{
    Conflict{Stage::AfterMode, Gives(DecimalComma), Gives(Json),
             "--decimal-comma: goes only with the CSV table, not with --json"},
};

using Stored = std::optional<std::string>;

// The order matters where it is the order of the messages: the speed modes as a line naming
// several lists them so, and the first conflict in the table is the one reported.
constexpr std::array kOptions{
    OptionSpec{Speeds, "--speeds", "", ValueForm::SpeedList, "V1,V2,...", kMinSpeed, kMaxSpeed,
               "2 to 32 speeds separated by commas, each a whole number of km/h from 1 to 99", Call::Any,
               SpeedMode::Manual, std::nullopt, std::nullopt, false, {},
               [](Options& o, OptionValue&& v) -> Stored {
                   o.speeds = std::get<std::vector<int>>(std::move(v));
                   // ParseSpeedList has already held the size between kMinCount and kMaxCount, so
                   // the cast loses nothing, and the participant count always matches the list.
                   o.count = static_cast<int>(o.speeds.size());
                   return std::nullopt;
               }},
    OptionSpec{Fixed, "--fixed", "", ValueForm::Whole, "V", kMinSpeed, kMaxSpeed,
               "a whole number of km/h from 1 to 99", Call::Any, SpeedMode::Fixed, SweepSetting::Speed, Count,
               false, kFixedConflicts,
               [](Options& o, OptionValue&& v) -> Stored {
                   // The type taken out must be the one ReadValue puts in for the row's form: int
                   // for Whole, std::uint64_t for AnyWhole, std::string for the path forms.
                   // Changing a row's form without its store makes std::get throw.
                   o.fixedSpeed = std::get<int>(v);
                   return std::nullopt;
               }},
    OptionSpec{Random, "--random", "", ValueForm::Whole, "M", kMinSpeed, kMaxSpeed,
               "a whole number of km/h from 1 to 99", Call::Any, SpeedMode::Random, SweepSetting::Max, Count,
               false, kRandomConflicts,
               [](Options& o, OptionValue&& v) -> Stored {
                   o.randomMax = std::get<int>(v);
                   return std::nullopt;
               }},
    OptionSpec{Count, "--count", "", ValueForm::Whole, "N", kMinCount, kMaxCount,
               "a whole number of participants from 2 to 32", Call::Any, std::nullopt, SweepSetting::Count,
               std::nullopt, false, kCountConflicts,
               [](Options& o, OptionValue&& v) -> Stored {
                   o.count = std::get<int>(v);
                   return std::nullopt;
               }},
    OptionSpec{Seed, "--seed", "", ValueForm::AnyWhole, "S", 0, 0,
               "a whole number from 0 to 18446744073709551615", Call::Any, std::nullopt, std::nullopt,
               std::nullopt, false, kSeedConflicts,
               [](Options& o, OptionValue&& v) -> Stored {
                   // AnyWhole yields std::uint64_t because the accepted range goes past int; the
                   // low and high of 0 in this row are not consulted.
                   o.seed = std::get<std::uint64_t>(v);
                   return std::nullopt;
               }},
    OptionSpec{Length, "--length", "", ValueForm::Whole, "L", kMinLength, kMaxLength,
               "a whole number of km from 1 to 50", Call::Any, std::nullopt, SweepSetting::Length, std::nullopt,
               false, kLengthConflicts,
               [](Options& o, OptionValue&& v) -> Stored {
                   o.lengthKm = std::get<int>(v);
                   return std::nullopt;
               }},
    OptionSpec{Json, "--json", "", ValueForm::None, "", 0, 0, kNoValue, Call::Any, std::nullopt, std::nullopt,
               std::nullopt, false, {},
               [](Options& o, OptionValue&&) -> Stored {
                   o.json = true;
                   return std::nullopt;
               }},
    OptionSpec{Track, "--track", "", ValueForm::PngPath, "FILE.png", 0, 0, kTrackAccepts, Call::SingleTrip,
               std::nullopt, std::nullopt, std::nullopt, false, {},
               [](Options& o, OptionValue&& v) -> Stored {
                   o.trackPath = std::get<std::string>(std::move(v));
                   return std::nullopt;
               }},
    OptionSpec{Diagram, "--diagram", "", ValueForm::PicturePath, "FILE", 0, 0, kDiagramAccepts, Call::SingleTrip,
               std::nullopt, std::nullopt, std::nullopt, false, {},
               [](Options& o, OptionValue&& v) -> Stored {
                   // The string is moved out of v here, so the format below is worked out from the
                   // stored path rather than from v.
                   o.diagramPath = std::get<std::string>(std::move(v));
                   // The form has let through only "-" (SVG) and the names of a known picture.
                   o.diagramFormat = *o.diagramPath == kStandardOutput ? PictureFormat::Svg
                                                                        : *PictureFormatOf(*o.diagramPath);
                   return std::nullopt;
               }},
    OptionSpec{Events, "--events", "", ValueForm::None, "", 0, 0, kNoValue, Call::SingleTrip, std::nullopt,
               std::nullopt, std::nullopt, false, {},
               [](Options& o, OptionValue&&) -> Stored {
                   o.events = true;
                   return std::nullopt;
               }},
    // A sweep varies each of several settings through its own --vary.
    OptionSpec{Vary, "--vary", "", ValueForm::Axis, "NAME=FROM:TO[:STEP]", 0, 0, kVaryAccepts, Call::MakesSweep,
               std::nullopt, std::nullopt, std::nullopt, true, {},
               [](Options& o, OptionValue&& v) -> Stored {
                   auto& axes = SweepOf(o).axes;
                   const auto& added = std::get<SweepAxis>(v);
                   // --vary is repeatable, so the "given twice" check in ParseOptions lets it
                   // pass; the check for duplicates has to be made here, by setting. --vary
                   // count=2:8 --vary length=1:5 is fine, while a second count axis is refused.
                   const bool twice = std::any_of(axes.begin(), axes.end(), [&added](const SweepAxis& earlier) {
                       return earlier.setting == added.setting;
                   });
                   if (twice) {
                       // ParseOptions turns a returned string into the ParseError as it stands, so
                       // it has to be a complete message, option name included.
                       return "--vary " + std::string(NameOf(added.setting)) +
                              ": given twice; each setting may be varied once";
                   }
                   // Axes stay in the order given on the line, which the help text promises as the
                   // order of the grid.
                   axes.push_back(added);
                   return std::nullopt;
               }},
    OptionSpec{Repeat, "--repeat", "", ValueForm::Whole, "R", 1, static_cast<int>(kMaxSweepCases),
               "a whole number of repetitions from 1 to 1000000", Call::MakesSweep, std::nullopt, std::nullopt,
               std::nullopt, false, kRepeatConflicts,
               [](Options& o, OptionValue&& v) -> Stored {
                   // The row's lower limit of 1 keeps a given repeat count from being zero, which
                   // would make the case count in CheckSweep zero as well.
                   SweepOf(o).repeats = std::get<int>(v);
                   return std::nullopt;
               }},
    OptionSpec{Run, "--run", "", ValueForm::None, "", 0, 0, kNoValue, Call::SweepOnly, std::nullopt, std::nullopt,
               std::nullopt, false, {},
               [](Options& o, OptionValue&&) -> Stored {
                   SweepOf(o).run = true;
                   return std::nullopt;
               }},
    OptionSpec{Jobs, "--jobs", "", ValueForm::Whole, "N", 1, 1024, "a whole number of threads from 1 to 1024",
               Call::SweepOnly, std::nullopt, std::nullopt, std::nullopt, false, {},
               [](Options& o, OptionValue&& v) -> Stored {
                   // The value is at least 1, so it cannot be mistaken for the non-positive count
                   // that Sweep in main.cpp replaces with AvailableCores().
                   SweepOf(o).jobs = std::get<int>(v);
                   return std::nullopt;
               }},
    OptionSpec{Shard, "--shard", "", ValueForm::Part, "K/N", 0, 0, "K/N, part K of N parts, 1 <= K <= N",
               Call::SweepOnly, std::nullopt, std::nullopt, std::nullopt, false, {},
               [](Options& o, OptionValue&& v) -> Stored {
                   // The type is qualified because using enum OptionKey brings in an enumerator
                   // called Shard, which hides the type of the same name in this scope.
                   SweepOf(o).shard = std::get<carovana::cli::Shard>(v);
                   return std::nullopt;
               }},
    OptionSpec{Csv, "--csv", "", ValueForm::TablePath, "FILE", 0, 0, kCsvAccepts, Call::SweepOnly, std::nullopt,
               std::nullopt, std::nullopt, false, kCsvConflicts,
               [](Options& o, OptionValue&& v) -> Stored {
                   auto path = std::get<std::string>(std::move(v));
                   // A dash is kept as an unset csvPath, which Sweep in main.cpp reads as standard
                   // output; storing "-" would make it a file name there.
                   if (path != kStandardOutput) {
                       SweepOf(o).csvPath = std::move(path);
                   } else {
                       SweepOf(o);
                   }
                   return std::nullopt;
               }},
    OptionSpec{DecimalComma, "--decimal-comma", "", ValueForm::None, "", 0, 0, kNoValue, Call::SweepOnly,
               std::nullopt, std::nullopt, std::nullopt, false, kDecimalCommaConflicts,
               [](Options& o, OptionValue&&) -> Stored {
                   SweepOf(o).decimalComma = true;
                   return std::nullopt;
               }},
    OptionSpec{Help, "--help", "-h", ValueForm::None, "", 0, 0, kNoValue, Call::Alone, std::nullopt,
               std::nullopt, std::nullopt, false, {}, [](Options&, OptionValue&&) -> Stored { return std::nullopt; }},
    OptionSpec{Version, "--version", "", ValueForm::None, "", 0, 0, kNoValue, Call::Alone, std::nullopt,
               std::nullopt, std::nullopt, false, {}, [](Options&, OptionValue&&) -> Stored { return std::nullopt; }},
};

// Every key has its row, at the key's own place.
constexpr bool InKeyOrder() {
    // Compares each row's key with its index. If the --fixed row stood first, k = 0 would meet a
    // key of value 1 and the result would be false.
    for (std::size_t k = 0; k < kOptions.size(); ++k) {
        if (static_cast<std::size_t>(kOptions[k].key) != k) return false;
    }
    return true;
}
// OptionOf indexes the table by key, so a missing or misplaced row would hand back another
// option's rules; this stops the build instead. kOptionCount is taken from Version, so a new key
// must go before Version in the enum and its row at the same place here.
static_assert(kOptions.size() == kOptionCount && InKeyOrder());

}  // namespace

// The span refers to a constant with static storage, so pointers and references to its rows stay
// valid for the whole run; FindOption and AloneRequest hand such pointers out.
std::span<const OptionSpec> OptionTable() { return kOptions; }

// There is no bounds check: the assertion above guarantees a row for every named key, and nothing
// else may be passed.
const OptionSpec& OptionOf(OptionKey key) { return kOptions[static_cast<std::size_t>(key)]; }

}  // namespace carovana::cli
