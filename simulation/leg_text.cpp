#include "simulation/leg_text.h"

#include <cstdio>

namespace carovana {

std::string LegText(double km, char decimalSeparator) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.3f", km);
    std::string text = buffer;
    // A negative residue such as -5e-15 rounds to "-0.000"; a leg is never really below zero.
    if (text == "-0.000") text = "0.000";
    const auto point = text.find('.');
    if (point != std::string::npos) text[point] = decimalSeparator;
    return text;
}

}  // namespace carovana
