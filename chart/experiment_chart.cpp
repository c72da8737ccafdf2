// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/experiment_chart.h"

#include <algorithm>
#include <cmath>

#include <QPainterPath>
#include <QPolygonF>

#include "picture/picture_file.h"

namespace carovana {

namespace {

// Draws a sweep's times in hours against the varied setting, on black. DrawExperimentChart gets
// the plot rectangle and the ranges from ChartLayoutOf, draws the axes, then the band, lines and
// current dot clipped near the plot, and last the legend above it. Mapping places ticks and curves
// alike, so they agree. Margins, pens and text scale by one unit, which the layout and the drawing
// each work out from the area by the same formula; a change to one must be made to the other. The
// image and the file share this one drawing.
const char* const kTitle = "Carovana - Esperimenti";

// The colours of the program's other pictures: cyan for the group's time, yellow for a bound,
// green for what the run did; the walker alone in the grey of a participant outside the group.
const QColor kPredicted(0, 255, 255);
const QColor kBound(255, 255, 0);
const QColor kAlone(190, 190, 190);
const QColor kElapsed(0, 255, 0);
const QColor kCurrent(255, 0, 0);
const QColor kAxis(200, 200, 200);
const QColor kGrid(60, 60, 60);

// A step of 1, 2 or 5 times a power of ten giving some six intervals over span.
double NiceStep(double span, double least) {
    // The span must be above zero for the logarithm; ChartLayoutOf sees to that on both axes. A
    // span of 10.5 gives raw 1.75 and power 1, so the step is 2.
    const double raw = span / 6;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 5.0, 10.0}) {
        if (m * power >= raw) return std::max(m * power, least);
    }
    // Left for a rounding error in the logarithm, since 10 times the power should already have
    // reached raw.
    return std::max(10 * power, least);
}

// Six digits also hide the error that repeated addition leaves in a tick: 0.1 added three times
// still prints as 0.3.
QString Number(double value) { return QString::number(value, 'g', 6); }

// Keeps a reference, so the layout must outlive it.
struct Mapping {
    const ChartLayout& layout;
    QPointF at(double x, double hours) const {
        // A range from 2 to 32 puts 17 at 0.5, halfway across. A range of no width would divide by
        // zero, so its points go to the middle.
        const double across = layout.xHigh > layout.xLow ? (x - layout.xLow) / (layout.xHigh - layout.xLow) : 0.5;
        // Painter y grows downwards, so hours are taken off the bottom edge; hoursHigh must not be
        // zero.
        return {layout.plot.left() + across * layout.plot.width(),
                layout.plot.bottom() - hours / layout.hoursHigh * layout.plot.height()};
    }
};

void DrawAxes(QPainter& p, const ChartLayout& layout, const ExperimentSeries& series, double unit) {
    const Mapping map{layout};
    const QFontMetricsF metrics(p.font());
    const double hoursStep = NiceStep(layout.hoursHigh, 0);
    // The small allowance keeps a last line that falls on the top edge when the summed steps
    // overshoot it slightly.
    for (double h = 0; h <= layout.hoursHigh * (1 + 1e-9); h += hoursStep) {
        const QPointF left = map.at(layout.xLow, h);
        p.setPen(QPen(kGrid, 1));
        p.drawLine(QPointF(layout.plot.left(), left.y()), QPointF(layout.plot.right(), left.y()));
        p.setPen(kAxis);
        const QString text = Number(h) + " h";
        p.drawText(QRectF(0, left.y() - 10 * unit, layout.plot.left() - 6 * unit, 20 * unit),
                   Qt::AlignRight | Qt::AlignVCenter, text);
    }
    // The least step of 1 keeps the ticks on whole values: a span of 2 would otherwise get a step
    // of 0.5.
    const double xStep = NiceStep(layout.xHigh - layout.xLow, 1);
    // The first multiple of the step inside the range: from 2 to 32 the step is 5, so the ticks
    // run from 5 to 30 and not from 2.
    const double firstX = std::ceil(layout.xLow / xStep) * xStep;
    for (double x = firstX; x <= layout.xHigh + 1e-9; x += xStep) {
        const QPointF at = map.at(x, 0);
        p.setPen(kAxis);
        p.drawLine(at, at + QPointF(0, 4 * unit));
        p.drawText(QRectF(at.x() - 40 * unit, at.y() + 6 * unit, 80 * unit, metrics.height()), Qt::AlignHCenter,
                   Number(x));
    }
    p.setPen(QPen(kAxis, 1));
    p.drawLine(layout.plot.bottomLeft(), layout.plot.bottomRight());
    p.drawLine(layout.plot.bottomLeft(), layout.plot.topLeft());
    // One text height lower than the tick numbers, so that the two rows do not overlap.
    p.drawText(QRectF(layout.plot.left(), layout.plot.bottom() + 8 * unit + metrics.height(), layout.plot.width(),
                      metrics.height()),
               Qt::AlignHCenter, QString::fromStdString(series.xLabel));
}

