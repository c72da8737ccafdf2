// SPDX-License-Identifier: GPL-3.0-or-later
#include "diagram/plot_label_place.h"

#include <algorithm>
#include <cmath>

namespace carovana::plot {

namespace {

PlotPoint Minus(PlotPoint p, PlotPoint q) { return {p.x - q.x, p.y - q.y}; }
PlotPoint Plus(PlotPoint p, PlotPoint q) { return {p.x + q.x, p.y + q.y}; }
PlotPoint Times(PlotPoint p, double c) { return {p.x * c, p.y * c}; }
double Dot(PlotPoint p, PlotPoint q) { return p.x * q.x + p.y * q.y; }
double Squared(PlotPoint d) { return Dot(d, d); }

// The square of how far point p is from the segment u-v.
double SegmentDistance2(PlotPoint p, PlotPoint u, PlotPoint v) {
    const PlotPoint d = Minus(v, u);
    const double length2 = Squared(d);
    const double along = length2 > 0 ? std::clamp(Dot(Minus(p, u), d) / length2, 0.0, 1.0) : 0.0;
    return Squared(Minus(p, Plus(u, Times(d, along))));
}

// The point at distance back from the way's end, and the way's direction there (towards its end).
struct AlongWay {
    PlotPoint at;
    PlotPoint along;
};
std::optional<AlongWay> BackFromEnd(const std::vector<PlotPoint>& way, double back) {
    for (std::size_t i = way.size() - 1; i > 0 && i < way.size(); --i) {
        const PlotPoint from = way[i - 1], to = way[i];
        // The root of the sum, not std::hypot: the C libraries of the desktop and the page round
        // hypot differently in its last bit, and both must find the same place.
        const double dx = to.x - from.x, dy = to.y - from.y;
        const double length = std::sqrt(dx * dx + dy * dy);
        if (back <= length && length > 0) {
            const PlotPoint along{dx / length, dy / length};
            return AlongWay{Minus(to, Times(along, back)), along};
        }
        back -= length;
    }
    return std::nullopt;
}

}  // namespace

// Their bounds overlap, and the box's corners do not all lie on one side of the segment's line.
bool Crosses(const PlotRect& box, PlotPoint u, PlotPoint v) {
    if (std::max(u.x, v.x) < box.left() || std::min(u.x, v.x) > box.right() || std::max(u.y, v.y) < box.top() ||
        std::min(u.y, v.y) > box.bottom()) {
        return false;
    }
    const PlotPoint d = Minus(v, u);
    int above = 0, below = 0;
    for (const PlotPoint corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()}) {
        const double side = d.x * (corner.y - u.y) - d.y * (corner.x - u.x);
        above += side >= 0;
        below += side <= 0;
    }
    return above > 0 && below > 0;
}

double BoxDistance(const PlotRect& box, PlotPoint u, PlotPoint v) {
    if (Crosses(box, u, v)) return 0;
    auto fromBox = [&](PlotPoint q) {
        const double dx = std::max({box.left() - q.x, 0.0, q.x - box.right()});
        const double dy = std::max({box.top() - q.y, 0.0, q.y - box.bottom()});
        return dx * dx + dy * dy;
    };
    double nearest = std::min(fromBox(u), fromBox(v));
    for (const PlotPoint corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()}) {
        nearest = std::min(nearest, SegmentDistance2(corner, u, v));
    }
    return std::sqrt(nearest);
}

double ReadLine::distance(const PlotRect& box, double limit) const {
    // A segment whose bounds are further than the nearest so far cannot be nearer.
    double nearest = limit;
    for (const auto& [u, v] : segments) {
        const double dx = std::max({box.left() - std::max(u.x, v.x), 0.0, std::min(u.x, v.x) - box.right()});
        const double dy = std::max({box.top() - std::max(u.y, v.y), 0.0, std::min(u.y, v.y) - box.bottom()});
        if (dx >= nearest || dy >= nearest) continue;
        nearest = std::min(nearest, BoxDistance(box, u, v));
    }
    return nearest;
}

std::optional<PlotRect> PlaceBeside(const std::vector<PlotPoint>& way, std::size_t own, PlotSize size,
                                    const std::vector<ReadLine>& readLines, const LabelGround& ground) {
    if (way.empty() || own >= readLines.size()) return std::nullopt;
    const double unit = ground.unit, gap = ground.gap;
    auto fits = [&](const PlotRect& box) {
        if (!ground.room.contains(box)) return false;
        const PlotRect near = box.adjusted(-unit, -unit, unit, unit);
        for (const PlotRect& t : ground.taken) {
            if (t.intersects(near)) return false;
        }
        for (const auto& [u, v] : ground.lines) {
            if (Crosses(near, u, v)) return false;
        }
        return true;
    };
    // How much nearer than its own line the nearest other line is, up to a reach past which no
    // other line is confused with its own.
    const double farEnough = 40 * unit;
    auto clearance = [&](const PlotRect& box) {
        const double ownDistance = readLines[own].distance(box);
        double others = ownDistance + farEnough;
        for (std::size_t r = 0; r < readLines.size(); ++r) {
            if (r != own) others = readLines[r].distance(box, others);
        }
        return others - ownDistance;
    };
    const PlotPoint end = way.back();
    const PlotRect beyondEnd[] = {PlotRect::At({end.x - size.width / 2, end.y - gap - size.height}, size),
                                  PlotRect::At({end.x + gap, end.y - size.height / 2}, size)};
    // Clearly its own where there is room for that; where the lines run too close together for it
    // (a walker nearly as fast as the motorbike), barely, but still nearer.
    for (const double needed : {gap, unit}) {
        for (const PlotRect& box : beyondEnd) {
            if (fits(box) && clearance(box) > needed) return box;
        }
        for (double behind = 0;; behind += 4 * unit) {
            const std::optional<AlongWay> point = BackFromEnd(way, behind);
            if (!point) break;
            const PlotPoint normal{point->along.y, -point->along.x};
            const double reach = gap + std::abs(normal.x) * size.width / 2 + std::abs(normal.y) * size.height / 2;
            // Of the sides with room, the one further from the other lines.
            std::optional<PlotRect> found;
            double best = needed;
            for (const double side : {1.0, -1.0}) {
                const PlotPoint centre = Plus(point->at, Times(Times(normal, side), reach));
                const PlotRect box{centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height};
                if (!fits(box)) continue;
                const double clear = clearance(box);
                if (clear > best) {
                    best = clear;
                    found = box;
                }
            }
            if (found) return found;
        }
    }
    return std::nullopt;
}

}  // namespace carovana::plot
