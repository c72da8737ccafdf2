// SPDX-License-Identifier: GPL-3.0-or-later
// Where the space-time diagram puts a moment of a trip in a picture of 1000 x 600, stated by hand
// rather than asked of the drawing: every test that finds a pixel of the diagram by its place
// takes it from here, so that a change of the picture's layout is made here once.
#pragma once

#include <cmath>

#include <QImage>

#include "track/colour.h"

namespace carovana::testing {

// The plot in a 1000 x 600 picture: 80 pixels left of it for the distance axis, 20 right of it.
// Its top and bottom follow the fonts of Tp's label above it and of the axis, legend and caption
// below, so they are read off the picture: the distance axis is the one long line down its left.
constexpr double kPlotLeft = 80, kPlotWidth = 900;

struct PlotRows {
    double top = 0, bottom = 0;
};

inline PlotRows PlotRowsOf(const QImage& image) {
    PlotRows longest;
    int start = -1;
    for (int y = 0; y <= image.height(); ++y) {
        const bool lit = y < image.height() && qGray(image.pixel(static_cast<int>(kPlotLeft), y)) > 40;
        if (lit && start < 0) start = y;
        if (!lit && start >= 0) {
            if (y - start > longest.bottom - longest.top) longest = {static_cast<double>(start), static_cast<double>(y)};
            start = -1;
        }
    }
    return longest;
}

// The motorbike's line, apart from every participant's colour.
constexpr Colour kMotorbikeLine = Rgb(255, 0, 255);

// The axes span a little more than the trip: time from 0 to 1.03 times the latest arrival,
// distance from 0 to 1.03 times the path, so that the ends show whole.
struct DiagramByHand {
    double latestArrivalHours;
    double lengthKm;
    PlotRows plot;

    double x(double hours) const { return kPlotLeft + kPlotWidth * hours / (1.03 * latestArrivalHours); }
    double y(double km) const { return plot.bottom - (plot.bottom - plot.top) * km / (1.03 * lengthKm); }
    // The pixel that holds the point.
    int column(double hours) const { return static_cast<int>(std::floor(x(hours))); }
    int row(double km) const { return static_cast<int>(std::floor(y(km))); }
};

}  // namespace carovana::testing
