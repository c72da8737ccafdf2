// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

#include "cli/option_table.h"
#include "cli/vary_option.h"
#include "text/quoted.h"

namespace carovana::cli {

namespace {

// Matches the full long name exactly, with no abbreviations and no aliases, so -h is recognised
// only by AloneRequest. Returns null for an unknown name, which ParseOptions reports.
const OptionSpec* FindOption(std::string_view name) {
    for (const auto& option : OptionTable()) {
        if (option.name == name) return &option;
    }
    return nullptr;
}

// Joins the row's name and its accepts text, as in "--jobs: expects a whole number of threads from
// 1 to 1024, got" and then the quoted value, so the wording of the table is what the user reads.
ParseError Rejected(const OptionSpec& option, std::string_view value) {
    return ParseError{std::string(option.name) + ": expects " + std::string(option.accepts) + ", got " +
                      Quoted(value)};
}

// The names under which the process reaches its own open descriptors. Such a target is no file to
// replace: its picture belongs on "-". Other paths that lead there (a link to /dev/stdout, say) are
// refused by the writer when it follows them.
bool NamesADescriptor(std::string_view path) {
    // The test is on the text alone and touches no file. The three standard names must match
    // whole, while anything below /dev/fd/ counts.
    if (path == "/dev/stdin" || path == "/dev/stdout" || path == "/dev/stderr" || path.starts_with("/dev/fd/")) {
        return true;
    }
    // Covers /proc/self/fd/1 as well as the same path with a process number, since only the start
    // and a later /fd/ are looked for.
    return path.starts_with("/proc/") && path.find("/fd/") != std::string_view::npos;
}

ParseError DescriptorRefused(const OptionSpec& option, std::string_view value) {
    // TablePath belongs to --csv; the other forms that reach this function are the picture paths.
    const std::string_view what = option.form == ValueForm::TablePath ? "the table" : "the picture";
    return ParseError{std::string(option.name) + ": cannot write " + Quoted(value) +
                      " (is not a regular file but a descriptor the process has open); "
                      "to write " + std::string(what) + " to standard output give -"};
}

// Bare decimal digits only: no sign, no spaces, no decimal part.
std::optional<std::uint64_t> ParseWhole(std::string_view text) {
    // The empty check is needed because all_of is true for an empty range. Leading zeros are
    // allowed, so 007 reads as 7.
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number too large for 64 bits is refused, not wrapped: 18446744073709551615 is read,
    // 18446744073709551616 comes back with an error code.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<int> ParseInRange(std::string_view text, int low, int high) {
    const auto value = ParseWhole(text);
    // The comparison is made in 64 bits before the value is narrowed: 4294967297 cast to a 32-bit
    // int first could turn into 1 and pass a range of 1 to 99. low and high must not be negative,
    // since the cast would make them huge.
    if (!value || *value < static_cast<std::uint64_t>(low) || *value > static_cast<std::uint64_t>(high)) {
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

// K/N with 1 <= K <= N.
std::optional<Shard> ParseShard(std::string_view text) {
    const auto slash = text.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const auto part = ParseWhole(text.substr(0, slash));
    // Only the first slash divides the text, so 1/2/3 leaves "2/3" as the second half and
    // ParseWhole refuses it; an empty half, as in /3, fails the same way.
    const auto parts = ParseWhole(text.substr(slash + 1));
    // These bounds also make N at least 1, which CheckSweep relies on when it subtracts 1 from the
    // part and divides by the number of parts. 3/3 passes; 0/3 and 4/3 do not.
    if (!part || !parts || *part < 1 || *part > *parts) return std::nullopt;
    return Shard{*part, *parts};
}

std::optional<std::vector<int>> ParseSpeedList(std::string_view text, int low, int high) {
    std::vector<int> speeds;
    // Takes one item per round. For "30,40" the first round reads 30 and cuts off "30,", the
    // second finds no comma, reads 40 and leaves. "30," leaves an empty last item, which
    // ParseInRange refuses.
    while (true) {
        const auto comma = text.find(',');
        // With no comma left, comma is npos and substr takes the rest of the text.
        const auto item = text.substr(0, comma);
        const auto speed = ParseInRange(item, low, high);
        if (!speed) return std::nullopt;
        speeds.push_back(*speed);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    // The length is judged only once every item has been read, so a single speed such as "30" is
    // refused here. The speeds are returned in the order typed.
    if (speeds.size() < static_cast<std::size_t>(kMinCount) ||
        speeds.size() > static_cast<std::size_t>(kMaxCount)) {
        return std::nullopt;
    }
    return speeds;
}

using ReadResult = std::variant<OptionValue, ParseError>;

// Turns an empty result into the standard refusal and wraps a value in OptionValue. T decides
// which alternative of the variant is filled, and that must be the one the option's store function
// takes out.
template <typename T>
ReadResult ReadOrRejected(const std::optional<T>& read, const OptionSpec& option, std::string_view value) {
    if (!read) return Rejected(option, value);
    return OptionValue{*read};
}

// An option's value read as its form says, or the line that refuses it.
ReadResult ReadValue(const OptionSpec& option, std::string_view value) {
    switch (option.form) {
        // An empty value (std::monostate); the store functions of the flags ignore it and just set
        // their field.
        case ValueForm::None: return OptionValue{};
        case ValueForm::Whole: return ReadOrRejected(ParseInRange(value, option.low, option.high), option, value);
        case ValueForm::AnyWhole: return ReadOrRejected(ParseWhole(value), option, value);
        case ValueForm::SpeedList: return ReadOrRejected(ParseSpeedList(value, option.low, option.high), option, value);
        case ValueForm::Part: return ReadOrRejected(ParseShard(value), option, value);
        case ValueForm::PngPath:
            // Comes before the check of the extension, so /dev/stdout gets the advice to give -
            // instead of a complaint about its name, and /dev/fd/x.png does not slip through on
            // its ending.
            if (NamesADescriptor(value)) return DescriptorRefused(option, value);
            // The picture is a PNG; a name that says otherwise would hold bytes it does not promise.
            if (value != kStandardOutput && PictureFormatOf(value) != PictureFormat::Png) {
                return Rejected(option, value);
            }
            return OptionValue{std::string(value)};
        case ValueForm::PicturePath:
            // A dash has no extension to judge, so it is let through first; the store of --diagram
            // then chooses SVG for it.
            if (value == kStandardOutput) return OptionValue{std::string(value)};
            if (NamesADescriptor(value)) return DescriptorRefused(option, value);
            // The store of --diagram dereferences PictureFormatOf for the same path without a
            // check, and relies on this refusal.
            if (!PictureFormatOf(value)) return Rejected(option, value);
            return OptionValue{std::string(value)};
        case ValueForm::TablePath:
            // Any other name goes, whatever its extension. A dash passes as well, and the store of
            // --csv deals with it.
            if (NamesADescriptor(value)) return DescriptorRefused(option, value);
            return OptionValue{std::string(value)};
        case ValueForm::Axis: {
            auto axis = ParseVary(value);
            // ParseVary's refusal is used as the whole message, without the "expects ..., got ..."
            // wording of Rejected.
            if (const auto* error = std::get_if<std::string>(&axis)) return ParseError{*error};
            return OptionValue{std::get<SweepAxis>(axis)};
        }
    }
    // Reached only if form holds none of the listed values, since every case above returns.
    return OptionValue{};
}

// Records which options stood on the line, indexed by key. Options cannot tell this by itself:
// count, for one, is written by both --speeds and --count, and a field left at its default looks
// like one given that value.
struct Seen {
    std::array<bool, kOptionCount> given{};
    bool& operator[](OptionKey key) { return given[static_cast<std::size_t>(key)]; }
    bool operator[](OptionKey key) const { return given[static_cast<std::size_t>(key)]; }
};

// Whether a sweep varies the setting that stands for an option.
bool Varied(const Options& options, OptionKey key) {
    // Options without a variedAs, such as --seed or --speeds, can never be varied, and without a
    // sweep request there are no axes to search.
    const auto setting = OptionOf(key).variedAs;
    if (!setting || !options.sweep) return false;
    return std::any_of(options.sweep->axes.begin(), options.sweep->axes.end(),
                       [setting](const SweepAxis& axis) { return axis.setting == *setting; });
}

// Decides one side of a conflict. An OutsideMode side is meaningful only after CheckSpeedMode has
// set options.mode, which is why such conflicts belong to Stage::AfterMode.
bool Holds(const Given& given, const Seen& seen, const Options& options) {
    switch (given.kind) {
        case Given::Kind::Option: return seen[given.key];
        case Given::Kind::Varied: return Varied(options, given.key);
        case Given::Kind::OutsideMode: return options.mode != given.mode;
    }
    return false;
}

// The first conflict of the stage that holds, in the table's order.
std::optional<ParseError> CheckConflicts(Stage stage, const Seen& seen, const Options& options) {
    // The order on the command line plays no part. A sweep with --decimal-comma, --json and --csv
    // reports the clash of --json and --csv, because the --csv row stands before the
    // --decimal-comma row.
    for (const auto& option : OptionTable()) {
        for (const auto& conflict : option.conflicts) {
            if (conflict.stage == stage && Holds(conflict.when, seen, options) && Holds(conflict.with, seen, options)) {
                return ParseError{std::string(conflict.message)};
            }
        }
    }
    return std::nullopt;
}

std::string Joined(const std::vector<std::string>& names) {
    // The list must not be empty. Both callers join only when they hold at least two names, giving
    // for example "--track and --diagram".
    std::string joined = names[0];
    for (std::size_t k = 1; k < names.size(); ++k) joined += " and " + names[k];
    return joined;
}

// A sweep's own options without a sweep, or a single trip's with one.
std::optional<ParseError> CheckKindOfCall(const Seen& seen, Options& options) {
    bool sweep = false;
    // The whole table is gone through before any option is judged, because the rows of --track,
    // --diagram and --events come before --vary and --repeat. It asks seen and not options.sweep,
    // since --jobs alone creates a request too.
    for (const auto& option : OptionTable()) sweep = sweep || (option.call == Call::MakesSweep && seen[option.key]);
    for (const auto& option : OptionTable()) {
        if (!seen[option.key]) continue;
        if (option.call == Call::SweepOnly && !sweep) {
            return ParseError{std::string(option.name) + ": goes only with a sweep, --vary or --repeat"};
        }
        if (option.call == Call::SingleTrip && sweep) {
            return ParseError{std::string(option.name) + ": goes only with a single trip, not with --vary or --repeat"};
        }
    }
    // From here on options.sweep is set exactly when --vary or --repeat was given; CheckSweep here
    // and Run in main.cpp branch on that.
    if (!sweep) options.sweep.reset();
    return std::nullopt;
}

// The speed mode, from the one option that gives it, or from the setting a sweep varies for it.
std::optional<ParseError> CheckSpeedMode(const Seen& seen, Options& options) {
    if (auto error = CheckConflicts(Stage::BeforeMode, seen, options)) return error;
    std::vector<std::string> modes;
    const OptionSpec* chosen = nullptr;
    for (const auto& option : OptionTable()) {
        if (!option.setsMode) continue;
        // An option and a varied setting each add their own name, so --fixed 30 with --vary
        // max=10:20 yields two modes and the line names both.
        if (seen[option.key]) modes.push_back(std::string(option.name));
        if (Varied(options, option.key)) {
            modes.push_back(std::string(OptionName(OptionKey::Vary)) + " " + std::string(NameOf(*option.variedAs)));
        }
        // Keeps the first row that matches. Once the checks below have left exactly one mode, it
        // is the only one.
        if (chosen == nullptr && (seen[option.key] || Varied(options, option.key))) chosen = &option;
    }
    if (modes.empty()) {
        return ParseError{"no speed mode: give one of --speeds, --fixed or --random"};
    }
    if (modes.size() > 1) {
        return ParseError{Joined(modes) + ": expects exactly one speed mode, --speeds, --fixed or --random"};
    }
    // Must be set before the InMode and AfterMode conflicts and before CheckSweep, all of which
    // come after the mode is known and some of which read it.
    options.mode = *chosen->setsMode;
    if (auto error = CheckConflicts(Stage::InMode, seen, options)) return error;
    // --fixed and --random need a participant count, given or varied. --fixed 30 alone ends in
    // "--fixed: needs --count, a whole number of participants from 2 to 32"; adding --vary
    // count=2:8 satisfies it. --speeds needs nothing, as its list gives the count.
    if (chosen->needs && !seen[*chosen->needs] && !Varied(options, *chosen->needs)) {
        const OptionSpec& needed = OptionOf(*chosen->needs);
        return ParseError{modes[0] + ": needs " + std::string(needed.name) + ", " + std::string(needed.accepts)};
    }
    return std::nullopt;
}

std::optional<ParseError> CheckSweep(const Seen& seen, const Options& options) {
    if (!options.sweep) return std::nullopt;
    const SweepRequest& sweep = *options.sweep;
    // Without --seed, Sweep in main.cpp takes the seed from the clock, so parts started as
    // separate processes would draw different speeds and not fit into one table. With a single
    // part, 1/1, there is nothing to match and the seed stays optional.
    if (sweep.shard.parts > 1 && options.mode == SpeedMode::Random && !seen[OptionKey::Seed]) {
        return ParseError{std::string(OptionName(OptionKey::Shard)) +
                          ": random speeds need --seed, so that every part draws from the same seeds"};
    }
    std::uint64_t cases = static_cast<std::uint64_t>(sweep.repeats);
    // The grid is the product of all axes and the repetitions: --vary length=1:50 with --repeat 10
    // makes 50 x 10 = 500 cases. With no axis, --repeat alone gives the total.
    for (const auto& axis : sweep.axes) cases *= static_cast<std::uint64_t>(axis.values());
    // The limit is on what one process runs: a larger sweep is split into parts.
    const std::uint64_t first = sweep.shard.part - 1;
    // Counts the indices first, first + parts, ... below cases. For 10 cases and part 2/3, first
    // is 1 and (10 - 1 - 1) / 3 + 1 = 3, namely indices 1, 4 and 7. The comparison guards the
    // unsigned subtraction: with 2 cases, part 5/5 has nothing to run and gets 0.
    const std::uint64_t here = cases > first ? (cases - first - 1) / sweep.shard.parts + 1 : 0;
    // Exactly kMaxSweepCases is still allowed: 2000000 cases split in two give 1000000 for each
    // part.
    if (here > kMaxSweepCases) {
        return ParseError{"the sweep has " + std::to_string(here) + " cases to run here, more than " +
                          std::to_string(kMaxSweepCases) + "; vary less, or split it with --shard K/N"};
    }
    return std::nullopt;
}

// Standard output takes one target's bytes alone.
std::optional<ParseError> CheckStandardOutput(const std::vector<std::string>& dashed) {
    if (dashed.size() < 2) return std::nullopt;
    return ParseError{Joined(dashed) + ": only one of them may be -, standard output"};
}

// The rules that tie the options together, checked once every option has been read.
std::optional<ParseError> CheckCombination(const Seen& seen, Options& options, const std::vector<std::string>& dashed) {
    // The order fixes which message a line with several mistakes gets, and partly what the checks
    // may rely on: CheckKindOfCall settles whether there is a sweep, CheckSpeedMode sets the mode,
    // and the last two checks read these results.
    if (auto error = CheckStandardOutput(dashed)) return error;
    if (auto error = CheckKindOfCall(seen, options)) return error;
    if (auto error = CheckSpeedMode(seen, options)) return error;
    if (auto error = CheckConflicts(Stage::AfterMode, seen, options)) return error;
    if (auto error = CheckSweep(seen, options)) return error;
    return std::nullopt;
}

// Whether arg, whole, asks for the help or the version.
const OptionSpec* AloneRequest(std::string_view arg) {
    for (const auto& option : OptionTable()) {
        // The argument must match whole, so --help=1 is no request for help. The test for an empty
        // alias keeps an empty argument from matching --version, which has none.
        if (option.call == Call::Alone && (arg == option.name || (!option.alias.empty() && arg == option.alias))) {
            return &option;
        }
    }
    return nullptr;
}

}  // namespace

// Works in three steps: look for help or version, read and store the options one by one, then
// check them together. The first problem found ends the parse, so a caller gets one error line or
// a complete set of options.
ParseResult ParseOptions(const std::vector<std::string>& args) {
    // Help and the version win over everything else on the line, so that they can always be
    // reached; of the two, the first given.
    for (const auto& arg : args) {
        // Looks at every argument, even one in the place of a value, so --csv --help prints the
        // help.
        if (const OptionSpec* alone = AloneRequest(arg)) {
            if (alone->key == OptionKey::Help) return HelpRequest{};
            return VersionRequest{};
        }
    }

    Options options;
    Seen seen;
    std::vector<std::string> dashed;  // the targets given as -
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string_view arg = args[k];
        // Values given after a space are consumed together with their option further down, so a
        // lone - or a number arriving here has no option before it.
        if (!arg.starts_with("--")) {
            return ParseError{Quoted(arg) + ": unexpected argument; every value follows its option, see --help"};
        }
        const auto equals = arg.find('=');
        // Splits at the first equals sign only: --vary=count=2:8 gives the name --vary and the
        // value count=2:8. Without one, substr takes the whole argument.
        const auto name = arg.substr(0, equals);
        const OptionSpec* option = FindOption(name);
        // --help and --version are whole arguments; --version=1 is as unknown as any other.
        if (!option || option->call == Call::Alone) return ParseError{Quoted(name) + ": unknown option, see --help"};
        // Only rows marked repeatable may come again; for the others a second value would silently
        // replace the first.
        if (seen[option->key] && !option->repeatable) {
            return ParseError{std::string(name) + ": given twice; expects " + std::string(option->accepts) + " once"};
        }
        seen[option->key] = true;

        std::string_view value;
        // A value attached with = is taken as it is, even if it starts with two dashes, which is
        // how a file with such a name can be given.
        if (equals != std::string_view::npos) {
            if (!option->takesValue()) return ParseError{std::string(name) + ": takes no value"};
            value = arg.substr(equals + 1);
        } else if (option->takesValue()) {
            // An option in the place of a value means the value was left out.
            if (k + 1 >= args.size() || std::string_view(args[k + 1]).starts_with("--")) {
                return ParseError{std::string(name) + ": missing value; expects " + std::string(option->accepts)};
            }
            // Moves k on to the value, so the loop does not read it again as an option.
            value = args[++k];
        }
        auto read = ReadValue(*option, value);
        if (auto* error = std::get_if<ParseError>(&read)) return *error;
        // Stores run in the order of the line, each seeing what earlier ones left in options; the
        // --vary store needs that to find a setting given twice.
        if (auto refused = option->store(options, std::get<OptionValue>(std::move(read)))) return ParseError{*refused};
        // Covers both "--track -" and "--track=-". A dash for a number or a range was already
        // refused by ReadValue, so only options that write a target are collected here.
        if (option->takesValue() && value == kStandardOutput) dashed.push_back(std::string(option->name));
    }
    // Rules between options wait until the whole line has been read, so they hold whatever order
    // the options came in. This call also sets options.mode, so options must not be used before
    // it.
    if (auto error = CheckCombination(seen, options, dashed)) return *error;
    return options;
}

std::string UsageText() {
    // The text is fixed, with the limits written out as digits and not taken from kMinSpeed,
    // kMaxCount and the like. A changed limit has to be changed here, in the accepts text of its
    // row in option_table.cpp and in its constant alike.
    return "Usage: carovana-sim SPEEDS [--length L] [--json] [--events] [--track FILE.png] [--diagram FILE]\n"
           "       carovana-sim SPEEDS --vary NAME=FROM:TO[:STEP]... [--repeat R] [--run] [--jobs N]\n"
           "                    [--shard K/N] [[--csv FILE] [--decimal-comma] | --json]\n"
           "\n"
           "Plans and runs one motorbike shuttle trip without a window and prints its figures,\n"
           "or sweeps the trip over ranges of its settings and prints a table of one row per case.\n"
           "\n"
           "SPEEDS, exactly one of:\n"
           "  --speeds V1,V2,...        one speed per participant, 2 to 32 of them (sorted before the run)\n"
           "  --fixed V --count N       N participants, all at V km/h\n"
           "  --random M --count N      N participants at random speeds from 1 to M km/h\n"
           "      [--seed S]            repeatable draw (without it the clock seeds it)\n"
           "\n"
           "Options:\n"
           "  --length L                path length in km, 1 to 50 (default 10)\n"
           "  --json                    print one JSON object instead of the table\n"
           "  --track FILE.png          also write the final track picture, 1014 x 485 pixels, as PNG\n"
           "  --diagram FILE            also write the space-time diagram of the trip, as the\n"
           "                            extension says: .svg, .png or .pdf\n"
           "                            - as FILE (for one of the two) writes that picture to standard\n"
           "                            output, the diagram as SVG, and prints nothing else there\n"
           "  --events                  list the run's pick-ups, drop-offs, turns and arrivals\n"
           "  --help                    print this help\n"
           "  --version                 print the version\n"
           "\n"
           "Sweeps:\n"
           "  --vary NAME=FROM:TO[:STEP]  run the case once for each value FROM, FROM+STEP, ... up to TO\n"
           "                            (STEP 1 by default); NAME is count (2..32), length (1..50),\n"
           "                            speed (the --fixed speed, 1..99) or max (the --random maximum,\n"
           "                            1..99), each at most once; several make a grid, varied in the\n"
           "                            order given, the last fastest; a varied setting replaces its\n"
           "                            option (--vary speed stands for --fixed, --vary max for --random)\n"
           "  --repeat R                with random speeds: each value R times, seeds S, S+1, ..., S+R-1\n"
           "  --run                     also make the time-stepped run of every case\n"
           "  --jobs N                  threads for the runs (default: the cores available); the\n"
           "                            output is the same for any N\n"
           "  --shard K/N               only every N-th case from the K-th; the first part alone has\n"
           "                            the header, so that the parts joined with cat make one table\n"
           "  --csv FILE                write the table to FILE instead of standard output; - is\n"
           "                            standard output, as without --csv\n"
           "  --decimal-comma           the table with ; between fields and a decimal comma, as a\n"
           "                            spreadsheet in Italian opens it; the digits are the same\n"
           "  --json                    one JSON object per line instead of the table\n"
           "\n"
           "The table is CSV: a header, then count, length_km, seed, speeds, group_size,\n"
           "predicted_hours, predicted, lower_bound_hours, walking_alone_hours, saved_hours, and with\n"
           "--run elapsed_hours, elapsed, passes. A sweep runs at most 1000000 cases in one process.\n"
           "On a terminal a sweep that takes over a second shows its progress on standard error,\n"
           "unless the table is printed on that terminal too.\n"
           "\n"
           "Speeds are whole numbers of km/h from 1 to 99; N is 2 to 32; S is 0 to 18446744073709551615.\n"
           "Bad input prints one line on standard error and exits with status 2.\n"
           "Files are written whole or not at all; every target is checked before anything is written.\n"
           "SIGTERM, SIGINT or SIGHUP during a write remove the temporary and keep the old file.\n"
           "Only one target may be -, standard output, in one call.\n"
           "A failed write (a full disk, the file-size limit, a closed pipe) exits with status 1.\n"
           "The pictures are drawn with no display, whatever QT_QPA_PLATFORM says.\n";
}

}  // namespace carovana::cli
