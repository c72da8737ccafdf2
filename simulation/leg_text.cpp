// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulation/leg_text.h"

#include <charconv>

namespace carovana {

std::string LegText(double km, char decimalSeparator) {
    // As printf's "%.3f" writes it in the C locale, whatever locale the program runs in: the
    // separator is the caller's to choose, not the C library's.
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, km, std::chars_format::fixed, 3);
    std::string text(buffer, written.ptr);
    // A negative residue such as -5e-15 rounds to "-0.000"; a leg is never really below zero.
    if (text == "-0.000") text = "0.000";
    const auto point = text.find('.');
    if (point != std::string::npos) text[point] = decimalSeparator;
    return text;
}

}  // namespace carovana
