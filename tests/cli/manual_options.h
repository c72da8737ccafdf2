// SPDX-License-Identifier: GPL-3.0-or-later
// ManualOptions: the runner's options for speeds given one per participant, as --speeds gives them.
#pragma once

#include <vector>

#include "cli/options.h"

namespace carovana::cli::testing {

inline Options ManualOptions(std::vector<int> speeds, int length = kDefaultLength) {
    Options o;
    o.mode = SpeedMode::Manual;
    o.count = static_cast<int>(speeds.size());
    o.speeds = std::move(speeds);
    o.lengthKm = length;
    return o;
}

}  // namespace carovana::cli::testing
