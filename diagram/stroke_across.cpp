// SPDX-License-Identifier: GPL-3.0-or-later
#include "diagram/stroke_across.h"

#include <algorithm>
#include <cmath>

#include <QPaintEngine>
#include <QPainter>

namespace carovana {

namespace {

// Wide enough that the painter's calls stay few, narrow enough that a strip holds few segments.
constexpr int kStripWidth = 32;

bool RunsAcross(const QPolygonF& line) {
    for (qsizetype k = 1; k < line.size(); ++k) {
        if (!(line[k].x() >= line[k - 1].x())) return false;
    }
    return true;
}

// Strips are cut at whole pixels of the device, which a painter moved by whole pixels keeps.
bool DrawsInStrips(QPainter& p, const QPolygonF& line) {
    const QPaintEngine* engine = p.paintEngine();
    if (engine == nullptr || engine->type() != QPaintEngine::Raster || p.hasClipping() || line.size() < 3 ||
        p.pen().style() != Qt::SolidLine) {
        return false;
    }
    const QTransform t = p.deviceTransform();
    return t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy()) &&
           RunsAcross(line);
}

}  // namespace

void StrokeAcross(QPainter& p, const QPolygonF& line) {
    if (!DrawsInStrips(p, line)) {
        p.drawPolyline(line);
        return;
    }
    // How far a point's stroke, its join and its antialiasing reach from it.
    const double reach = p.pen().widthF() / 2 + 2;
    const QRectF bounds = line.boundingRect().adjusted(-reach, -reach, reach, reach);
    const int top = static_cast<int>(std::floor(bounds.top()));
    const int height = static_cast<int>(std::ceil(bounds.bottom())) - top;
    const int right = static_cast<int>(std::ceil(bounds.right()));
    const qsizetype n = line.size();
    qsizetype first = 0;  // the first segment that reaches into the current strip
    for (int left = static_cast<int>(std::floor(bounds.left())); left < right; left += kStripWidth) {
        const int end = left + kStripWidth;
        // Segment k runs from point k to k + 1; the points run across, so those that reach into
        // [left - reach, end + reach] follow one another.
        while (first + 2 < n && line[first + 1].x() < left - reach) ++first;
        qsizetype last = first;
        while (last + 2 < n && line[last + 1].x() <= end + reach) ++last;
        // A segment more on either side: the sub-line's own ends then lie well outside the strip.
        const qsizetype from = std::max<qsizetype>(0, first - 1);
        const qsizetype to = std::min<qsizetype>(n, last + 3);
        p.setClipRect(QRect(left, top, kStripWidth, height));
        p.drawPolyline(line.constData() + from, static_cast<int>(to - from));
    }
    p.setClipping(false);
}

}  // namespace carovana
