// SPDX-License-Identifier: GPL-3.0-or-later
#include "diagram/stroke_across.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

namespace carovana {

namespace {

// Wide enough that the painter's calls stay few, narrow enough that a strip holds few edges.
constexpr int kStripWidth = 32;
// A line of fewer points is drawn in one strip as wide as the clip: its long edges would be walked
// again in every strip they cross.
constexpr qsizetype kStripPoints = 8;
// A piece of outline further than this from a strip leaves its pixels as they are.
constexpr double kClear = 2;

bool RunsAcross(const QPolygonF& line) {
    for (qsizetype k = 1; k < line.size(); ++k) {
        if (!(line[k].x() >= line[k - 1].x())) return false;
    }
    return true;
}

// Strips are cut at whole pixels of the device, which a painter moved by whole pixels keeps; a
// clip the painter has already must be one rectangle, which each strip's clip then keeps to.
bool DrawsInStrips(QPainter& p, const QPolygonF& line) {
    const QPaintEngine* engine = p.paintEngine();
    if (engine == nullptr || engine->type() != QPaintEngine::Raster || line.size() < 2) return false;
    if (p.hasClipping() &&
        (p.clipRegion().rectCount() != 1 || p.clipBoundingRect() != QRectF(p.clipRegion().boundingRect()))) {
        return false;
    }
    const QTransform t = p.deviceTransform();
    return t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy()) &&
           RunsAcross(line);
}

// The part of a solid line that can reach [left, right]: the segments that come within reach of
// it, and one more on either side, so that the part's own ends lie well outside. A stroke's
// outline along a segment and at a join is made from that segment and its neighbours alone.
// A dashed line is kept whole: where its dashes fall depends on all the line before them.
QPolygonF PartNear(QPainter& p, const QPolygonF& line, double left, double right, double reach) {
    if (p.pen().style() != Qt::SolidLine) return line;
    const qsizetype n = line.size();
    qsizetype first = 0;
    while (first + 2 < n && line[first + 1].x() < left - reach) ++first;
    qsizetype last = first;
    while (last + 2 < n && line[last + 1].x() <= right + reach) ++last;
    const qsizetype from = std::max<qsizetype>(0, first - 1);
    const qsizetype to = std::min<qsizetype>(n, last + 3);
    if (from == 0 && to == n) return line;
    return QPolygonF(line.begin() + from, line.begin() + to);
}

// A solid line cut to [left, right] where it crosses them, for a painter clipped within them:
// the part a strip redrawn while a run goes on shows. Its edges lie where the whole line's do, to
// the engine's 64th of a pixel, so the pixels inside are the whole line's within a few levels of
// coverage at its rim.
QPolygonF CutTo(const QPolygonF& line, double left, double right) {
    auto at = [](QPointF a, QPointF b, double x) { return a + (b - a) * ((x - a.x()) / (b.x() - a.x())); };
    QPolygonF cut;
    for (qsizetype k = 0; k + 1 < line.size(); ++k) {
        const QPointF a = line[k], b = line[k + 1];
        if (b.x() < left || a.x() > right) continue;
        if (cut.isEmpty()) cut << (a.x() < left ? at(a, b, left) : a);
        cut << (b.x() > right ? at(a, b, right) : b);
    }
    return cut;
}

// Which side of [left, right] the points lie all on: -1 before it, 1 after it, 0 neither.
int SideOf(const QPointF* points, int count, double left, double right) {
    const auto [low, high] = std::minmax_element(points, points + count, [](QPointF a, QPointF b) { return a.x() < b.x(); });
    if (high->x() < left) return -1;
    if (low->x() > right) return 1;
    return 0;
}

// The outline as the strip [left, right] sees it. The raster engine gives a pixel the winding of
// the outline's edges in its cell and the cover of those to its left on its row; a closed piece
// of outline wholly to one side adds nothing to either. So each run of edges (or curves) that
// keeps to one side is replaced by one straight edge between the same ends, which keeps to that
// side too, and a contour wholly to one side is left out.
// The outline's contours, each with how far across it reaches: a strip passes over those wholly
// beside it without looking at their edges.
struct Contour {
    int first, end;  // its elements [first, end)
    double left, right;
};
std::vector<Contour> ContoursOf(const QPainterPath& outline) {
    std::vector<Contour> contours;
    const int n = outline.elementCount();
    for (int k = 0; k < n;) {
        Contour c{k, k + 1, outline.elementAt(k).x, outline.elementAt(k).x};
        while (c.end < n && !outline.elementAt(c.end).isMoveTo()) {
            c.left = std::min(c.left, outline.elementAt(c.end).x);
            c.right = std::max(c.right, outline.elementAt(c.end).x);
            ++c.end;
        }
        contours.push_back(c);
        k = c.end;
    }
    return contours;
}

QPainterPath NearStrip(const QPainterPath& outline, const std::vector<Contour>& contours, double left, double right) {
    QPainterPath near;
    near.setFillRule(outline.fillRule());
    for (const Contour& c : contours) {
        if (c.right < left || c.left > right) continue;
        QPainterPath contour;
        QPointF at = outline.elementAt(c.first);
        contour.moveTo(at);
        int pendingSide = 0;
        QPointF pendingStart, pendingEnd;
        // Round by an upright edge in a column of its own, where the engine keeps one cell a row
        // for them all, rather than across the rows between the ends.
        auto flush = [&] {
            if (pendingSide != 0) {
                const double x = pendingSide < 0 ? left - 1 : right + 1;
                contour.lineTo(QPointF(x, pendingStart.y()));
                contour.lineTo(QPointF(x, pendingEnd.y()));
                contour.lineTo(pendingEnd);
            }
            pendingSide = 0;
        };
        for (int k = c.first + 1; k < c.end;) {
            const bool curve = outline.elementAt(k).isCurveTo();
            const int count = curve ? 3 : 1;
            QPointF points[4] = {at};
            for (int j = 0; j < count; ++j) points[j + 1] = outline.elementAt(k + j);
            const int side = SideOf(points, count + 1, left, right);
            if (side != 0) {
                if (side != pendingSide) {
                    flush();
                    pendingStart = at;
                }
                pendingSide = side;
                pendingEnd = points[count];
            } else {
                flush();
                if (curve) {
                    contour.cubicTo(points[1], points[2], points[3]);
                } else {
                    contour.lineTo(points[1]);
                }
            }
            at = points[count];
            k += count;
        }
        flush();
        near.addPath(contour);
    }
    return near;
}

}  // namespace

