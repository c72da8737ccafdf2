// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <string_view>

#include "cli/vary_option.h"
#include "text/quoted.h"

namespace carovana::cli {

namespace {

enum class Key {
    Speeds, Fixed, Random, Count, Seed, Length, Track, Json, Events, Diagram, Vary, Repeat, Run, Jobs, Shard, Csv,
    DecimalComma
};

struct KnownOption {
    Key key;
    std::string_view name;
    bool takesValue;
};

constexpr std::array kKnownOptions{
    KnownOption{Key::Speeds, "--speeds", true}, KnownOption{Key::Fixed, "--fixed", true},
    KnownOption{Key::Random, "--random", true}, KnownOption{Key::Count, "--count", true},
    KnownOption{Key::Seed, "--seed", true},     KnownOption{Key::Length, "--length", true},
    KnownOption{Key::Track, "--track", true},   KnownOption{Key::Json, "--json", false},
    KnownOption{Key::Events, "--events", false}, KnownOption{Key::Diagram, "--diagram", true},
    KnownOption{Key::Vary, "--vary", true},     KnownOption{Key::Repeat, "--repeat", true},
    KnownOption{Key::Run, "--run", false},      KnownOption{Key::Jobs, "--jobs", true},
    KnownOption{Key::Shard, "--shard", true},   KnownOption{Key::Csv, "--csv", true},
    KnownOption{Key::DecimalComma, "--decimal-comma", false},
};

// Options that only a sweep reads, and options that only a single trip reads.
constexpr std::array kSweepOnly{Key::Run, Key::Jobs, Key::Shard, Key::Csv, Key::DecimalComma};
constexpr std::array kSingleOnly{Key::Track, Key::Diagram, Key::Events};

const KnownOption* FindOption(std::string_view name) {
    for (const auto& known : kKnownOptions) {
        if (known.name == name) return &known;
    }
    return nullptr;
}

// What each option accepts, as its error messages say it.
std::string_view Accepts(Key key) {
    switch (key) {
        case Key::Speeds:
            return "2 to 32 speeds separated by commas, each a whole number of km/h from 1 to 99";
        case Key::Fixed: return "a whole number of km/h from 1 to 99";
        case Key::Random: return "a whole number of km/h from 1 to 99";
        case Key::Count: return "a whole number of participants from 2 to 32";
        case Key::Seed: return "a whole number from 0 to 18446744073709551615";
        case Key::Length: return "a whole number of km from 1 to 50";
        case Key::Track: return kTrackAccepts;
        case Key::Json:
        case Key::Events:
        case Key::Run:
        case Key::DecimalComma: return "no value";
        case Key::Diagram: return kDiagramAccepts;
        case Key::Vary: return kVaryAccepts;
        case Key::Repeat: return "a whole number of repetitions from 1 to 1000000";
        case Key::Jobs: return "a whole number of threads from 1 to 1024";
        case Key::Shard: return "K/N, part K of N parts, 1 <= K <= N";
        case Key::Csv: return kCsvAccepts;
    }
    return "";
}

ParseError Rejected(const KnownOption& known, std::string_view value) {
    return ParseError{std::string(known.name) + ": expects " + std::string(Accepts(known.key)) +
                      ", got " + Quoted(value)};
}

// The names under which the process reaches its own open descriptors. Such a target is no file to
// replace: its picture belongs on "-". Other paths that lead there (a link to /dev/stdout, say) are
// refused by the writer when it follows them.
bool NamesADescriptor(std::string_view path) {
    if (path == "/dev/stdin" || path == "/dev/stdout" || path == "/dev/stderr" || path.starts_with("/dev/fd/")) {
        return true;
    }
    return path.starts_with("/proc/") && path.find("/fd/") != std::string_view::npos;
}

ParseError DescriptorRefused(const KnownOption& known, std::string_view value) {
    return ParseError{std::string(known.name) + ": cannot write " + Quoted(value) +
                      " (is not a regular file but a descriptor the process has open); "
                      "to write the picture to standard output give -"};
}

// Bare decimal digits only: no sign, no spaces, no decimal part.
std::optional<std::uint64_t> ParseWhole(std::string_view text) {
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<int> ParseInRange(std::string_view text, int low, int high) {
    const auto value = ParseWhole(text);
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
    const auto parts = ParseWhole(text.substr(slash + 1));
    if (!part || !parts || *part < 1 || *part > *parts) return std::nullopt;
    return Shard{*part, *parts};
}

SweepRequest& SweepOf(Options& options) {
    if (!options.sweep) options.sweep.emplace();
    return *options.sweep;
}

std::optional<std::vector<int>> ParseSpeedList(std::string_view text) {
    std::vector<int> speeds;
    while (true) {
        const auto comma = text.find(',');
        const auto item = text.substr(0, comma);
        const auto speed = ParseInRange(item, kMinSpeed, kMaxSpeed);
        if (!speed) return std::nullopt;
        speeds.push_back(*speed);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    if (speeds.size() < static_cast<std::size_t>(kMinCount) ||
        speeds.size() > static_cast<std::size_t>(kMaxCount)) {
        return std::nullopt;
    }
    return speeds;
}

// Stores one option's value into options, or says why it cannot.
std::optional<ParseError> Apply(const KnownOption& known, std::string_view value, Options& options) {
    switch (known.key) {
        case Key::Speeds: {
            auto speeds = ParseSpeedList(value);
            if (!speeds) return Rejected(known, value);
            options.speeds = std::move(*speeds);
            options.count = static_cast<int>(options.speeds.size());
            return std::nullopt;
        }
        case Key::Fixed:
        case Key::Random: {
            const auto speed = ParseInRange(value, kMinSpeed, kMaxSpeed);
            if (!speed) return Rejected(known, value);
            (known.key == Key::Fixed ? options.fixedSpeed : options.randomMax) = *speed;
            return std::nullopt;
        }
        case Key::Count: {
            const auto count = ParseInRange(value, kMinCount, kMaxCount);
            if (!count) return Rejected(known, value);
            options.count = *count;
            return std::nullopt;
        }
        case Key::Seed: {
            const auto seed = ParseWhole(value);
            if (!seed) return Rejected(known, value);
            options.seed = *seed;
            return std::nullopt;
        }
        case Key::Length: {
            const auto length = ParseInRange(value, kMinLength, kMaxLength);
            if (!length) return Rejected(known, value);
            options.lengthKm = *length;
            return std::nullopt;
        }
        case Key::Track:
            if (NamesADescriptor(value)) return DescriptorRefused(known, value);
            // The picture is a PNG; a name that says otherwise would hold bytes it does not promise.
            if (value != kStandardOutput && PictureFormatOf(value) != PictureFormat::Png) return Rejected(known, value);
            options.trackPath = std::string(value);
            return std::nullopt;
        case Key::Json:
            options.json = true;
            return std::nullopt;
        case Key::Events:
            options.events = true;
            return std::nullopt;
        case Key::Diagram: {
            if (value == kStandardOutput) {
                options.diagramPath = std::string(value);
                options.diagramFormat = PictureFormat::Svg;
                return std::nullopt;
            }
            if (NamesADescriptor(value)) return DescriptorRefused(known, value);
            const auto format = PictureFormatOf(value);
            if (!format) return Rejected(known, value);
            options.diagramPath = std::string(value);
            options.diagramFormat = *format;
            return std::nullopt;
        }
        case Key::Vary: {
            auto axis = ParseVary(value);
            if (const auto* error = std::get_if<std::string>(&axis)) return ParseError{*error};
            auto& axes = SweepOf(options).axes;
            const auto& added = std::get<SweepAxis>(axis);
            for (const auto& earlier : axes) {
                if (earlier.setting == added.setting) {
                    return ParseError{"--vary " + std::string(NameOf(added.setting)) +
                                      ": given twice; each setting may be varied once"};
                }
            }
            axes.push_back(added);
            return std::nullopt;
        }
        case Key::Repeat: {
            const auto repeats = ParseInRange(value, 1, static_cast<int>(kMaxSweepCases));
            if (!repeats) return Rejected(known, value);
            SweepOf(options).repeats = *repeats;
            return std::nullopt;
        }
        case Key::Jobs: {
            const auto jobs = ParseInRange(value, 1, 1024);
            if (!jobs) return Rejected(known, value);
            SweepOf(options).jobs = *jobs;
            return std::nullopt;
        }
        case Key::Shard: {
            const auto shard = ParseShard(value);
            if (!shard) return Rejected(known, value);
            SweepOf(options).shard = *shard;
            return std::nullopt;
        }
        case Key::Csv:
            if (NamesADescriptor(value)) {
                return ParseError{"--csv: cannot write " + Quoted(value) +
                                  " (is not a regular file but a descriptor the process has open); "
                                  "to write the table to standard output give -"};
            }
            if (value == kStandardOutput) {
                SweepOf(options);
            } else {
                SweepOf(options).csvPath = std::string(value);
            }
            return std::nullopt;
        case Key::Run:
            SweepOf(options).run = true;
            return std::nullopt;
        case Key::DecimalComma:
            SweepOf(options).decimalComma = true;
            return std::nullopt;
    }
    return std::nullopt;
}

struct Seen {
    std::array<bool, kKnownOptions.size()> given{};
    bool& operator[](Key key) { return given[static_cast<std::size_t>(key)]; }
};

// Which settings a sweep varies.
bool Varied(const Options& options, SweepSetting setting) {
    if (!options.sweep) return false;
    return std::any_of(options.sweep->axes.begin(), options.sweep->axes.end(),
                       [setting](const SweepAxis& axis) { return axis.setting == setting; });
}

std::string_view NameOf(Key key) {
    for (const auto& known : kKnownOptions) {
        if (known.key == key) return known.name;
    }
    return "";
}

// A sweep's own options without a sweep, or a single trip's with one.
std::optional<ParseError> CheckSweepOptions(Seen& seen, Options& options) {
    const bool sweep = seen[Key::Vary] || seen[Key::Repeat];
    for (const Key key : kSweepOnly) {
        if (seen[key] && !sweep) {
            return ParseError{std::string(NameOf(key)) + ": goes only with a sweep, --vary or --repeat"};
        }
    }
    for (const Key key : kSingleOnly) {
        if (seen[key] && sweep) {
            return ParseError{std::string(NameOf(key)) + ": goes only with a single trip, not with --vary or --repeat"};
        }
    }
    if (!sweep) options.sweep.reset();
    return std::nullopt;
}

// The speed mode, from --speeds, --fixed or --random, or from the setting a sweep varies.
std::optional<ParseError> CheckSpeedMode(Seen& seen, Options& options) {
    if (Varied(options, SweepSetting::Speed) && seen[Key::Fixed]) {
        return ParseError{"--fixed and --vary speed: the fixed speed is given twice; give one of them"};
    }
    if (Varied(options, SweepSetting::Max) && seen[Key::Random]) {
        return ParseError{"--random and --vary max: the random maximum is given twice; give one of them"};
    }
    std::vector<std::string_view> modes;
    if (seen[Key::Speeds]) modes.push_back("--speeds");
    if (seen[Key::Fixed]) modes.push_back("--fixed");
    if (Varied(options, SweepSetting::Speed)) modes.push_back("--vary speed");
    if (seen[Key::Random]) modes.push_back("--random");
    if (Varied(options, SweepSetting::Max)) modes.push_back("--vary max");
    if (modes.empty()) {
        return ParseError{"no speed mode: give one of --speeds, --fixed or --random"};
    }
    if (modes.size() > 1) {
        std::string names(modes[0]);
        for (std::size_t k = 1; k < modes.size(); ++k) names += " and " + std::string(modes[k]);
        return ParseError{names + ": expects exactly one speed mode, --speeds, --fixed or --random"};
    }
    if (seen[Key::Speeds]) {
        options.mode = SpeedMode::Manual;
        if (seen[Key::Count]) {
            return ParseError{"--count: goes only with --fixed or --random; "
                              "--speeds gives one speed per participant"};
        }
        if (Varied(options, SweepSetting::Count)) {
            return ParseError{"--vary count: goes only with --fixed or --random; "
                              "--speeds gives one speed per participant"};
        }
        return std::nullopt;
    }
    options.mode = seen[Key::Fixed] || Varied(options, SweepSetting::Speed) ? SpeedMode::Fixed : SpeedMode::Random;
    if (Varied(options, SweepSetting::Count)) {
        if (seen[Key::Count]) return ParseError{"--count and --vary count: give one of them"};
    } else if (!seen[Key::Count]) {
        return ParseError{std::string(modes[0]) + ": needs --count, " + std::string(Accepts(Key::Count))};
    }
    return std::nullopt;
}

std::optional<ParseError> CheckSweep(Seen& seen, Options& options) {
    if (!options.sweep) return std::nullopt;
    const SweepRequest& sweep = *options.sweep;
    if (Varied(options, SweepSetting::Length) && seen[Key::Length]) {
        return ParseError{"--length and --vary length: give one of them"};
    }
    if (seen[Key::Repeat] && options.mode != SpeedMode::Random) {
        return ParseError{"--repeat: goes only with random speeds (--random or --vary max), whose seeds it steps through"};
    }
    if (seen[Key::Json] && seen[Key::Csv]) {
        return ParseError{"--json and --csv: give one of them; --json writes its lines to standard output"};
    }
    if (seen[Key::Json] && seen[Key::DecimalComma]) {
        return ParseError{"--decimal-comma: goes only with the CSV table, not with --json"};
    }
    if (sweep.shard.parts > 1 && options.mode == SpeedMode::Random && !seen[Key::Seed]) {
        return ParseError{"--shard: random speeds need --seed, so that every part draws from the same seeds"};
    }
    std::uint64_t cases = static_cast<std::uint64_t>(sweep.repeats);
    for (const auto& axis : sweep.axes) cases *= static_cast<std::uint64_t>(axis.values());
    // The limit is on what one process runs: a larger sweep is split into parts.
    const std::uint64_t first = sweep.shard.part - 1;
    const std::uint64_t here = cases > first ? (cases - first - 1) / sweep.shard.parts + 1 : 0;
    if (here > kMaxSweepCases) {
        return ParseError{"the sweep has " + std::to_string(here) + " cases to run here, more than " +
                          std::to_string(kMaxSweepCases) + "; vary less, or split it with --shard K/N"};
    }
    return std::nullopt;
}

// Standard output takes one target's bytes alone.
std::optional<ParseError> CheckStandardOutput(const std::vector<std::string_view>& dashed) {
    if (dashed.size() < 2) return std::nullopt;
    std::string names(dashed[0]);
    for (std::size_t k = 1; k < dashed.size(); ++k) names += " and " + std::string(dashed[k]);
    return ParseError{names + ": only one of them may be -, standard output"};
}

// The rules that tie the options together, checked once every option has been read.
std::optional<ParseError> CheckCombination(Seen& seen, Options& options, const std::vector<std::string_view>& dashed) {
    if (auto error = CheckStandardOutput(dashed)) return error;
    if (auto error = CheckSweepOptions(seen, options)) return error;
    if (auto error = CheckSpeedMode(seen, options)) return error;
    if (seen[Key::Seed] && options.mode != SpeedMode::Random) {
        return ParseError{"--seed: goes only with --random"};
    }
    if (auto error = CheckSweep(seen, options)) return error;
    return std::nullopt;
}

}  // namespace

ParseResult ParseOptions(const std::vector<std::string>& args) {
    // Help and the version win over everything else on the line, so that they can always be
    // reached; of the two, the first given.
    for (const auto& arg : args) {
        if (arg == "--help" || arg == "-h") return HelpRequest{};
        if (arg == "--version") return VersionRequest{};
    }

    Options options;
    Seen seen;
    std::vector<std::string_view> dashed;  // the targets given as -
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string_view arg = args[k];
        if (!arg.starts_with("--")) {
            return ParseError{Quoted(arg) + ": unexpected argument; every value follows its option, see --help"};
        }
        const auto equals = arg.find('=');
        const auto name = arg.substr(0, equals);
        const KnownOption* known = FindOption(name);
        if (!known) return ParseError{Quoted(name) + ": unknown option, see --help"};
        // A sweep varies each of several settings through its own --vary.
        if (seen[known->key] && known->key != Key::Vary) {
            return ParseError{std::string(name) + ": given twice; expects " +
                              std::string(Accepts(known->key)) + " once"};
        }
        seen[known->key] = true;

        std::string_view value;
        if (equals != std::string_view::npos) {
            if (!known->takesValue) return ParseError{std::string(name) + ": takes no value"};
            value = arg.substr(equals + 1);
        } else if (known->takesValue) {
            // An option in the place of a value means the value was left out.
            if (k + 1 >= args.size() || std::string_view(args[k + 1]).starts_with("--")) {
                return ParseError{std::string(name) + ": missing value; expects " +
                                  std::string(Accepts(known->key))};
            }
            value = args[++k];
        }
        if (auto error = Apply(*known, value, options)) return *error;
        if (known->takesValue && value == kStandardOutput) dashed.push_back(known->name);
    }
    if (auto error = CheckCombination(seen, options, dashed)) return *error;
    return options;
}

std::string UsageText() {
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
