// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/sweep_chart.h"

#include <algorithm>
#include <cmath>

#include <QCoreApplication>
#include <QPainterPath>
#include <QPolygonF>

#include "chart/chart_texts.h"
#include "chart/chart_ticks.h"
#include "picture/picture_file.h"

namespace carovana {

namespace {

// Lays out and paints a sweep's chart on a black ground, with one drawing routine behind both the
// raster image and the encoded file. DrawSweepChart asks ChartLayoutOf for the ranges and
// rectangles, then paints axes, spread, lines, current case, legend and caption in that order. The
// layout measures with the same helpers that later draw (CaptionLines, LegendEntries,
// LegendPlaces), so the room reserved matches what is painted. Sizes follow one unit taken from
// the area, apart from hairlines of width 1, and the painter's font is shared state that the steps
// rely on.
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
// The note on the red dot, in a light red that reads on black and ties it to the dot.
const QColor kNote(255, 150, 150);

// The context must stay the one named in the QT_TRANSLATE_NOOP marks, or the lookup misses and the
// Italian source text comes back.
QString Utf8(const char* text) { return QCoreApplication::translate("carovana::Chart", text); }

// The tighter side decides, so nothing is stretched: an area of 1800 x 780 gives min(2, 1.5) =
// 1.5. Below half the design size the unit stays at 0.5, to keep texts from shrinking further.
double UnitOf(const QRectF& area) {
    return std::max(0.5, std::min(area.width() / kChartWidth, area.height() / kChartHeight));
}

QFont FontOf(double unit, bool bold = false) {
    QFont font;
    // Pixels rather than points, so that text scales with the area and not with the device's
    // resolution: 12 at unit 1, 18 at 1.5. Qt refuses a pixel size below 1.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(12 * unit))));
    font.setBold(bold);
    return font;
}

double Margin(double unit) { return 8 * unit; }

QSizeF WrappedSize(const QFont& font, double width, const QString& text) {
    const QFontMetricsF metrics(font);
    // The box is practically endless in height, so only width makes the text wrap. The flags have
    // to match those DrawCaption draws with, or the measured height would be wrong.
    return metrics.boundingRect(QRectF(0, 0, width, 1e6), Qt::AlignHCenter | Qt::TextWordWrap, text).size();
}

// The caption's lines, each in its font: the case in bold, as the diagram's.
struct CaptionLine {
    QString text;
    QFont font;
    QColor ink;
};
// Both the layout's measuring and DrawCaption go through this list, which keeps them in step.
// Empty texts are left out and so take no height.
std::vector<CaptionLine> CaptionLines(const SweepSeries& series, double unit) {
    std::vector<CaptionLine> lines;
    if (!series.caseText.empty()) lines.push_back({QString::fromStdString(series.caseText), FontOf(unit, true), kAxis});
    if (!series.variesText.empty()) lines.push_back({QString::fromStdString(series.variesText), FontOf(unit), kAxis});
    const QString note = OutOfBandText(series);
    if (!note.isEmpty()) lines.push_back({note, FontOf(unit), kNote});
    return lines;
}

double LineGap(double unit) { return 2 * unit; }

// Adds a gap after the last line too, just as DrawCaption advances, so the two sums agree.
double CaptionHeight(const std::vector<CaptionLine>& lines, double width, double unit) {
    double height = 0;
    for (const CaptionLine& line : lines) height += WrappedSize(line.font, width, line.text).height() + LineGap(unit);
    return height;
}

// What the legend explains, each with the sample it draws.
enum class Sample { Line, Band, Dot };
struct LegendEntry {
    Sample sample;
    QPen pen;
    QString text;
};
// An entry for the band, the run's time or the current case appears only when the series has it.
// The line pens repeat those DrawSweepChart uses, so a colour, width or dash changed there must be
// changed here as well.
std::vector<LegendEntry> LegendEntries(const SweepSeries& series, double unit) {
    std::vector<LegendEntry> entries;
    entries.push_back({Sample::Line, QPen(kPredicted, 2 * unit),
                       Utf8(series.repeated ? QT_TRANSLATE_NOOP("carovana::Chart", "Tp, mediana")
                                            : QT_TRANSLATE_NOOP("carovana::Chart", "Tp, tempo previsto"))});
    if (series.repeated)
        entries.push_back(
            {Sample::Band, QPen(kPredicted), Utf8(QT_TRANSLATE_NOOP("carovana::Chart", "Tp, dal minimo al massimo"))});
    entries.push_back({Sample::Line, QPen(kBound, 1.5 * unit, Qt::DashLine),
                       Utf8(QT_TRANSLATE_NOOP("carovana::Chart", "limite inferiore"))});
    entries.push_back({Sample::Line, QPen(kAlone, 1.5 * unit),
                       Utf8(QT_TRANSLATE_NOOP("carovana::Chart", "il più lento da solo a piedi"))});
    if (!series.elapsed.empty())
        entries.push_back({Sample::Line, QPen(kElapsed, 1.5 * unit, Qt::DotLine),
                           Utf8(QT_TRANSLATE_NOOP("carovana::Chart", "tempo impiegato"))});
    if (series.current)
        entries.push_back(
            {Sample::Dot, QPen(kCurrent, 2 * unit), Utf8(QT_TRANSLATE_NOOP("carovana::Chart", "caso attuale"))});
    return entries;
}

double SwatchWidth(double unit) { return 22 * unit; }
double LegendRowHeight(double unit) { return QFontMetricsF(FontOf(unit)).height() + 4 * unit; }

// The legend's entries in rows across width, each row centred: each entry's left edge and row.
struct LegendPlace {
    double x;
    int row;
};
// Fills rows greedily and centres a row once its last entry is known. With width 300, gap 16 and
// entries 100, 120 and 90 wide, the first two use 236 and start at 32 and 148; the third would
// reach 342, so it opens row 1 at 105.
std::vector<LegendPlace> LegendPlaces(const std::vector<LegendEntry>& entries, double width, double unit, int* rows) {
    const QFontMetricsF metrics(FontOf(unit));
    const double apart = 16 * unit;
    std::vector<double> widths;
    for (const LegendEntry& e : entries) widths.push_back(SwatchWidth(unit) + 5 * unit + metrics.horizontalAdvance(e.text));
    std::vector<LegendPlace> places(entries.size());
    std::size_t first = 0;
    int row = 0;
    auto place = [&](std::size_t end) {
        double total = 0;
        for (std::size_t k = first; k < end; ++k) total += widths[k] + (k > first ? apart : 0);
        // A row wider than the legend starts at the left edge instead of at a negative x.
        double x = std::max(0.0, (width - total) / 2);
        for (std::size_t k = first; k < end; ++k) {
            places[k] = {x, row};
            x += widths[k] + apart;
        }
    };
    double used = 0;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const double need = (k == first ? 0 : apart) + widths[k];
        // The test k > first lets an entry too wide for the legend keep a row to itself, rather
        // than closing an empty row before it.
        if (k > first && used + need > width) {
            place(k);
            ++row;
            first = k;
            used = widths[k];
        } else {
            used += need;
        }
    }
    // The loop places a row only when the next one begins, so the last row is still waiting here.
    place(entries.size());
    *rows = entries.empty() ? 0 : row + 1;
    return places;
}

// Turns a setting and a time into a point of the plot. It holds a reference, so the layout must
// outlive it.
struct Mapping {
    const ChartLayout& layout;
    QPointF at(double x, double hours) const {
        // With a range of 10 to 20, x = 15 falls at 0.5 of the width. A range without extent would
        // divide by zero, so it maps to the middle.
        const double across = layout.xHigh > layout.xLow ? (x - layout.xLow) / (layout.xHigh - layout.xLow) : 0.5;
        // Painter y grows downwards, hence the subtraction: 0 hours lies on the bottom edge and
        // hoursHigh on the top one. TakeRanges keeps hoursHigh above zero for this division.
        return {layout.plot.left() + across * layout.plot.width(),
                layout.plot.bottom() - hours / layout.hoursHigh * layout.plot.height()};
    }
};

void DrawAxes(QPainter& p, const ChartLayout& layout, const SweepSeries& series, const QRectF& area) {
    const double unit = layout.unit;
    const Mapping map{layout};
    // Measures the font already set on the painter, so the caller must set the chart's font first.
    const QFontMetricsF metrics(p.font());
    for (const AxisTick& tick : TimeTicks(layout.hoursHigh)) {
        const double y = map.at(layout.xLow, tick.value).y();
        p.setPen(QPen(kGrid, 1));
        p.drawLine(QPointF(layout.plot.left(), y), QPointF(layout.plot.right(), y));
        p.setPen(kAxis);
        p.drawText(QRectF(area.left(), y - metrics.height() / 2, layout.plot.left() - 6 * unit - area.left(), metrics.height()),
                   Qt::AlignRight | Qt::AlignVCenter, tick.label);
    }
    for (const AxisTick& tick : SettingTicks(layout.xLow, layout.xHigh)) {
        const QPointF at = map.at(tick.value, 0);
        p.setPen(kAxis);
        p.drawLine(at, at + QPointF(0, 4 * unit));
        p.drawText(QRectF(at.x() - 40 * unit, at.y() + 6 * unit, 80 * unit, metrics.height()), Qt::AlignHCenter, tick.label);
    }
    p.setPen(QPen(kAxis, 1));
    p.drawLine(layout.plot.bottomLeft(), layout.plot.bottomRight());
    p.drawLine(layout.plot.bottomLeft(), layout.plot.topLeft());
    // One text row below the tick labels. This offset plus the title's own height comes to 8 units
    // and two rows, the room ChartLayoutOf leaves above the caption.
    p.drawText(QRectF(layout.plot.left(), layout.plot.bottom() + 8 * unit + metrics.height(), layout.plot.width(),
                      metrics.height()),
               Qt::AlignHCenter, QString::fromStdString(series.xLabel));
    p.save();
    p.translate(area.left() + Margin(unit), layout.plot.center().y());
    // After the quarter turn the text's x runs up the page and its y runs right. The rectangle is
    // therefore centred on the plot's height and takes one text height of width, which the
    // layout's left side allows for.
    p.rotate(-90);
    p.drawText(QRectF(-layout.plot.height() / 2, 0, layout.plot.height(), metrics.height()), Qt::AlignCenter,
               Utf8(QT_TRANSLATE_NOOP("carovana::Chart", "Tempo")));
    p.restore();
}

// Joins the medians in the order given. A single point makes no segment, so with dots set the dot
// alone shows it.
void DrawLine(QPainter& p, const Mapping& map, const std::vector<SeriesPoint>& points, const QPen& pen, bool dots) {
    if (points.empty()) return;
    QPolygonF line;
    for (const auto& point : points) line << map.at(point.x, point.median);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(line);
    if (dots) {
        p.setBrush(pen.color());
        for (const QPointF& at : line) p.drawEllipse(at, pen.widthF() * 1.2, pen.widthF() * 1.2);
    }
}

// Part transparent, so the grid shows through; the legend's swatch uses it too and so looks like
// the band.
QColor BandFill() {
    QColor fill = kPredicted;
    fill.setAlpha(70);
    return fill;
}

// The band from the least to the largest over each value's repetitions.
void DrawSpread(QPainter& p, const Mapping& map, const std::vector<SeriesPoint>& points) {
    // One value encloses no area, so its spread becomes an upright stroke from least to largest;
    // no values draw nothing.
    if (points.size() < 2) {
        p.setPen(QPen(kPredicted, 1));
        for (const auto& point : points) p.drawLine(map.at(point.x, point.low), map.at(point.x, point.high));
        return;
    }
    QPolygonF band;
    for (const auto& point : points) band << map.at(point.x, point.high);
    // Going back from right to left along the lows closes the outline without crossing itself.
    for (auto point = points.rbegin(); point != points.rend(); ++point) band << map.at(point->x, point->low);
    p.setPen(Qt::NoPen);
    p.setBrush(BandFill());
    p.drawPolygon(band);
}

void DrawLegend(QPainter& p, const ChartLayout& layout, const SweepSeries& series) {
    const double unit = layout.unit;
    const std::vector<LegendEntry> entries = LegendEntries(series, unit);
    int rows = 0;
    // The width is the one ChartLayoutOf counted rows with, so the entries break into the same
    // rows as the height reserved for them.
    const std::vector<LegendPlace> places = LegendPlaces(entries, layout.legend.width(), unit, &rows);
    const double rowHeight = LegendRowHeight(unit);
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const LegendEntry& e = entries[k];
        const double top = layout.legend.top() + places[k].row * rowHeight;
        const QRectF swatch(layout.legend.left() + places[k].x, top + rowHeight / 2 - 4 * unit, SwatchWidth(unit), 8 * unit);
        switch (e.sample) {
            case Sample::Band: p.fillRect(swatch, BandFill()); break;
            case Sample::Dot:
                p.setPen(QPen(Qt::white, 1));
                p.setBrush(kCurrent);
                p.drawEllipse(swatch.center(), 4 * unit, 4 * unit);
                break;
            case Sample::Line:
                p.setPen(e.pen);
                p.drawLine(QPointF(swatch.left(), swatch.center().y()), QPointF(swatch.right(), swatch.center().y()));
                break;
        }
        p.setPen(kAxis);
        p.drawText(QRectF(swatch.right() + 5 * unit, top, layout.legend.right() - swatch.right(), rowHeight),
                   Qt::AlignLeft | Qt::AlignVCenter, e.text);
    }
}

