// SPDX-License-Identifier: GPL-3.0-or-later
// LabelPlace in Qt's types for the desktop's diagram: where a line's label stands so that it is
// read as that line's (see plot_label_place.h, which works it out for the browser page as well).
#pragma once

#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>

namespace carovana {

using Segment = std::pair<QPointF, QPointF>;

// Whether the segment from u to v passes through box.
bool Crosses(const QRectF& box, QPointF u, QPointF v);

// How far the nearest point of box is from the segment u-v: 0 where they meet.
double BoxDistance(const QRectF& box, QPointF u, QPointF v);

// A line a label could be read against, and the participants it stands for (none: the motorbike's).
struct ReadLine {
    std::vector<int> participants;
    std::vector<Segment> segments;
    // How far the line is from box, or `limit` where it is further.
    double distance(const QRectF& box, double limit = std::numeric_limits<double>::infinity()) const;
};

// What a label must keep clear of and stay within.
struct LabelGround {
    std::vector<Segment> lines;  // every line drawn, which no label covers
    std::vector<QRectF> taken;   // the texts already placed
    QRectF room;
    double gap = 0;   // a label's least distance from its line
    double unit = 1;  // a pixel of the design
};

// A box of size for the line readLines[own], drawn as way: beyond its end where no other line is
// near, otherwise ever further back along it, on the side further from the other lines; none where
// no place is nearer to it than to any other line.
std::optional<QRectF> PlaceBeside(const QPolygonF& way, std::size_t own, QSizeF size,
                                  const std::vector<ReadLine>& readLines, const LabelGround& ground);

}  // namespace carovana
