// SPDX-License-Identifier: GPL-3.0-or-later
// LabelPlace on plain geometry: where a line's label stands so that it is read as that line's:
// beside it, covering no line and no other text, and nearer to it than to any other line. The
// desktop's diagram and the browser page's both place their numbers with it.
#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <vector>

#include "diagram/plot_geometry.h"

namespace carovana::plot {

// Whether the segment from u to v passes through box.
bool Crosses(const PlotRect& box, PlotPoint u, PlotPoint v);

// How far the nearest point of box is from the segment u-v: 0 where they meet.
double BoxDistance(const PlotRect& box, PlotPoint u, PlotPoint v);

// A line a label could be read against, and the participants it stands for (none: the motorbike's).
struct ReadLine {
    std::vector<int> participants;
    std::vector<PlotSegment> segments;
    // How far the line is from box, or `limit` where it is further.
    double distance(const PlotRect& box, double limit = std::numeric_limits<double>::infinity()) const;
};

// What a label must keep clear of and stay within.
struct LabelGround {
    std::vector<PlotSegment> lines;  // every line drawn, which no label covers
    std::vector<PlotRect> taken;     // the texts already placed
    PlotRect room;
    double gap = 0;   // a label's least distance from its line
    double unit = 1;  // a pixel of the design
};

// A box of size for the line readLines[own], drawn as way: beyond its end where no other line is
// near, otherwise ever further back along it, on the side further from the other lines; none where
// no place is nearer to it than to any other line.
std::optional<PlotRect> PlaceBeside(const std::vector<PlotPoint>& way, std::size_t own, PlotSize size,
                                    const std::vector<ReadLine>& readLines, const LabelGround& ground);

}  // namespace carovana::plot