void DrawCaption(QPainter& p, const ChartLayout& layout, const SweepSeries& series) {
    double top = layout.caption.top();
    for (const CaptionLine& line : CaptionLines(series, layout.unit)) {
        const double height = WrappedSize(line.font, layout.caption.width(), line.text).height();
        p.setFont(line.font);
        p.setPen(line.ink);
        p.drawText(QRectF(layout.caption.left(), top, layout.caption.width(), height),
                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, line.text);
        top += height + LineGap(layout.unit);
    }
}

// The ranges the axes show: every point drawn, Tp's spread where it is drawn, and the current case.
void TakeRanges(ChartLayout& layout, const SweepSeries& series) {
    bool any = false;
    double high = 0;
    auto take = [&](double x, double hours) {
        // The first point sets both ends, otherwise the defaults would stay in the range: settings
        // from 20 to 40 would show from 0.
        if (!any) layout.xLow = layout.xHigh = x;
        any = true;
        layout.xLow = std::min(layout.xLow, x);
        layout.xHigh = std::max(layout.xHigh, x);
        high = std::max(high, hours);
    };
    // Only Tp's spread is drawn; the other lines are their medians.
    for (const auto& point : series.predicted) take(point.x, series.repeated ? point.high : point.median);
    for (const auto* line : {&series.lowerBound, &series.walkingAlone, &series.elapsed}) {
        for (const auto& point : *line) take(point.x, point.median);
    }
    if (series.current) take(series.current->x, series.current->hours);
    if (!any) layout.xLow = 0, layout.xHigh = 1;
    // A lone setting of 5 gets the range 4 to 6, which puts it in the middle of the axis.
    if (layout.xHigh == layout.xLow) layout.xLow -= 1, layout.xHigh += 1;
    // Leaves 5% of headroom above the highest point, so a peak of 10 hours gives 10.5. With
    // nothing above zero the axis ends at 1, never at 0.
    layout.hoursHigh = high > 0 ? high * 1.05 : 1;
}

}  // namespace

