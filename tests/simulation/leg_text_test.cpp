// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "simulation/leg_text.h"

namespace carovana {
namespace {

TEST(LegText, ThreeDecimalsInTheChosenSeparator) {
    const struct {
        double km;
        char separator;
        const char* text;
    } cases[] = {
        {0, ',', "0,000"},           {8.461538461538462, '.', "8.462"},
        {10, '.', "10.000"},         {49.9949, ',', "49,995"},
        {0.0004, '.', "0.000"},      {-5.3e-15, '.', "0.000"},  // the last member's residue
        {1234.5678, '.', "1234.568"},  // no digit grouping
    };
    for (const auto& c : cases) EXPECT_EQ(LegText(c.km, c.separator), c.text) << c.km;
}

// The window's toolkit sets the C library's locale from the user's: under an Italian one, printf
// writes a decimal comma, and a leg asked for with a point must still have its point.
TEST(LegText, TheChosenSeparatorWhateverTheCLibrarysLocale) {
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    if (std::setlocale(LC_NUMERIC, "it_IT.UTF-8") == nullptr) {
        FAIL() << "the locale it_IT.UTF-8 is not installed: run scripts/setup.sh";
    }
    EXPECT_EQ(LegText(2.5, '.'), "2.500");
    EXPECT_EQ(LegText(2.5, ','), "2,500");
    std::setlocale(LC_NUMERIC, before.c_str());
}

}  // namespace
}  // namespace carovana