void DrawLine(QPainter& p, const Mapping& map, const std::vector<SeriesPoint>& points, const QPen& pen, bool dots) {
    if (points.empty()) return;
    QPolygonF line;
    for (const auto& point : points) line << map.at(point.x, point.median);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(line);
    if (dots) {
        // The dots take the pen's colour and grow with its width, marking which values were worked
        // out and which parts are just joined.
        p.setBrush(pen.color());
        for (const QPointF& at : line) p.drawEllipse(at, pen.widthF() * 1.2, pen.widthF() * 1.2);
    }
}

// The band from the least to the largest over each value's repetitions.
void DrawSpread(QPainter& p, const Mapping& map, const std::vector<SeriesPoint>& points) {
    // One value has no width to fill, so its spread is an upright line from low to high.
    if (points.size() < 2) {
        p.setPen(QPen(kPredicted, 1));
        for (const auto& point : points) p.drawLine(map.at(point.x, point.low), map.at(point.x, point.high));
        return;
    }
    QPolygonF band;
    // Along the highs from left to right, then back along the lows: going the same way twice would
    // make the outline cross itself.
    for (const auto& point : points) band << map.at(point.x, point.high);
    for (auto point = points.rbegin(); point != points.rend(); ++point) band << map.at(point->x, point->low);
    QColor fill = kPredicted;
    // Partly transparent, so the grid lines drawn earlier show through; the legend's swatch uses
    // the same alpha and must change with it.
    fill.setAlpha(70);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPolygon(band);
}

void DrawLegend(QPainter& p, const ChartLayout& layout, const ExperimentSeries& series, double unit) {
    struct Entry {
        QPen pen;
        QString text;
        bool band = false;
    };
    // The optional entries follow the same conditions as the drawing, so the legend names no
    // absent line. The pens are written out again here and must match those in
    // DrawExperimentChart.
    std::vector<Entry> entries;
    entries.push_back({QPen(kPredicted, 2 * unit), QString::fromUtf8(series.repeated ? "Tp, mediana" : "Tp, tempo previsto")});
    if (series.repeated) entries.push_back({QPen(kPredicted), QString::fromUtf8("Tp, dal minimo al massimo"), true});
    entries.push_back({QPen(kBound, 1.5 * unit, Qt::DashLine), QString::fromUtf8("limite inferiore")});
    entries.push_back({QPen(kAlone, 1.5 * unit), QString::fromUtf8("il più lento da solo a piedi")});
    if (!series.elapsed.empty()) entries.push_back({QPen(kElapsed, 1.5 * unit, Qt::DotLine), QString::fromUtf8("tempo impiegato")});
    if (series.current) entries.push_back({QPen(kCurrent, 2 * unit), QString::fromUtf8("caso attuale")});
    const QFontMetricsF metrics(p.font());
    double x = layout.plot.left();
    const double y = 8 * unit;
    for (const Entry& e : entries) {
        const QRectF swatch(x, y + metrics.height() / 2 - 4 * unit, 22 * unit, 8 * unit);
        if (e.band) {
            QColor fill = kPredicted;
            fill.setAlpha(70);
            p.fillRect(swatch, fill);
        } else if (e.text == QString::fromUtf8("caso attuale")) {
            p.setPen(QPen(Qt::white, 1));
            p.setBrush(kCurrent);
            p.drawEllipse(swatch.center(), 4 * unit, 4 * unit);
        } else {
            p.setPen(e.pen);
            p.drawLine(QPointF(swatch.left(), swatch.center().y()), QPointF(swatch.right(), swatch.center().y()));
        }
        p.setPen(kAxis);
        p.drawText(QPointF(swatch.right() + 5 * unit, y + metrics.ascent()), e.text);
        // The next entry starts after this one's measured text, all in a single row.
        x = swatch.right() + 5 * unit + metrics.horizontalAdvance(e.text) + 16 * unit;
    }
}

}  // namespace

