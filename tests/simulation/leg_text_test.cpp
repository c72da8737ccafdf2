// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "simulation/case_validation.h"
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

// Where the standard library has no floating-point to_chars (the WebAssembly build), the legs are
// written by printf: both writers must give the same digits on every leg a trip can have, and on
// the values that round exactly half way.
TEST(LegText, ThePrintfWriterWritesTheSameDigitsOnEveryLeg) {
    const double edges[] = {0.0625, 0.1875, 2.0625, 1.0005, 0.0005, 0.9995, 999.9995, -0.0004, -5.3e-15, 1e-300, 49.99999999};
    for (double km : edges) EXPECT_EQ(leg_text_detail::ByPrintf(km), leg_text_detail::ByCharconv(km)) << km;
    long legs = 0;
    for (int seed = 0; seed < 400; ++seed) {
        TripCase trip;
        trip.mode = SpeedMode::Random;
        trip.count = 2 + seed % 31;
        trip.lengthKm = 1 + (seed * 7) % 50;
        trip.randomMax = 1 + (seed * 13) % 99;
        trip.seed = static_cast<std::uint64_t>(seed);
        const PlanAhead ahead = PlanOfCase(trip);
        for (int i = 1; i <= trip.count; ++i) {
            for (double km : ahead.plan.Tratto[static_cast<std::size_t>(i)]) {
                ASSERT_EQ(leg_text_detail::ByPrintf(km), leg_text_detail::ByCharconv(km))
                    << "seed " << seed << " row " << i << " leg " << km;
                ++legs;
            }
        }
    }
    EXPECT_GT(legs, 20000);
}

}  // namespace
}  // namespace carovana
