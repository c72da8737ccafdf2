// SPDX-License-Identifier: GPL-3.0-or-later
// SweepSeries: what a sweep's chart draws, from its cases' figures: per value of the
// varied setting, Tp, the lower bound, the slowest walker alone and the run's time, each as the
// least, the median and the largest over the value's repetitions (all three one figure when the
// value was run once), and the current case.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sweep/case_figures.h"
#include "sweep/sweep_grid.h"

namespace carovana {

struct SeriesPoint {
    double x = 0;
    double low = 0;
    double median = 0;
    double high = 0;
};

struct ChartMark {
    double x = 0;
    double hours = 0;
};

struct SweepSeries {
    std::string xLabel;  // what varies, as the window names it
    // The caption's first two lines (UTF-8): the case the sweep starts from, and what varies.
    std::string caseText;
    std::string variesText;
    bool repeated = false;  // more than one case per value: the spread is drawn
    int perValue = 1;       // the cases of each value: its random classes
    std::vector<SeriesPoint> predicted;
    std::vector<SeriesPoint> lowerBound;
    std::vector<SeriesPoint> walkingAlone;
    std::vector<SeriesPoint> elapsed;  // empty unless the cases were run
    std::optional<ChartMark> current;
};

// The x of each case: the value of the grid's one axis, or, with none, the seed. figures are the
// grid's first cases in order (all of them once the sweep is done; fewer while it runs, in
// which case only whole values are drawn).
SweepSeries SeriesOf(const SweepGrid& grid, const std::vector<CaseFigures>& figures, std::string xLabel,
                          std::optional<ChartMark> current = std::nullopt);

}  // namespace carovana
