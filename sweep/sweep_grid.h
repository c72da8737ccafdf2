// SPDX-License-Identifier: GPL-3.0-or-later
// SweepGrid: the cases of a sweep, one setting varied over a range after another, each value
// repeated over consecutive seeds; any case is worked out from its index, so none is ever stored.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "simulation/trip_case.h"

namespace carovana {

enum class SweepSetting {
    Count,   // participants
    Length,  // path length in km
    Speed,   // the fixed speed
    Max,     // the random maximum
};

struct SettingRange {
    int low;
    int high;
};

// The values each setting may take, as the window's scroll bars allow them.
SettingRange RangeOf(SweepSetting setting);

// The name the runner's --vary and the table's column headers use for a setting.
std::string_view NameOf(SweepSetting setting);

struct SweepAxis {
    SweepSetting setting = SweepSetting::Length;
    int from = 1;
    int to = 1;
    int step = 1;  // > 0; the last value is the largest from + k * step <= to

    int values() const { return (to - from) / step + 1; }
    int value(int k) const { return from + k * step; }
};

class SweepGrid {
public:
    // axes: varied in the order given, the last fastest; repeats > 1 only for random speeds, the
    // seeds base.seed, base.seed + 1, ... varying fastest of all.
    SweepGrid(TripCase base, std::vector<SweepAxis> axes, int repeats = 1);

    std::uint64_t size() const { return size_; }
    TripCase caseAt(std::uint64_t index) const;

    const TripCase& base() const { return base_; }
    const std::vector<SweepAxis>& axes() const { return axes_; }
    int repeats() const { return repeats_; }

private:
    TripCase base_;
    std::vector<SweepAxis> axes_;
    int repeats_;
    std::uint64_t size_;
};

}  // namespace carovana
