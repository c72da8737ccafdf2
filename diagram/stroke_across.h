// SPDX-License-Identifier: GPL-3.0-or-later
// StrokeAcross: a line that runs across from left to right (a trip's line: time never goes back),
// stroked with the painter's pen to the same pixels as one polyline, in a fraction of the time.
#pragma once

#include <QPolygonF>

class QPainter;

namespace carovana {

// The raster engine's cost of one outline grows with its rows times the edges each row crosses:
// a zigzag as wide as the plot crosses them all on every row. On the raster, the line is drawn in
// upright strips, each clipped to its strip and drawn from the few segments that reach into it;
// a stroke's pixels depend only on the outline near them, so they come out the same. Elsewhere
// (SVG, PDF, a turned painter, a line that goes back) it is one polyline.
// A painter clipped to a rectangle (a strip a view redraws) gets the solid line cut to the clip,
// the same line to a few levels of coverage at its rim, at the cost of the strip alone.
void StrokeAcross(QPainter& painter, const QPolygonF& line);

}  // namespace carovana
