// SPDX-License-Identifier: GPL-3.0-or-later
// VaryOption: one --vary NAME=FROM:TO[:STEP], read into the range of one setting.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "sweep/sweep_grid.h"

namespace carovana::cli {

constexpr std::string_view kVaryAccepts =
    "NAME=FROM:TO[:STEP], NAME one of count (2..32), length (1..50), speed (the --fixed speed, 1..99) "
    "or max (the --random maximum, 1..99), FROM <= TO, STEP at least 1";

// The axis, or the one line that says what is wrong with value (the text after --vary).
std::variant<SweepAxis, std::string> ParseVary(std::string_view value);

}  // namespace carovana::cli
