// SPDX-License-Identifier: GPL-3.0-or-later
#include "sweep/sweep_grid.h"

#include <utility>

namespace carovana {

// Treats a case index as a mixed-radix number: the constructor multiplies the repeats and each
// axis's number of values into the size, and caseAt divides the same factors back out, so the two
// must stay in step.
SettingRange RangeOf(SweepSetting setting) {
    switch (setting) {
        case SweepSetting::Count: return {2, 32};
        case SweepSetting::Length: return {1, 50};
        case SweepSetting::Speed:
        case SweepSetting::Max: return {1, 99};
    }
    return {0, 0};
}

std::string_view NameOf(SweepSetting setting) {
    switch (setting) {
        case SweepSetting::Count: return "count";
        case SweepSetting::Length: return "length";
        case SweepSetting::Speed: return "speed";
        case SweepSetting::Max: return "max";
    }
    return "";
}

// Fewer than one repeat counts as one, which also keeps caseAt from dividing by zero.
SweepGrid::SweepGrid(TripCase base, std::vector<SweepAxis> axes, int repeats)
    : base_(std::move(base)), axes_(std::move(axes)), repeats_(repeats < 1 ? 1 : repeats) {
    size_ = static_cast<std::uint64_t>(repeats_);
    for (const auto& axis : axes_) size_ *= static_cast<std::uint64_t>(axis.values());
}

TripCase SweepGrid::caseAt(std::uint64_t index) const {
    TripCase c = base_;
    const auto repeat = index % static_cast<std::uint64_t>(repeats_);
    index /= static_cast<std::uint64_t>(repeats_);
    c.seed = base_.seed + repeat;  // wraps past the largest seed, as unsigned arithmetic does
    // Last axis first, as it varies fastest after the seed. With axes of 3 and 4 values and 2
    // repeats, index 13 gives repeat 1, leaving 6; then value 2 of the last axis, leaving 1; then
    // value 1 of the first.
    for (auto axis = axes_.rbegin(); axis != axes_.rend(); ++axis) {
        const auto n = static_cast<std::uint64_t>(axis->values());
        const int value = axis->value(static_cast<int>(index % n));
        index /= n;
        switch (axis->setting) {
            case SweepSetting::Count: c.count = value; break;
            case SweepSetting::Length: c.lengthKm = value; break;
            case SweepSetting::Speed: c.fixedSpeed = value; break;
            case SweepSetting::Max: c.randomMax = value; break;
        }
    }
    return c;
}

}  // namespace carovana