// The ranges come first because the time labels depend on hoursHigh, and their width decides where
// the plot starts. The plot then gets what the legend, caption and labels leave.
ChartLayout ChartLayoutOf(const QRectF& area, const SweepSeries& series) {
    ChartLayout layout;
    TakeRanges(layout, series);
    const double unit = UnitOf(area);
    layout.unit = unit;
    const double margin = Margin(unit);
    const QFontMetricsF metrics(FontOf(unit));
    // From the bottom up: the caption, the setting's title, its ticks' labels and the ticks.
    const double captionWidth = area.width() - 2 * margin;
    // Wrapping decides the height, so the width has to be settled before this.
    const double captionHeight = CaptionHeight(CaptionLines(series, unit), captionWidth, unit);
    layout.caption = QRectF(area.left() + margin, area.bottom() - margin - captionHeight, captionWidth, captionHeight);
    const double bottom = layout.caption.top() - margin - 8 * unit - 2 * metrics.height();
    // From the top down: the legend's rows.
    int rows = 0;
    LegendPlaces(LegendEntries(series, unit), captionWidth, unit, &rows);
    layout.legend = QRectF(area.left() + margin, area.top() + margin, captionWidth, rows * LegendRowHeight(unit));
    const double top = layout.legend.bottom() + 2 * margin;
    // On the left the time's title and as much room as its widest label takes.
    double widest = 0;
    for (const AxisTick& tick : TimeTicks(layout.hoursHigh)) widest = std::max(widest, metrics.horizontalAdvance(tick.label));
    // From left to right: margin, the turned title's height, a gap, the widest label, and the gap
    // DrawAxes keeps between label and plot.
    const double left = area.left() + margin + metrics.height() + 6 * unit + widest + 6 * unit;
    // The floor of 10 units keeps the plot's sides positive when the texts use up a small area.
    layout.plot = QRectF(left, top, std::max(10 * unit, area.right() - 24 * unit - left), std::max(10 * unit, bottom - top));
    return layout;
}

