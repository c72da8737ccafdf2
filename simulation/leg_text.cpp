// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulation/leg_text.h"

#include <charconv>
#include <cstdio>

// libc++ before version 14 has no floating-point to_chars, and says so by leaving this undefined.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define CAROVANA_HAS_FLOAT_TO_CHARS 1
#else
#define CAROVANA_HAS_FLOAT_TO_CHARS 0
#endif

namespace carovana {

namespace leg_text_detail {

std::string ByCharconv(double km) {
#if CAROVANA_HAS_FLOAT_TO_CHARS
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, km, std::chars_format::fixed, 3);
    return std::string(buffer, written.ptr);
#else
    return ByPrintf(km);
#endif
}

std::string ByPrintf(double km) {
    // %.3f writes the locale's decimal point, which may be any bytes: the digits before it and
    // the three after it are kept, with a point between.
    char buffer[400];
    const int n = std::snprintf(buffer, sizeof buffer, "%.3f", km);
    if (n < 4 || n >= static_cast<int>(sizeof buffer)) return std::string(buffer, buffer + (n > 0 ? n : 0));
    std::size_t whole = buffer[0] == '-' ? 1 : 0;
    while (buffer[whole] >= '0' && buffer[whole] <= '9') ++whole;
    return std::string(buffer, whole) + '.' + std::string(buffer + n - 3, 3);
}

}  // namespace leg_text_detail

std::string LegText(double km, char decimalSeparator) {
    // As printf's "%.3f" writes it in the C locale, whatever locale the program runs in: the
    // separator is the caller's to choose, not the C library's.
    std::string text = leg_text_detail::ByCharconv(km);
    // A negative residue such as -5e-15 rounds to "-0.000"; a leg is never really below zero.
    if (text == "-0.000") text = "0.000";
    const auto point = text.find('.');
    if (point != std::string::npos) text[point] = decimalSeparator;
    return text;
}

}  // namespace carovana
