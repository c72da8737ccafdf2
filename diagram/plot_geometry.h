// SPDX-License-Identifier: GPL-3.0-or-later
// PlotPoint, PlotSize, PlotRect, PlotSegment: a picture's geometry in plain doubles, for what the
// desktop and the browser page work out alike. A rect keeps its corner and size and computes its
// edges as QRectF does, so that a place worked out here is the desktop's to the last bit.
#pragma once

namespace carovana {

struct PlotPoint {
    double x = 0;
    double y = 0;
};

struct PlotSize {
    double width = 0;
    double height = 0;
};

struct PlotSegment {
    PlotPoint from;
    PlotPoint to;
};

struct PlotRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    static PlotRect At(PlotPoint topLeft, PlotSize size) { return {topLeft.x, topLeft.y, size.width, size.height}; }
    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    PlotPoint topLeft() const { return {x, y}; }
    PlotPoint topRight() const { return {x + width, y}; }
    PlotPoint bottomLeft() const { return {x, y + height}; }
    PlotPoint bottomRight() const { return {x + width, y + height}; }
    // Its edges moved by the four amounts, the size worked out as QRectF::adjusted does.
    PlotRect adjusted(double dx1, double dy1, double dx2, double dy2) const {
        return {x + dx1, y + dy1, width + dx2 - dx1, height + dy2 - dy1};
    }
    // Whether r lies within it, edges included; an empty rect holds nothing and lies nowhere.
    bool contains(const PlotRect& r) const;
    // Whether the two share more than an edge; an empty rect meets nothing.
    bool intersects(const PlotRect& r) const;
};

}  // namespace carovana
