// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/chart_ticks.h"

#include <algorithm>
#include <cmath>

#include "chart/chart_texts.h"
#include "simulation/tempo_str.h"

namespace carovana {

namespace {

// In hours, from a second to a hundred hours: the steps a clock reads easily.
constexpr double kHourSteps[] = {1 / 3600.0, 2 / 3600.0, 5 / 3600.0, 10 / 3600.0, 15 / 3600.0, 30 / 3600.0,
                                 1 / 60.0,   2 / 60.0,   5 / 60.0,   10 / 60.0,   15 / 60.0,   30 / 60.0,
                                 1,          2,          5,          10,          20,          50, 100};

// A step of 1, 2 or 5 times a power of ten giving some six intervals over span, never under least.
double NiceStep(double span, double least) {
    const double raw = span / 6;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 5.0, 10.0}) {
        if (m * power >= raw) return std::max(m * power, least);
    }
    return std::max(10 * power, least);
}

}  // namespace

std::vector<AxisTick> TimeTicks(double hoursHigh, int most) {
    double step = kHourSteps[std::size(kHourSteps) - 1];
    for (const double s : kHourSteps) {
        if (hoursHigh / s <= most) {
            step = s;
            break;
        }
    }
    std::vector<AxisTick> ticks;
    // Each tick is a whole number of steps, so that rounding never piles up along the axis.
    for (int n = 0; n * step <= hoursHigh * (1 + 1e-9); ++n) {
        ticks.push_back({n * step, QString::fromStdString(TempoStr(n * step))});
    }
    return ticks;
}

std::vector<AxisTick> SettingTicks(double low, double high) {
    std::vector<AxisTick> ticks;
    if (!(high > low)) return ticks;
    const double step = NiceStep(high - low, 1);
    for (double k = std::ceil(low / step); k * step <= high + 1e-9; ++k) ticks.push_back({k * step, AxisNumber(k * step)});
    return ticks;
}

}  // namespace carovana
