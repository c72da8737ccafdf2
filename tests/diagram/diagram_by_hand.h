// SPDX-License-Identifier: GPL-3.0-or-later
// Where the space-time diagram puts a moment of a trip in a picture of 1000 x 600, stated by hand
// rather than asked of the drawing: every test that finds a pixel of the diagram by its place
// takes it from here, so that a change of the picture's layout is made here once.
#pragma once

#include <cmath>

#include "track/colour.h"

namespace carovana::testing {

// The plot in a 1000 x 600 picture: 80 pixels left of it for the distance axis, 16 above it,
// 20 right of it, and 90 below it for the time axis and the caption.
constexpr double kPlotLeft = 80, kPlotTop = 16, kPlotWidth = 900, kPlotHeight = 494;
constexpr double kPlotBottom = kPlotTop + kPlotHeight;

// The motorbike's line, apart from every participant's colour.
constexpr Colour kMotorbikeLine = Rgb(255, 0, 255);

// The axes span a little more than the trip: time from 0 to 1.03 times the latest arrival,
// distance from 0 to 1.03 times the path, so that the ends show whole.
struct DiagramByHand {
    double latestArrivalHours;
    double lengthKm;

    double x(double hours) const { return kPlotLeft + kPlotWidth * hours / (1.03 * latestArrivalHours); }
    double y(double km) const { return kPlotBottom - kPlotHeight * km / (1.03 * lengthKm); }
    // The pixel that holds the point.
    int column(double hours) const { return static_cast<int>(std::floor(x(hours))); }
    int row(double km) const { return static_cast<int>(std::floor(y(km))); }
};

}  // namespace carovana::testing
