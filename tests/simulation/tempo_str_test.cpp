// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "simulation/tempo_str.h"

namespace carovana {
namespace {

// Runs a table of hour counts through TempoStr and compares each text exactly, covering
// truncation, rounding and carries.
struct TempoCase {
    double hours;
    const char* text;
    const char* shows;
};

TEST(TempoStr, WritesHoursMinutesAndRoundedSeconds) {
    // 2.9999 h leaves 59.994 minutes: 59 whole, and 0.994 x 60 = 59.64 s rounds to 60, so both
    // carries fire.
    const TempoCase cases[] = {
        {0, "0h00m00s", "zero, as the cleared display"},
        {0.238462, "0h14m18s", "remainder below one half is truncated"},
        {0.03125, "0h01m53s", "a remainder of exactly 0.5 rounds up"},
        {0.99986, "0h59m59s", "minutes truncated, not rounded; no carry"},
        {0.0999, "0h06m00s", "seconds round to 60: one more minute"},
        {2.9999, "3h00m00s", "the minute carry reaches 60: one more hour"},
        {12.75, "12h45m00s", "two-digit hours"},
        {100, "100h00m00s", "hours are never padded or cut"},
        {0.00375, "0h00m13s", "seconds from the fractional minutes, not t * 3600"},
        {1.0 / 60 * 9, "0h09m00s", "single-digit minutes are padded"},
    };
    for (const auto& c : cases) {
        // A failing row doesn't stop the loop, so the message must say which row it was.
        EXPECT_EQ(TempoStr(c.hours), c.text) << c.hours << " h: " << c.shows;
    }
}

}  // namespace
}  // namespace carovana
