// SPDX-License-Identifier: GPL-3.0-or-later
#include "diagram/label_place.h"

#include "diagram/plot_label_place.h"

namespace carovana {

namespace {

// Lets Qt callers use the label placement written in plain doubles: points, boxes, segments and
// lines are converted on the way in, the functions in the plot namespace do the work, and a
// resulting box is converted back. No placement rule lives here, so a change to where labels stand
// belongs in the shared code.
PlotPoint ToPlot(QPointF p) { return {p.x(), p.y()}; }
PlotRect ToPlot(const QRectF& r) { return {r.x(), r.y(), r.width(), r.height()}; }
QRectF ToQt(const PlotRect& r) { return QRectF(r.x, r.y, r.width, r.height); }

std::vector<PlotSegment> ToPlot(const std::vector<Segment>& segments) {
    std::vector<PlotSegment> plain;
    plain.reserve(segments.size());
    for (const auto& [u, v] : segments) plain.push_back({ToPlot(u), ToPlot(v)});
    return plain;
}

plot::ReadLine ToPlot(const ReadLine& line) { return {line.participants, ToPlot(line.segments)}; }

}  // namespace

bool Crosses(const QRectF& box, QPointF u, QPointF v) { return plot::Crosses(ToPlot(box), ToPlot(u), ToPlot(v)); }

double BoxDistance(const QRectF& box, QPointF u, QPointF v) {
    return plot::BoxDistance(ToPlot(box), ToPlot(u), ToPlot(v));
}

// Converts the whole line at each call; PlaceBeside converts each line once and leaves the search
// to the plain types.
double ReadLine::distance(const QRectF& box, double limit) const { return ToPlot(*this).distance(ToPlot(box), limit); }

std::optional<QRectF> PlaceBeside(const QPolygonF& way, std::size_t own, QSizeF size,
                                  const std::vector<ReadLine>& readLines, const LabelGround& ground) {
    std::vector<PlotPoint> plainWay;
    plainWay.reserve(static_cast<std::size_t>(way.size()));
    for (const QPointF p : way) plainWay.push_back(ToPlot(p));
    std::vector<plot::ReadLine> plainLines;
    plainLines.reserve(readLines.size());
    // Keeps the order of readLines, because own is an index into it and must name the same line in
    // plainLines.
    for (const ReadLine& line : readLines) plainLines.push_back(ToPlot(line));
    // Filled by position, so the values must follow the order of plot::LabelGround's fields. The
    // taken boxes start empty and are converted one by one below.
    plot::LabelGround plainGround{ToPlot(ground.lines), {}, ToPlot(ground.room), ground.gap, ground.unit};
    for (const QRectF& t : ground.taken) plainGround.taken.push_back(ToPlot(t));
    const std::optional<PlotRect> box =
        plot::PlaceBeside(plainWay, own, {size.width(), size.height()}, plainLines, plainGround);
    if (!box) return std::nullopt;
    return ToQt(*box);
}

}  // namespace carovana