void DrawSweepChart(QPainter& p, const QRectF& area, const SweepSeries& series) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(area, Qt::black);
    const ChartLayout layout = ChartLayoutOf(area, series);
    const double unit = layout.unit;
    // DrawAxes and DrawLegend draw with this font without setting it. DrawCaption changes it, so
    // the legend has to come before the caption.
    p.setFont(FontOf(unit));
    DrawAxes(p, layout, series, area);
    const Mapping map{layout};
    // The extra 6 units let dots centred on the plot's edge show beyond it.
    p.setClipRect(layout.plot.adjusted(-6 * unit, -6 * unit, 6 * unit, 6 * unit));
    // Later items cover earlier ones: the band lies under the lines, and the current case goes on
    // top of them.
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
    // The legend and caption lie outside the plot, so the clip would hide them.
    p.setClipping(false);
    DrawLegend(p, layout, series);
    DrawCaption(p, layout, series);
    p.restore();
}

QImage SweepChartImage(const SweepSeries& series, QSize size) {
    return PictureImage(size, [&](QPainter& p, const QRectF& area) { DrawSweepChart(p, area, series); });
}

QByteArray SweepChartFile(const SweepSeries& series, PictureFormat format, QSize size) {
    return PictureFile(format, size, kTitle,
                       [&](QPainter& p, const QRectF& area) { DrawSweepChart(p, area, series); });
}

}  // namespace carovana
