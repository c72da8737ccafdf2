// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/vary_option.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

#include "cli/option_table.h"
#include "text/quoted.h"

namespace carovana::cli {

namespace {

// Reads one --vary value into a sweep axis in stages: the name before '=', then two or three
// numbers split at colons, then checks of range, order and step. A stage that fails returns its
// message at once, so only the first fault is reported.
constexpr std::array kSettings{SweepSetting::Count, SweepSetting::Length, SweepSetting::Speed, SweepSetting::Max};

// At most nine digits are taken, so the largest value, 999999999, fits an int and from_chars
// cannot overflow. Signs, spaces and empty text give nullopt.
std::optional<int> Whole(std::string_view text) {
    if (text.empty() || text.size() > 9 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string Malformed(std::string_view value) {
    return std::string(OptionName(OptionKey::Vary)) + ": expects " + std::string(kVaryAccepts) + ", got " + Quoted(value);
}

}  // namespace

std::variant<SweepAxis, std::string> ParseVary(std::string_view value) {
    const auto equals = value.find('=');
    if (equals == std::string_view::npos) return Malformed(value);
    const auto name = value.substr(0, equals);
    const auto setting = std::find_if(kSettings.begin(), kSettings.end(), [name](SweepSetting s) { return NameOf(s) == name; });
    if (setting == kSettings.end()) {
        return std::string(OptionName(OptionKey::Vary)) + ": unknown setting " + Quoted(name) +
               "; expects count, length, speed or max";
    }

    std::array<std::optional<int>, 3> numbers{};
    std::string_view rest = value.substr(equals + 1);
    std::size_t given = 0;
    while (true) {
        const auto colon = rest.find(':');
        // Tested before storing, so a fourth number, as in 1:2:3:4, is refused instead of being
        // written past the array.
        if (given == numbers.size()) return Malformed(value);
        // With no colon left, substr takes the whole remainder. A trailing colon, as in 5:, leaves
        // an empty last field, which Whole refuses.
        numbers[given++] = Whole(rest.substr(0, colon));
        if (!numbers[given - 1]) return Malformed(value);
        if (colon == std::string_view::npos) break;
        rest.remove_prefix(colon + 1);
    }
    if (given < 2) return Malformed(value);

    // A missing third number means step 1: count=2:10 gives from 2, to 10, step 1.
    SweepAxis axis{*setting, *numbers[0], *numbers[1], numbers[2].value_or(1)};
    const std::string named = std::string(OptionName(OptionKey::Vary)) + " " + std::string(value);
    const SettingRange range = RangeOf(axis.setting);
    // One end of each number is enough here, because the order test below covers the rest. A
    // reversed pair such as count=10:2 passes this test and gets the FROM message.
    if (axis.from < range.low || axis.to > range.high) {
        return named + ": " + std::string(name) + " takes values from " + std::to_string(range.low) + " to " +
               std::to_string(range.high);
    }
    if (axis.from > axis.to) return named + ": FROM is greater than TO";
    if (axis.step == 0) return named + ": STEP must be at least 1";
    return axis;
}

}  // namespace carovana::cli
