#include <gtest/gtest.h>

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

}  // namespace
}  // namespace carovana
