// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/option_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace carovana::cli {
namespace {

// The option with its value, as the help text and the manual page write it: "--length L".
std::string WithValue(const OptionSpec& option) {
    std::string text(option.name);
    if (option.takesValue()) text += " " + std::string(option.placeholder);
    return text;
}

std::set<std::string> TableNames() {
    std::set<std::string> names;
    for (const auto& option : OptionTable()) names.insert(std::string(option.name));
    return names;
}

// The text of one section of the help, from its heading line to the next blank line.
std::string HelpSection(const std::string& help, const std::string& heading) {
    const auto start = help.find("\n" + heading + "\n");
    if (start == std::string::npos) return "";
    const auto end = help.find("\n\n", start + 1);
    return help.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

TEST(OptionTable, TheHelpNamesEachOptionWithItsValueAndNoOtherOption) {
    const std::string help = UsageText();
    for (const auto& option : OptionTable()) {
        SCOPED_TRACE(std::string(option.name));
        // The value form follows the name, and a flag stands alone: --seed S, --run but not --runs.
        const std::regex shown("(^|[^-a-z])" + std::regex_replace(WithValue(option), std::regex(R"([\]\[.+*?()|^$\\])"),
                                                                    R"(\$&)") +
                               (option.takesValue() ? "" : "([^-a-z=]|$)"));
        EXPECT_TRUE(std::regex_search(help, shown)) << WithValue(option);
        // The options of a sweep are listed among the sweep's, those of a single trip among the others.
        const std::string item = "\n  " + std::string(option.name) + " ";
        if (option.call == Call::SweepOnly || option.call == Call::MakesSweep) {
            EXPECT_NE(HelpSection(help, "Sweeps:").find(item), std::string::npos);
        }
        if (option.call == Call::SingleTrip || option.call == Call::Alone) {
            EXPECT_NE(HelpSection(help, "Options:").find(item), std::string::npos);
        }
    }
    const std::regex named("--[a-z]+(-[a-z]+)*");
    for (auto it = std::sregex_iterator(help.begin(), help.end(), named); it != std::sregex_iterator(); ++it) {
        EXPECT_TRUE(TableNames().contains(it->str())) << "the help names " << it->str() << ", which the table lacks";
    }
}

// The arguments of a font macro (.B, .BI, .BR) run together as the reader sees them.
std::string RenderedItem(const std::string& line) {
    std::string text;
    bool quoted = false;
    for (std::size_t k = line.find(' ') + 1; k > 0 && k < line.size(); ++k) {
        const char c = line[k];
        if (c == '"') {
            quoted = !quoted;
        } else if (c != ' ' || quoted) {
            text += c;
        }
    }
    text = std::regex_replace(text, std::regex(R"(\\f[BIRP])"), "");
    return std::regex_replace(text, std::regex(R"(\\-)"), "-");
}

// Every item of the OPTIONS section: the line that follows each .TP there.
std::set<std::string> ManualPageItems() {
    std::ifstream page(CAROVANA_RUNNER_MANUAL_PAGE);
    std::set<std::string> items;
    std::string line;
    bool inOptions = false;
    bool afterTp = false;
    while (std::getline(page, line)) {
        if (line.starts_with(".SH ")) inOptions = line == ".SH OPTIONS";
        if (inOptions && afterTp) items.insert(RenderedItem(line));
        afterTp = line == ".TP";
    }
    return items;
}

TEST(OptionTable, TheManualPageHasOneItemForEachOptionWrittenAsTheTableWritesIt) {
    std::set<std::string> expected;
    for (const auto& option : OptionTable()) {
        std::string item(option.name);
        if (!option.alias.empty()) item += ", " + std::string(option.alias);
        if (option.takesValue()) item += " " + std::string(option.placeholder);
        expected.insert(item);
    }
    EXPECT_EQ(ManualPageItems(), expected);
}

TEST(OptionTable, TheMessagesSayTheLimitsThatTheParserHolds) {
    for (const auto& option : OptionTable()) {
        if (option.form != ValueForm::Whole && option.form != ValueForm::SpeedList) continue;
        SCOPED_TRACE(std::string(option.name));
        const std::string limits = "from " + std::to_string(option.low) + " to " + std::to_string(option.high);
        EXPECT_NE(option.accepts.find(limits), std::string_view::npos) << option.accepts;
        const auto parsed = [&option](int value) {
            std::string text = std::to_string(value);
            if (option.form == ValueForm::SpeedList) text += "," + text;  // the fewest speeds a list has
            return ParseOptions({std::string(option.name) + "=" + text});
        };
        // Out of range is refused naming the option; in range gets past the value (to another line).
        for (const int outside : {option.low - 1, option.high + 1}) {
            const ParseResult result = parsed(outside);
            const auto* error = std::get_if<ParseError>(&result);
            ASSERT_NE(error, nullptr);
            EXPECT_NE(error->message.find(": expects "), std::string::npos) << error->message;
        }
        for (const int inside : {option.low, option.high}) {
            const ParseResult result = parsed(inside);
            const auto* error = std::get_if<ParseError>(&result);
            if (error != nullptr) {
                EXPECT_EQ(error->message.find(": expects "), std::string::npos) << error->message;
            }
        }
    }
}

// The parser takes the first row of a name: a second would never be read.
TEST(OptionTable, NoNameIsDeclaredTwice) {
    std::set<std::string_view> names;
    for (const auto& option : OptionTable()) {
        EXPECT_TRUE(names.insert(option.name).second) << option.name;
        if (!option.alias.empty()) {
            EXPECT_TRUE(names.insert(option.alias).second) << option.alias;
        }
    }
}

}  // namespace
}  // namespace carovana::cli
