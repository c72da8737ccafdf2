// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/options.h"
#include "files/picture_format.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace carovana::cli {
namespace {

// One refused command line. The fragment in named is searched for as plain text, so it can be a
// phrase such as "ending in .png", or a name cut short, as "--col" is before the escape sequence
// that the message may not repeat.
struct BadCase {
    std::vector<std::string> args;
    std::string named;  // the option (or argument) the message must name
};

// Each row goes straight to ParseOptions, with no process started. Whatever bytes the arguments
// held, the message that comes back has to be short and printable.
TEST(ParseOptions, RejectsBadInputNamingTheOptionInOneLine) {
    // Many numeric rows sit just outside a limit: 1 and 33 for a count of 2 to 32, 0 and 51 for a
    // length of 1 to 50. The seed 18446744073709551616 is 2 to the 64th, one more than 64 unsigned
    // bits can hold. The literals "\x9b" "31m" are split because a hex escape takes in every hex
    // digit that follows, so joined up the 3 and the 1 would become part of it.
    const std::vector<BadCase> cases = {
        // no speed mode, two speed modes
        {{}, "--speeds"},
        {{"--length", "10"}, "--speeds"},
        {{"--speeds", "10,10", "--fixed", "10", "--count", "2"}, "--fixed"},
        {{"--fixed", "10", "--random", "10", "--count", "2"}, "--random"},
        // values out of range or not whole numbers
        {{"--fixed", "0", "--count", "2"}, "--fixed"},
        {{"--fixed", "100", "--count", "2"}, "--fixed"},
        {{"--fixed", "10.5", "--count", "2"}, "--fixed"},
        {{"--fixed", "-3", "--count", "2"}, "--fixed"},
        {{"--fixed", "+3", "--count", "2"}, "--fixed"},
        {{"--fixed", " 3", "--count", "2"}, "--fixed"},
        {{"--random", "0", "--count", "2"}, "--random"},
        {{"--random", "abc", "--count", "2"}, "--random"},
        {{"--fixed", "10", "--count", "1"}, "--count"},
        {{"--fixed", "10", "--count", "33"}, "--count"},
        {{"--fixed", "10", "--count", "99999999999999999999999"}, "--count"},
        {{"--fixed", "10", "--count", "2", "--length", "0"}, "--length"},
        {{"--fixed", "10", "--count", "2", "--length", "51"}, "--length"},
        {{"--fixed", "10", "--count", "2", "--length", "1e1"}, "--length"},
        {{"--fixed", "10", "--count", "2", "--length="}, "--length"},
        {{"--random", "5", "--count", "2", "--seed", "-1"}, "--seed"},
        {{"--random", "5", "--count", "2", "--seed", "18446744073709551616"}, "--seed"},
        // lists of the wrong length or with a bad member
        {{"--speeds", "10"}, "--speeds"},
        {{"--speeds", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32,33"},
         "--speeds"},
        {{"--speeds", "10,,20"}, "--speeds"},
        {{"--speeds", "10,20,"}, "--speeds"},
        {{"--speeds", "10,0"}, "--speeds"},
        {{"--speeds", "10,100"}, "--speeds"},
        {{"--speeds", "10;20"}, "--speeds"},
        {{"--speeds", "10, 20"}, "--speeds"},
        // missing values
        {{"--speeds"}, "--speeds"},
        {{"--fixed"}, "--fixed"},
        {{"--fixed", "10", "--count"}, "--count"},
        {{"--fixed", "10", "--count", "--json"}, "--count"},
        {{"--fixed", "10", "--count", "2", "--track"}, "--track"},
        {{"--fixed", "10", "--count", "2", "--track="}, "--track"},
        // combinations
        {{"--fixed", "10"}, "--count"},
        {{"--random", "10"}, "--count"},
        {{"--speeds", "10,20", "--count", "2"}, "--count"},
        {{"--fixed", "10", "--count", "2", "--seed", "4"}, "--seed"},
        {{"--speeds", "10,20", "--seed", "4"}, "--seed"},
        // unknown, repeated or stray
        {{"--speeds", "10,20", "--colour"}, "--colour"},
        {{"--speeds", "10,20", "-j"}, "-j"},
        {{"--speeds", "10,20", "extra"}, "extra"},
        {{"--speeds", "10,20", "--length", "5", "--length", "6"}, "--length"},
        {{"--speeds", "10,20", "--json", "--json"}, "--json"},
        {{"--speeds", "10,20", "--json=yes"}, "--json"},
        {{"--speeds", "10,20", "--events=yes"}, "--events"},
        // a diagram's format comes from its extension: one of three
        {{"--speeds", "10,20", "--diagram", "plot.txt"}, "--diagram"},
        {{"--speeds", "10,20", "--diagram", "plot"}, "--diagram"},
        {{"--speeds", "10,20", "--diagram", "plots.svg/plot"}, "--diagram"},
        {{"--speeds", "10,20", "--diagram", ".svg.gz"}, "--diagram"},
        {{"--speeds", "10,20", "--diagram="}, "--diagram"},
        {{"--speeds", "10,20", "--diagram"}, "--diagram"},
        // the track picture is a PNG, named so
        {{"--speeds", "10,20", "--track", "t.svg"}, "ending in .png"},
        {{"--speeds", "10,20", "--track", "t"}, "ending in .png"},
        {{"--speeds", "10,20", "--track", "t.png.gz"}, "ending in .png"},
        // the process's own descriptors are no file to replace; standard output is "-", once
        {{"--speeds", "10,20", "--track", "/dev/stdout"}, "give -"},
        {{"--speeds", "10,20", "--track", "/dev/fd/1"}, "is not a regular file"},
        {{"--speeds", "10,20", "--track", "/proc/self/fd/2"}, "is not a regular file"},
        {{"--speeds", "10,20", "--diagram", "/dev/stderr"}, "give -"},
        {{"--speeds", "10,20", "--diagram", "/proc/1234/fd/1.svg"}, "is not a regular file"},
        {{"--speeds", "10,20", "--track", "-", "--diagram", "-"}, "only one of them may be -"},
        {{"--fixed", "10", "--count", "2", "--vary", "length=1:2", "--csv", "-", "--track", "-"},
         "--csv and --track: only one of them may be -"},
        {{"--fixed", "10", "--count", "2", "--diagram=-", "--csv=-"}, "--diagram and --csv: only one of them may be -"},
        {{"--fixed", "10", "--count", "2", "--vary", "length=1:2", "--csv", "/dev/stdout"}, "give -"},
        // values that would break the line or reach the terminal raw if echoed as given
        {{"--fixed", "10", "--count", "3\n4"}, "--count"},
        {{"--fixed", "10\n", "--count", "2"}, "--fixed"},
        {{"--speeds", "10\n20"}, "--speeds"},
        {{"--speeds", "\x1b[31m"}, "--speeds"},
        {{"--speeds", "10,20", "--length", "\x9b" "31m"}, "--length"},
        {{"--speeds", "10,20", "--length", "\xc2\x9b" "31m"}, "--length"},
        {{"--speeds", "10,20", "--col\x1b[2Jour"}, "--col"},
        {{"--speeds", "10,20", "stray\rtext"}, "stray"},
        {{"--fixed", "10", "--count", std::string(128 * 1024, '7')}, "--count"},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const auto& a : c.args) line += " [" + a + "]";
        SCOPED_TRACE("args:" + line);
        const ParseResult result = ParseOptions(c.args);
        const auto* error = std::get_if<ParseError>(&result);
        ASSERT_NE(error, nullptr);
        EXPECT_NE(error->message.find(c.named), std::string::npos) << error->message;
        // One short line with nothing a terminal would act on.
        for (const char c : error->message) {
            // Plain char may be signed, in which case 0x9b would compare as a negative number. As
            // an unsigned byte it is 155, which passes the test against 0x20, so it has to be
            // excluded by name, as does 0x7f.
            const auto byte = static_cast<unsigned char>(c);
            // Bytes under 0x20 include newline, carriage return and escape, so this check is also
            // what holds the message to one line.
            EXPECT_TRUE(byte >= 0x20 && byte != 0x7f && byte != 0x9b) << "byte " << int(byte);
        }
        EXPECT_EQ(error->message.find("\xc2\x9b"), std::string::npos);
        // The last row's count is 131072 digits long, so a message that echoed its value whole
        // would fail here.
        EXPECT_LT(error->message.size(), 300u);
    }
}

// Ties the wording of the messages to the limits: a changed limit or a differently phrased range
// fails here. In the last row 5 is a valid speed, but the list has one member, so the range quoted
// is the one for how many speeds there are.
TEST(ParseOptions, MessagesSayWhatTheOptionAccepts) {
    const struct {
        std::vector<std::string> args;
        std::string accepts;
    } cases[] = {
        {{"--fixed", "10", "--count", "2", "--length", "0"}, "1 to 50"},
        {{"--fixed", "10", "--count", "40"}, "2 to 32"},
        {{"--fixed", "0", "--count", "2"}, "1 to 99"},
        {{"--speeds", "5"}, "2 to 32"},
    };
    for (const auto& c : cases) {
        const ParseResult result = ParseOptions(c.args);
        ASSERT_TRUE(std::holds_alternative<ParseError>(result));
        EXPECT_NE(std::get<ParseError>(result).message.find(c.accepts), std::string::npos)
            << std::get<ParseError>(result).message;
    }
}

// Each block parses one line and reads the fields back. std::get throws std::bad_variant_access if
// the line was refused, and GoogleTest reports that as a failure, so the blocks make no separate
// check for an error.
TEST(ParseOptions, ReadsEachSpeedModeAndTheCommonOptions) {
    {
        const ParseResult r = ParseOptions({"--speeds", "30,10,20,10"});
        const auto& o = std::get<Options>(r);
        EXPECT_EQ(o.mode, SpeedMode::Manual);
        // The order given and the repeated 10 are both kept; parsing does not sort.
        EXPECT_EQ(o.speeds, (std::vector<int>{30, 10, 20, 10}));
        // With a list, the count is the list's length. --count beside --speeds is refused in the
        // table above.
        EXPECT_EQ(o.count, 4);
        EXPECT_EQ(o.lengthKm, kDefaultLength);
        EXPECT_FALSE(o.json);
        EXPECT_FALSE(o.trackPath.has_value());
        EXPECT_FALSE(o.seed.has_value());
    }
    {
        // Mixes both spellings, --name=value and --name value, and puts --count before the mode it
        // belongs to. 32 and 50 are the largest count and length, 1 the smallest speed.
        const ParseResult r = ParseOptions({"--count=32", "--fixed", "1", "--length=50", "--json"});
        const auto& o = std::get<Options>(r);
        EXPECT_EQ(o.mode, SpeedMode::Fixed);
        EXPECT_EQ(o.fixedSpeed, 1);
        EXPECT_EQ(o.count, 32);
        EXPECT_EQ(o.lengthKm, 50);
        EXPECT_TRUE(o.json);
    }
    {
        // The opposite ends: 99 as the largest speed, 2 and 1 as the smallest count and length.
        // The seed is 2 to the 64th minus 1, the largest value of 64 unsigned bits; the next
        // number up is among the refused rows.
        const ParseResult r = ParseOptions(
            {"--random", "99", "--count", "2", "--seed", "18446744073709551615", "--track", "out.png", "--length", "1"});
        const auto& o = std::get<Options>(r);
        EXPECT_EQ(o.mode, SpeedMode::Random);
        EXPECT_EQ(o.randomMax, 99);
        EXPECT_EQ(o.count, 2);
        ASSERT_TRUE(o.seed.has_value());
        EXPECT_EQ(*o.seed, 18446744073709551615ull);
        EXPECT_EQ(o.trackPath, "out.png");
        EXPECT_EQ(o.lengthKm, 1);
    }
    {
        // Leading zeros are still bare digits.
        const ParseResult r = ParseOptions({"--speeds", "01,099"});
        // 099 has three digits but passes as 99, so the limit applies to the value and not to its
        // length. The digits are read in base ten, even after a leading zero.
        EXPECT_EQ(std::get<Options>(r).speeds, (std::vector<int>{1, 99}));
    }
}

// The last extension decides, so a.b.Pdf is a PDF, and a folder in front of the name does not
// matter. The stored format is checked against the table and so is PictureFormatOf on the stored
// path, which keeps the two from drifting apart.
TEST(ParseOptions, ADiagramTakesItsFormatFromItsExtensionInAnyCase) {
    const struct {
        const char* path;
        PictureFormat format;
    } cases[] = {{"d.svg", PictureFormat::Svg}, {"out/d.PNG", PictureFormat::Png}, {"a.b.Pdf", PictureFormat::Pdf}};
    for (const auto& c : cases) {
        const ParseResult r = ParseOptions({"--speeds", "10,20", "--diagram", c.path, "--events"});
        const auto& o = std::get<Options>(r);
        EXPECT_EQ(o.diagramPath, c.path);
        EXPECT_EQ(PictureFormatOf(*o.diagramPath), c.format) << c.path;
        EXPECT_EQ(o.diagramFormat, c.format) << c.path;
        EXPECT_TRUE(o.events);
    }
}

// The "-" is stored as the path itself, so code that reads these fields has to tell it from a file
// name; "./-.png" is an ordinary name. A diagram sent to "-" has no extension and comes out as
// Svg, and the format also reads Svg where no diagram was asked for.
TEST(ParseOptions, EitherPictureMayGoToStandardOutputAndTheTrackIsAPng) {
    const struct {
        std::vector<std::string> args;
        std::optional<std::string> track;
        std::optional<std::string> diagram;
        PictureFormat format;
    } cases[] = {
        {{"--track", "-"}, "-", std::nullopt, PictureFormat::Svg},
        {{"--diagram", "-"}, std::nullopt, "-", PictureFormat::Svg},
        {{"--track", "-", "--diagram", "d.pdf"}, "-", "d.pdf", PictureFormat::Pdf},
        {{"--diagram=-", "--track", "out/T.PNG"}, "out/T.PNG", "-", PictureFormat::Svg},
        {{"--track", "./-.png"}, "./-.png", std::nullopt, PictureFormat::Svg},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--speeds", "10,20"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ParseResult r = ParseOptions(args);
        const auto* o = std::get_if<Options>(&r);
        // The text after << is evaluated just on failure, so std::get<ParseError> is not reached
        // while r holds Options.
        ASSERT_NE(o, nullptr) << std::get<ParseError>(r).message;
        EXPECT_EQ(o->trackPath, c.track);
        EXPECT_EQ(o->diagramPath, c.diagram);
        EXPECT_EQ(o->diagramFormat, c.format);
    }
}

// The first request on the line decides, before any other argument can cause a refusal: "--bogus
// --version stray" asks for the version, although --bogus and stray would each be refused without
// it. With two requests the earlier one wins.
TEST(ParseOptions, HelpAndVersionWinWhereverTheyStand) {
    enum class Wins { Help, Version };
    const struct {
        std::vector<std::string> args;
        Wins wins;
    } cases[] = {
        {{"--help"}, Wins::Help},
        {{"-h"}, Wins::Help},
        {{"--speeds", "10,20", "--help"}, Wins::Help},
        {{"--bogus", "--help"}, Wins::Help},
        {{"--version"}, Wins::Version},
        {{"--speeds", "10,20", "--version"}, Wins::Version},
        {{"--fixed", "0", "--version"}, Wins::Version},
        {{"--bogus", "--version", "stray"}, Wins::Version},
        {{"--speeds", "--version"}, Wins::Version},  // even where a value was due
        {{"--version", "--help"}, Wins::Version},
        {{"--help", "--version"}, Wins::Help},
        {{"-h", "--version"}, Wins::Help},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const auto& a : c.args) line += " [" + a + "]";
        SCOPED_TRACE("args:" + line);
        const ParseResult r = ParseOptions(c.args);
        EXPECT_EQ(std::holds_alternative<HelpRequest>(r), c.wins == Wins::Help);
        EXPECT_EQ(std::holds_alternative<VersionRequest>(r), c.wins == Wins::Version);
    }
    EXPECT_NE(UsageText().find("--speeds"), std::string::npos);
    EXPECT_NE(UsageText().find("--version"), std::string::npos);
}