void StrokeAcross(QPainter& p, const QPolygonF& line) {
    if (!DrawsInStrips(p, line)) {
        p.drawPolyline(line);
        return;
    }
    const double reach = p.pen().widthF() / 2 + kClear;
    QRectF bounds = line.boundingRect().adjusted(-reach, -reach, reach, reach);
    const bool clipped = p.hasClipping();
    const QRect clip = clipped ? p.clipRegion().boundingRect() : QRect();
    if (clipped) bounds &= QRectF(clip);
    if (bounds.isEmpty()) return;
    // The outline the engine would fill for the polyline, filled strip by strip.
    QPainterPath path;
    const bool cut = clipped && p.pen().style() == Qt::SolidLine;
    path.addPolygon(cut ? CutTo(line, bounds.left() - reach, bounds.right() + reach)
                        : PartNear(p, line, bounds.left(), bounds.right(), reach));
    const QPainterPath outline = QPainterPathStroker(p.pen()).createStroke(path);
    const QBrush brush = p.pen().brush();
    const std::vector<Contour> contours = ContoursOf(outline);
    const int top = static_cast<int>(std::floor(bounds.top())) - 1;
    const QRect rows(0, top, 1, static_cast<int>(std::ceil(bounds.bottom())) + 1 - top);
    const int right = static_cast<int>(std::ceil(bounds.right())) + 1;
    const int first = static_cast<int>(std::floor(bounds.left())) - 1;
    const bool dashed = p.pen().style() != Qt::SolidLine;
    const int width = line.size() >= kStripPoints || dashed ? kStripWidth : right - first;
    for (int left = first; left < right; left += width) {
        const QPainterPath near = NearStrip(outline, contours, left - kClear, left + width + kClear);
        if (near.isEmpty()) continue;
        QRect strip(left, rows.top(), width, rows.height());
        if (clipped) strip &= clip;
        p.setClipRect(strip);
        p.fillPath(near, brush);
    }
    if (clipped) {
        p.setClipRect(clip);
    } else {
        p.setClipping(false);
    }
}

}  // namespace carovana
