// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/sweep_series.h"

#include <algorithm>
#include <functional>

namespace carovana {

namespace {

// The median of an odd count is the middle value; of an even count, the mean of the two middle ones.
SeriesPoint Spread(double x, std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const double median = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return SeriesPoint{x, values.front(), median, values.back()};
}

}  // namespace

SweepSeries SeriesOf(const SweepGrid& grid, const std::vector<CaseFigures>& figures, std::string xLabel,
                          std::optional<ChartMark> current) {
    SweepSeries series;
    series.xLabel = std::move(xLabel);
    series.current = current;
    const bool byAxis = !grid.axes().empty();
    // Along an axis a value gathers its repetitions; without one every seed is a value of its own.
    const std::size_t perValue = byAxis ? static_cast<std::size_t>(grid.repeats()) : 1;
    series.repeated = perValue > 1;
    series.perValue = static_cast<int>(perValue);
    const bool ran = !figures.empty() && figures.front().ran;
    using Figure = std::function<double(const CaseFigures&)>;
    const struct {
        std::vector<SeriesPoint>* into;
        Figure figure;
    } lines[] = {
        {&series.predicted, [](const CaseFigures& f) { return f.predictedHours; }},
        {&series.lowerBound, [](const CaseFigures& f) { return f.lowerBoundHours; }},
        {&series.walkingAlone, [](const CaseFigures& f) { return f.walkingAloneHours; }},
        {&series.elapsed, [](const CaseFigures& f) { return f.elapsedHours; }},
    };
    for (std::size_t first = 0; first + perValue <= figures.size(); first += perValue) {
        const std::size_t k = first / perValue;
        const double x = byAxis ? grid.axes().front().value(static_cast<int>(k))
                                : static_cast<double>(figures[first].trip.seed);
        for (const auto& line : lines) {
            if (line.into == &series.elapsed && !ran) continue;
            std::vector<double> values;
            for (std::size_t r = 0; r < perValue; ++r) values.push_back(line.figure(figures[first + r]));
            line.into->push_back(Spread(x, std::move(values)));
        }
    }
    return series;
}

}  // namespace carovana