TEST(ParseOptions, VersionIsAWholeArgumentWithNoValue) {
    // Near misses are options like any other unknown one, not a request for the version.
    for (const std::string arg : {"--version=1", "--versions", "-version", "-v", "--Version"}) {
        SCOPED_TRACE(arg);
        const ParseResult r = ParseOptions({"--speeds", "10,20", arg});
        const auto* error = std::get_if<ParseError>(&r);
        ASSERT_NE(error, nullptr);
        // Cuts the argument at the equals sign, so "--version=1" is looked up as "--version".
        // Where there is none, find gives npos and substr(0, npos) returns the whole argument.
        EXPECT_NE(error->message.find(arg.substr(0, arg.find('='))), std::string::npos) << error->message;
    }
}

}  // namespace
}  // namespace carovana::cli

namespace carovana::cli {
namespace {

// Without a mode option, the varied setting chooses the mode: speed gives Fixed and max gives
// Random. Varying length chooses nothing, so the last row's mode comes from --speeds. Asking for
// repeats is enough to make a sweep, as the row with no axes shows, and repeats are 1 when not
// given.
TEST(ParseOptions, ASweepTakesItsModeFromTheSettingItVariesAndKeepsTheAxesInOrder) {
    const struct {
        std::vector<std::string> args;
        SpeedMode mode;
        std::vector<SweepSetting> axes;
        int repeats;
    } cases[] = {
        {{"--vary", "count=2:32", "--vary", "length=1:50", "--vary", "speed=1:99"}, SpeedMode::Fixed,
         {SweepSetting::Count, SweepSetting::Length, SweepSetting::Speed}, 1},
        {{"--vary=max=5:95:10", "--count", "8", "--repeat", "3"}, SpeedMode::Random, {SweepSetting::Max}, 3},
        {{"--random", "50", "--count", "8", "--repeat=20"}, SpeedMode::Random, {}, 20},
        {{"--speeds", "3,1,2", "--vary", "length=1:9:4"}, SpeedMode::Manual, {SweepSetting::Length}, 1},
    };
    for (const auto& c : cases) {
        // Reads the first two arguments, so a row added to this table needs at least two.
        SCOPED_TRACE(c.args.front() + " " + c.args[1]);
        const ParseResult parsed = ParseOptions(c.args);
        const auto* options = std::get_if<Options>(&parsed);
        ASSERT_NE(options, nullptr) << std::get<ParseError>(parsed).message;
        ASSERT_TRUE(options->sweep.has_value());
        EXPECT_EQ(options->mode, c.mode);
        EXPECT_EQ(options->sweep->repeats, c.repeats);
        ASSERT_EQ(options->sweep->axes.size(), c.axes.size());
        for (std::size_t k = 0; k < c.axes.size(); ++k) EXPECT_EQ(options->sweep->axes[k].setting, c.axes[k]);
    }
    const ParseResult single = ParseOptions({"--fixed", "10", "--count", "2"});
    EXPECT_FALSE(std::get<Options>(single).sweep.has_value()) << "no sweep unless one is asked for";
    const ParseResult sweep = ParseOptions({"--fixed", "10", "--count", "2", "--vary", "length=1:50:7", "--shard", "2/5",
                                            "--jobs", "3", "--run"});
    // Despite its name, axis is the whole optional sweep; the one --vary is its axes[0].
    const auto& axis = std::get<Options>(sweep).sweep;
    ASSERT_TRUE(axis.has_value());
    EXPECT_EQ(axis->axes[0].from, 1);
    EXPECT_EQ(axis->axes[0].to, 50);
    EXPECT_EQ(axis->axes[0].step, 7);
    // 1:50:7 gives 1, 8, 15, 22, 29, 36, 43 and 50: (50 - 1) / 7 + 1 = 8, with both ends counted.
    EXPECT_EQ(axis->axes[0].values(), 8);
    EXPECT_EQ(axis->shard.part, 2u);
    EXPECT_EQ(axis->shard.parts, 5u);
    EXPECT_EQ(axis->jobs, 3);
    EXPECT_TRUE(axis->run);
}

// Unlike the picture paths, which keep "-" as text, csvPath is left empty for standard output.
// Just the exact "-" counts: "./-" and "--" are file names.
TEST(ParseOptions, CsvToMinusIsStandardOutputAndAnyOtherNameAFile) {
    const struct {
        std::string given;
        std::optional<std::string> path;
    } cases[] = {{"--csv=-", std::nullopt}, {"--csv=./-", "./-"}, {"--csv=--", "--"}, {"--csv=t.csv", "t.csv"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        const ParseResult parsed = ParseOptions({"--fixed", "10", "--count", "2", "--vary", "length=1:2", c.given});
        const auto* options = std::get_if<Options>(&parsed);
        ASSERT_NE(options, nullptr) << std::get<ParseError>(parsed).message;
        ASSERT_TRUE(options->sweep.has_value());
        EXPECT_EQ(options->sweep->csvPath, c.path);
    }
}

}  // namespace
}  // namespace carovana::cli
