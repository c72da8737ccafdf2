// SPDX-License-Identifier: GPL-3.0-or-later
// Leg text: a distance in km with three decimals, "0.000", in a chosen decimal separator.
#pragma once

#include <string>

namespace carovana {

// At least one digit before the separator, exactly three after it, no grouping. A value that
// rounds to zero is written without a minus sign, so the last member's rounding residue reads 0.000.
std::string LegText(double km, char decimalSeparator);

namespace leg_text_detail {
// The two writers LegText chooses between, with '.' for the separator: std::to_chars where the
// standard library has it for doubles, printf's "%.3f" where it has not (the WebAssembly build's).
// Both round the exact binary value half to even, so they write the same digits.
std::string ByCharconv(double km);
std::string ByPrintf(double km);
}  // namespace leg_text_detail

}  // namespace carovana
