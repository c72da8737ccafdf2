// SPDX-License-Identifier: GPL-3.0-or-later
// SweepColumns: the names of a sweep's figures, shared by its CSV header and its JSON lines.
#pragma once

#include <array>
#include <string_view>

namespace carovana {

inline constexpr std::array<std::string_view, 10> PlanColumns() {
    return {"count",      "length_km",         "seed",          "speeds",
            "group_size", "predicted_hours",   "predicted",     "lower_bound_hours",
            "walking_alone_hours", "saved_hours"};
}

inline constexpr std::array<std::string_view, 3> RunColumns() { return {"elapsed_hours", "elapsed", "passes"}; }

}  // namespace carovana
