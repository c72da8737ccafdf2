// SPDX-License-Identifier: GPL-3.0-or-later
// ChartTicks: where a sweep's chart puts the ticks of its axes and what each says: times in
// the program's own time text ("0h25m00s") at round clock steps, the varied setting's whole values
// as Italian numbers.
#pragma once

#include <vector>

#include <QString>

namespace carovana {

struct AxisTick {
    double value = 0;
    QString label;
};

// From 0 up to hoursHigh, at most `most` steps of a round clock time.
std::vector<AxisTick> TimeTicks(double hoursHigh, int most = 6);

// The whole values from low to high at a step of 1, 2 or 5 times a power of ten, some six of them.
std::vector<AxisTick> SettingTicks(double low, double high);

}  // namespace carovana