ChartLayout ChartLayoutOf(const QRectF& area, const ExperimentSeries& series) {
    // The smaller ratio makes the text fit both ways, and the floor of 0.5 keeps it from shrinking
    // away in a tiny area.
    const double unit = std::max(0.5, std::min(area.width() / kChartWidth, area.height() / kChartHeight));
    ChartLayout layout;
    layout.plot = area.adjusted(70 * unit, 40 * unit, -24 * unit, -54 * unit);
    bool any = false;
    double high = 0;
    // Only Tp's spread is drawn; the other lines are their medians.
    auto take = [&](const std::vector<SeriesPoint>& points, bool spread) {
        for (const auto& point : points) {
            // The first point sets both ends, so the range does not stretch to the layout's
            // initial values.
            if (!any) layout.xLow = layout.xHigh = point.x;
            any = true;
            layout.xLow = std::min(layout.xLow, point.x);
            layout.xHigh = std::max(layout.xHigh, point.x);
            high = std::max(high, spread && series.repeated ? point.high : point.median);
        }
    };
    take(series.predicted, true);
    take(series.lowerBound, false);
    take(series.walkingAlone, false);
    take(series.elapsed, false);
    // The current case may lie outside the swept values; widening the ranges keeps its dot in
    // view.
    if (series.current) {
        if (!any) layout.xLow = layout.xHigh = series.current->x;
        any = true;
        layout.xLow = std::min(layout.xLow, series.current->x);
        layout.xHigh = std::max(layout.xHigh, series.current->x);
        high = std::max(high, series.current->hours);
    }
    if (!any) layout.xLow = 0, layout.xHigh = 1;
    // A single x is widened by 1 each way, 10 becoming 9 to 11, which puts it in the middle and
    // gives the tick step a span.
    if (layout.xHigh == layout.xLow) layout.xLow -= 1, layout.xHigh += 1;
    // Five per cent of headroom: a highest time of 10 h gives an axis of 10.5 h. With no time
    // above zero, 1 h avoids a division by zero.
    layout.hoursHigh = high > 0 ? high * 1.05 : 1;
    return layout;
}

void DrawExperimentChart(QPainter& p, const QRectF& area, const ExperimentSeries& series) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(area, Qt::black);
    const double unit = std::max(0.5, std::min(area.width() / kChartWidth, area.height() / kChartHeight));
    QFont font = p.font();
    font.setPixelSize(static_cast<int>(std::round(12 * unit)));
    // Set before the axes and the legend, which measure their text with the painter's font.
    p.setFont(font);
    const ChartLayout layout = ChartLayoutOf(area, series);
    DrawAxes(p, layout, series, unit);
    const Mapping map{layout};
    // The margin equals the current dot's radius, so a dot centred on the plot's edge is not cut
    // in half.
    p.setClipRect(layout.plot.adjusted(-6 * unit, -6 * unit, 6 * unit, 6 * unit));
    // The order is the stacking: the band lies under the lines, and the dashed bound goes over Tp
    // so that Tp shows through its gaps where the two coincide.
    if (series.repeated) DrawSpread(p, map, series.predicted);
    DrawLine(p, map, series.walkingAlone, QPen(kAlone, 1.5 * unit), false);
    DrawLine(p, map, series.elapsed, QPen(kElapsed, 1.5 * unit, Qt::DotLine), false);
    DrawLine(p, map, series.predicted, QPen(kPredicted, 2 * unit), true);
    DrawLine(p, map, series.lowerBound, QPen(kBound, 1.5 * unit, Qt::DashLine), false);
    if (series.current) {
        p.setPen(QPen(Qt::white, 1.5 * unit));
        p.setBrush(kCurrent);
        p.drawEllipse(map.at(series.current->x, series.current->hours), 6 * unit, 6 * unit);
    }
    // The legend lies above the clipped area and would vanish if clipping stayed on.
    p.setClipping(false);
    DrawLegend(p, layout, series, unit);
    p.restore();
}

QImage ExperimentChartImage(const ExperimentSeries& series, QSize size) {
    return PictureImage(size, [&](QPainter& p, const QRectF& area) { DrawExperimentChart(p, area, series); });
}

QByteArray ExperimentChartFile(const ExperimentSeries& series, PictureFormat format, QSize size) {
    return PictureFile(format, size, kTitle,
                       [&](QPainter& p, const QRectF& area) { DrawExperimentChart(p, area, series); });
}

}  // namespace carovana
