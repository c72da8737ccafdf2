// SPDX-License-Identifier: GPL-3.0-or-later
#include "diagram/stroke_across.h"

#include <algorithm>
#include <cmath>

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

namespace carovana {

namespace {

// Wide enough that the painter's calls stay few, narrow enough that a strip holds few edges.
constexpr int kStripWidth = 32;
// A piece of outline further than this from a strip leaves its pixels as they are.
constexpr double kClear = 2;

bool RunsAcross(const QPolygonF& line) {
    for (qsizetype k = 1; k < line.size(); ++k) {
        if (!(line[k].x() >= line[k - 1].x())) return false;
    }
    return true;
}

// Strips are cut at whole pixels of the device, which a painter moved by whole pixels keeps.
bool DrawsInStrips(QPainter& p, const QPolygonF& line) {
    const QPaintEngine* engine = p.paintEngine();
    if (engine == nullptr || engine->type() != QPaintEngine::Raster || p.hasClipping() || line.size() < 3) return false;
    const QTransform t = p.deviceTransform();
    return t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy()) &&
           RunsAcross(line);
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
QPainterPath NearStrip(const QPainterPath& outline, double left, double right) {
    QPainterPath near;
    near.setFillRule(outline.fillRule());
    const int n = outline.elementCount();
    int k = 0;
    while (k < n) {
        QPainterPath contour;
        QPointF at = outline.elementAt(k);
        contour.moveTo(at);
        ++k;
        int pendingSide = 0;
        QPointF pendingStart, pendingEnd;
        bool anyNear = false;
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
        while (k < n && !outline.elementAt(k).isMoveTo()) {
            const QPainterPath::Element& e = outline.elementAt(k);
            const bool curve = e.isCurveTo();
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
                anyNear = true;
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
        if (anyNear) near.addPath(contour);
    }
    return near;
}

}  // namespace

void StrokeAcross(QPainter& p, const QPolygonF& line) {
    if (!DrawsInStrips(p, line)) {
        p.drawPolyline(line);
        return;
    }
    // The outline the engine would fill for the polyline, filled strip by strip.
    QPainterPath path;
    path.addPolygon(line);
    const QPainterPath outline = QPainterPathStroker(p.pen()).createStroke(path);
    const QBrush brush = p.pen().brush();
    const QRectF bounds = outline.controlPointRect();
    const int top = static_cast<int>(std::floor(bounds.top())) - 1;
    const int height = static_cast<int>(std::ceil(bounds.bottom())) + 1 - top;
    const int right = static_cast<int>(std::ceil(bounds.right())) + 1;
    for (int left = static_cast<int>(std::floor(bounds.left())) - 1; left < right; left += kStripWidth) {
        const QPainterPath near = NearStrip(outline, left - kClear, left + kStripWidth + kClear);
        if (near.isEmpty()) continue;
        p.setClipRect(QRect(left, top, kStripWidth, height));
        p.fillPath(near, brush);
    }
    p.setClipping(false);
}

}  // namespace carovana
