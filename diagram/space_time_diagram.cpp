// SPDX-License-Identifier: GPL-3.0-or-later
#include "diagram/space_time_diagram.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <future>
#include <optional>
#include <system_error>

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "diagram/diagram_texts.h"
#include "diagram/label_place.h"
#include "diagram/stroke_across.h"
#include "picture/qt_colour.h"
#include "simulation/lower_bound.h"
#include "simulation/tempo_str.h"
#include "simulation/trip_lines.h"

namespace carovana {

namespace {

const QColor kBackground(0, 0, 0);
const QColor kInk(210, 210, 210);
const QColor kGrid(60, 60, 60);
const QColor kFinish(255, 255, 255);
const QColor kTpLine(170, 170, 170);
const QColor kTpInk(240, 240, 240);
// The edge that tells a line from another of a too close colour.
const QColor kEdge(255, 255, 255, 150);

using Axes = DiagramLayout;

// Every size in the picture is one of a design of 1000 x 600, times the layout's unit.
QFont FontOf(double unit, double pixels, bool bold = false) {
    QFont font;
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels * unit))));
    font.setBold(bold);
    return font;
}
QFont TickFont(double unit) { return FontOf(unit, 11); }
QFont TpFont(double unit) { return FontOf(unit, 12, true); }
QFont CaseFont(double unit) { return FontOf(unit, 12, true); }
QFont CaptionFont(double unit) { return FontOf(unit, 12); }
QFont LegendFont(double unit) { return FontOf(unit, 11); }
QFont NumberFont(double unit) { return FontOf(unit, 12, true); }

double Margin(double unit) { return 4 * unit; }

// Line widths, and the size of the marks.
double WayWidth(double unit) { return 1.5 * unit; }
double RideWidth(double unit) { return 4 * unit; }
double EdgeWidth(double unit) { return 2 * unit; }
double MarkRadius(double unit) { return 3.5 * unit; }
double FinishWidth(double unit) { return 1.5 * unit; }
double TpWidth(double unit) { return 1.2 * unit; }
double CursorWidth(double unit) { return 2.5 * unit; }

// A round step that puts at most `most` ticks on span.
double RoundStep(double span, int most, const std::vector<double>& steps) {
    for (const double s : steps) {
        if (span / s <= most) return s;
    }
    return steps.back() * std::ceil(span / most / steps.back());
}

const std::vector<double> kKmSteps = {0.1, 0.2, 0.5, 1, 2, 5, 10, 20, 50};
// In hours: from a second to some hours, at the steps a clock reads easily.
const std::vector<double> kHourSteps = {1 / 3600.0, 2 / 3600.0, 5 / 3600.0, 10 / 3600.0, 15 / 3600.0, 30 / 3600.0,
                                        1 / 60.0,   2 / 60.0,   5 / 60.0,   10 / 60.0,   15 / 60.0,   0.5,
                                        1,          2,          5,          10,          20,          50, 100};

// The time axis's step: as many ticks as their labels leave room for, at most 7.
double HourStep(const Axes& a) {
    const QFontMetricsF metrics(TickFont(a.unit));
    const double label = metrics.horizontalAdvance(QString::fromStdString(TempoStr(a.hours)));
    const int room = static_cast<int>(a.plot.width() / (label * 1.6));
    return RoundStep(a.hours, std::clamp(room, 2, 7), kHourSteps);
}

// A text's box of its own measured size, centred on x, moved in as far as it must to stay whole
// within [left, right].
QRectF BoxAround(double x, double top, QSizeF size, double left, double right) {
    double from = x - size.width() / 2;
    from = std::max(left, std::min(from, right - size.width()));
    return QRectF(from, top, size.width(), size.height());
}

QSizeF TextSize(const QFont& font, const QString& text) {
    const QFontMetricsF metrics(font);
    return QSizeF(std::ceil(metrics.horizontalAdvance(text)) + 1, std::ceil(metrics.height()));
}

QSizeF WrappedSize(const QFont& font, double width, const QString& text) {
    if (text.isEmpty()) return {width, 0};
    const QFontMetricsF metrics(font);
    return metrics.boundingRect(QRectF(0, 0, width, 1e6), Qt::AlignHCenter | Qt::TextWordWrap, text).size();
}

// What the legend explains, each with the sample it draws.
enum class Sample { Plan, Run, OnFoot, Riding, Motorbike, PickUp, DropOff, Arrival, Finish, Tp, Cursor };
struct LegendEntry {
    Sample sample;
    const char* text;
};
// Words that a distance-time graph cannot make read as a pace or a slope ("piano", "corsa").
constexpr LegendEntry kLegend[] = {
    {Sample::Plan,
     //: the plan, the shuttle's schedule worked out before the run (not a floor nor a piano)
     QT_TRANSLATE_NOOP("carovana::Diagram", "piano previsto")},
    {Sample::Run, QT_TRANSLATE_NOOP("carovana::Diagram", "corsa simulata")},
    {Sample::OnFoot, QT_TRANSLATE_NOOP("carovana::Diagram", "a piedi")},
    {Sample::Riding, QT_TRANSLATE_NOOP("carovana::Diagram", "in moto")},
    {Sample::Motorbike, QT_TRANSLATE_NOOP("carovana::Diagram", "la moto")},
    {Sample::PickUp, QT_TRANSLATE_NOOP("carovana::Diagram", "salita in moto")},
    {Sample::DropOff, QT_TRANSLATE_NOOP("carovana::Diagram", "discesa dalla moto")},
    {Sample::Arrival, QT_TRANSLATE_NOOP("carovana::Diagram", "arrivo")},
    {Sample::Finish, QT_TRANSLATE_NOOP("carovana::Diagram", "traguardo")},
    {Sample::Tp, QT_TRANSLATE_NOOP("carovana::Diagram", "tempo previsto")},
    {Sample::Cursor, QT_TRANSLATE_NOOP("carovana::Diagram", "momento mostrato")},
};

// A participant's lines and marks are shown in cyan, where both of the participants' gradients start.
const QColor kSampleRider(0, 255, 255);

double SampleWidth(double unit) { return 36 * unit; }
double LegendRowHeight(double unit) { return std::max(TextSize(LegendFont(unit), "Mg").height(), 12 * unit) + 3 * unit; }
// The colour key, under the entries, wrapped to the band's width.
double ColourKeyHeight(double width, double unit) { return WrappedSize(LegendFont(unit), width, ColourKeyText()).height(); }

// The legend's entries placed in rows across width, each row centred: their left edges and rows.
struct LegendPlace {
    double x;
    int row;
};
std::vector<LegendPlace> LegendPlaces(double width, double unit, int* rows) {
    const QFont font = LegendFont(unit);
    const double gap = 5 * unit, apart = 14 * unit;
    std::vector<double> widths;
    for (const LegendEntry& e : kLegend)
        widths.push_back(SampleWidth(unit) + gap +
                         TextSize(font, QCoreApplication::translate("carovana::Diagram", e.text)).width());
    std::vector<LegendPlace> places(widths.size());
    std::vector<std::pair<std::size_t, std::size_t>> rowRanges;  // [first, last) of each row
    std::size_t first = 0;
    double used = 0;
    for (std::size_t k = 0; k < widths.size(); ++k) {
        const double need = (k == first ? 0 : apart) + widths[k];
        if (k > first && used + need > width) {
            rowRanges.emplace_back(first, k);
            first = k;
            used = widths[k];
        } else {
            used += need;
        }
    }
    rowRanges.emplace_back(first, widths.size());
    for (std::size_t r = 0; r < rowRanges.size(); ++r) {
        double total = 0;
        for (std::size_t k = rowRanges[r].first; k < rowRanges[r].second; ++k) total += widths[k] + (k > rowRanges[r].first ? apart : 0);
        double x = std::max(0.0, (width - total) / 2);
        for (std::size_t k = rowRanges[r].first; k < rowRanges[r].second; ++k) {
            places[k] = {x, static_cast<int>(r)};
            x += widths[k] + apart;
        }
    }
    *rows = static_cast<int>(rowRanges.size());
    return places;
}

double CaptionWidth(const QRectF& area, double unit) { return area.width() - 20 * unit; }

void DrawAxes(QPainter& p, const Axes& a, const QRectF& area) {
    const double unit = a.unit;
    const QFont font = TickFont(unit);
    p.setFont(font);
    const double kmStep = RoundStep(a.km, 10, kKmSteps);
    const double hourStep = HourStep(a);
    for (double km = 0; km <= a.km + 1e-9; km += kmStep) {
        const double y = a.at({0, km}).y();
        p.setPen(QPen(kGrid, unit));
        p.drawLine(QPointF(a.plot.left(), y), QPointF(a.plot.right(), y));
        p.setPen(kInk);
        const QString label = QString::number(km, 'g', 4);
        // The 0 stands over the axis, clear of the first time under it.
        const bool origin = km == 0;
        p.drawText(QRectF(a.plot.left() - 60 * unit, y - (origin ? 14 : 8) * unit, 54 * unit, 16 * unit),
                   Qt::AlignRight | (origin ? Qt::AlignBottom : Qt::AlignVCenter), label);
    }
    const double inside = Margin(unit) / 2;
    for (int n = 0;; ++n) {
        const double h = n * hourStep;
        if (h > a.hours + 1e-12) break;
        const double x = a.at({h, 0}).x();
        p.setPen(QPen(kGrid, unit));
        p.drawLine(QPointF(x, a.plot.top()), QPointF(x, a.plot.bottom()));
        p.setPen(kInk);
        const QString label = QString::fromStdString(TempoStr(h));
        p.drawText(BoxAround(x, a.plot.bottom() + 3 * unit, TextSize(font, label), area.left() + inside, area.right() - inside),
                   Qt::AlignCenter, label);
    }
    p.setPen(QPen(kInk, unit));
    p.drawLine(a.plot.bottomLeft(), a.plot.bottomRight());
    p.drawLine(a.plot.bottomLeft(), a.plot.topLeft());
    p.drawText(QRectF(a.plot.left(), a.plot.bottom() + 18 * unit, a.plot.width(), 16 * unit), Qt::AlignCenter,
               QCoreApplication::translate("carovana::Diagram", "Tempo"));
    p.save();
    p.translate(a.plot.left() - 62 * unit, a.plot.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-a.plot.height() / 2, -16 * unit, a.plot.height(), 16 * unit), Qt::AlignCenter,
               QCoreApplication::translate("carovana::Diagram", "Distanza (km)"));
    p.restore();
}

QColor ColourOf(const DiagramScene& scene, std::size_t k) {
    return ToQColor(k < scene.colours.size() ? scene.colours[k] : kWhite);
}

// Whether each participant's lines are drawn with an edge, his colour being too close to another's.
std::vector<bool> EdgesOf(const DiagramScene& scene) {
    std::vector<int> key = CoincidingKeys(scene.plan);
    std::vector<Colour> colours(key.size(), kWhite);
    for (std::size_t k = 0; k < colours.size() && k < scene.colours.size(); ++k) colours[k] = scene.colours[k];
    return EdgedLines(colours, key);
}

void Stroke(QPainter& p, const QColor& colour, double width, Qt::PenStyle style, bool edged, double unit,
            const std::function<void()>& draw) {
    if (edged) {
        QColor edge = kEdge;
        edge.setAlpha(colour.alpha() * kEdge.alpha() / 255);
        p.setPen(QPen(edge, width + EdgeWidth(unit), style, Qt::FlatCap, Qt::RoundJoin));
        draw();
    }
    p.setPen(QPen(colour, width, style, Qt::FlatCap, Qt::RoundJoin));
    draw();
}

// What of the picture a painter can change: a view that redraws a strip of the plot clips to it,
// and what lies wholly outside the clip is left out rather than drawn to no effect.
struct ShownPart {
    explicit ShownPart(const QPainter& p) : all(!p.hasClipping()), rect(all ? QRectF() : p.clipBoundingRect()) {}
    bool reaches(QPointF a, QPointF b, double reach) const {
        return all || rect.intersects(QRectF(a, b).normalized().adjusted(-reach, -reach, reach, reach));
    }
    bool all;
    QRectF rect;
};

// Every way thin, then the motorbike's zigzag, then the rides thick over it in their riders' colours.
void DrawLines(QPainter& p, const Axes& a, const TripLines& lines, const DiagramScene& scene, bool plan) {
    const double unit = a.unit;
    const Qt::PenStyle style = plan ? Qt::DashLine : Qt::SolidLine;
    const std::vector<bool> edged = EdgesOf(scene);
    auto colourOf = [&](std::size_t k) {
        QColor colour = ColourOf(scene, k);
        if (plan) colour.setAlpha(150);
        return colour;
    };
    auto isEdged = [&](std::size_t k) { return k < edged.size() && edged[k]; };
    for (std::size_t k = 0; k < lines.participants.size(); ++k) {
        const std::vector<TripSegment>& segments = lines.participants[k];
        if (segments.empty()) continue;
        QPolygonF way;
        way << a.at(segments.front().from);
        for (const TripSegment& s : segments) way << a.at(s.to);
        Stroke(p, colourOf(k), WayWidth(unit), style, isEdged(k), unit, [&] { StrokeAcross(p, way); });
    }
    QColor bike = ToQColor(kDiagramMotorbike);
    if (plan) bike.setAlpha(150);
    QPolygonF zigzag;
    for (const TripPoint& point : lines.motorbike) zigzag << a.at(point);
    p.setPen(QPen(bike, WayWidth(unit), style, Qt::FlatCap, Qt::RoundJoin));
    if (zigzag.size() > 1) StrokeAcross(p, zigzag);
    const ShownPart shown(p);
    const double rideReach = RideWidth(unit) + EdgeWidth(unit) + 2;
    for (std::size_t k = 0; k < lines.participants.size(); ++k) {
        for (const TripSegment& s : lines.participants[k]) {
            if (!s.riding || !shown.reaches(a.at(s.from), a.at(s.to), rideReach)) continue;
            // A dashed ride would let the motorbike's line show through its gaps: it is cut out first.
            if (plan) {
                p.setPen(QPen(kBackground, RideWidth(unit) + (isEdged(k) ? EdgeWidth(unit) : 0), Qt::SolidLine, Qt::FlatCap));
                p.drawLine(a.at(s.from), a.at(s.to));
            }
            Stroke(p, colourOf(k), RideWidth(unit), style, isEdged(k), unit, [&] { p.drawLine(a.at(s.from), a.at(s.to)); });
        }
    }
}

// A ring at a pick-up, a square at a drop-off, a dot at an arrival.
void DrawMark(QPainter& p, QPointF at, RunEvent::Kind kind, const QColor& colour, double unit) {
    const double r = MarkRadius(unit);
    p.setPen(QPen(colour, 1.2 * unit));
    switch (kind) {
        case RunEvent::Kind::PickUp:
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(at, r, r);
            break;
        case RunEvent::Kind::DropOff:
            p.setBrush(colour);
            p.drawRect(QRectF(at.x() - r, at.y() - r, 2 * r, 2 * r));
            break;
        case RunEvent::Kind::Arrival:
            p.setBrush(colour);
            p.drawEllipse(at, r * 0.8, r * 0.8);
            break;
        case RunEvent::Kind::Turn: break;
    }
    p.setBrush(Qt::NoBrush);
}

void DrawMarks(QPainter& p, const Axes& a, const DiagramScene& scene, const DiagramRun& run) {
    const double unit = a.unit;
    auto colourOf = [&](int participant) { return ColourOf(scene, static_cast<std::size_t>(participant - 1)); };
    if (scene.hasRun) {
        const ShownPart shown(p);
        const double reach = MarkRadius(unit) + 2 * unit + 2;
        for (const RunEvent& e : run.events) {
            if (e.hours > run.hours) break;
            const QPointF at = a.at({e.hours, std::min(e.km, static_cast<double>(scene.lengthKm))});
            if (shown.reaches(at, at, reach)) DrawMark(p, at, e.kind, colourOf(e.participant), unit);
        }
        return;
    }
    for (const ParticipantLine& line : scene.plan.participants) {
        const QColor colour = colourOf(line.participant);
        if (line.inGroup) {
            DrawMark(p, a.at(line.points[1]), RunEvent::Kind::PickUp, colour, unit);
            DrawMark(p, a.at(line.points[2]), RunEvent::Kind::DropOff, colour, unit);
        }
        DrawMark(p, a.at(line.arrival()), RunEvent::Kind::Arrival, colour, unit);
    }
}

void DrawCursorLine(QPainter& p, const Axes& a, const DiagramScene& scene, const DiagramRun& run) {
    p.setPen(QPen(ToQColor(kDiagramCursor), CursorWidth(a.unit)));
    p.drawLine(a.at({run.hours, 0}), a.at({run.hours, static_cast<double>(scene.lengthKm)}));
}

// Tp's line reaches from the axis to the finish; its label, with its time, stands over the plot.
QString TpText(const DiagramScene& scene) {
    return QCoreApplication::translate("carovana::Diagram", "Tp %1")
        .arg(QString::fromStdString(TempoStr(scene.plan.predicted)));
}
QRectF TpBox(const Axes& a, const QRectF& area, const DiagramScene& scene) {
    const QSizeF size = TextSize(TpFont(a.unit), TpText(scene));
    const double inside = Margin(a.unit) / 2;
    return BoxAround(a.at({scene.plan.predicted, 0}).x(), a.plot.top() - size.height() - 2 * a.unit, size,
                     area.left() + inside, area.right() - inside);
}
QRectF FinishBox(const Axes& a, double km) {
    const double y = a.at({0, km}).y();
    return QRectF(a.plot.left() + 6 * a.unit, y - 16 * a.unit, 100 * a.unit, 14 * a.unit);
}

void DrawFinishAndTp(QPainter& p, const Axes& a, const QRectF& area, const DiagramScene& scene) {
    const double unit = a.unit;
    const double km = scene.lengthKm;
    p.setPen(QPen(kFinish, FinishWidth(unit)));
    p.drawLine(a.at({0, km}), a.at({a.hours, km}));
    p.setFont(TickFont(unit));
    p.drawText(FinishBox(a, km), Qt::AlignLeft | Qt::AlignVCenter,
               QCoreApplication::translate("carovana::Diagram", "Traguardo"));
    p.setPen(QPen(kTpLine, TpWidth(unit), Qt::DotLine));
    p.drawLine(a.at({scene.plan.predicted, 0}), a.at({scene.plan.predicted, km}));
    p.setPen(kTpInk);
    p.setFont(TpFont(unit));
    p.drawText(TpBox(a, area, scene), Qt::AlignCenter, TpText(scene));
}

// The participants' numbers, one label a line where it is read as that line's (see PlaceBeside).
std::vector<NumberLabel> PlaceNumbers(const Axes& a, const QRectF& area, const DiagramScene& scene) {
    const double unit = a.unit;
    const TripLines lines = PlanLines(scene.plan);
    LabelGround ground;
    std::vector<QPolygonF> ways(lines.participants.size());
    for (std::size_t k = 0; k < lines.participants.size(); ++k) {
        for (const TripSegment& s : lines.participants[k]) {
            ground.lines.emplace_back(a.at(s.from), a.at(s.to));
            if (ways[k].isEmpty()) ways[k] << a.at(s.from);
            // A leg of no length (the last rider walks none after the ride) has no side to label.
            if (a.at(s.to) != ways[k].back()) ways[k] << a.at(s.to);
        }
    }
    // The lines a label could be read against: each of the participants' (coinciding ones as one),
    // and the motorbike's empty rides back, which no ride covers.
    const std::vector<int> key = CoincidingKeys(scene.plan);
    std::vector<ReadLine> readLines;
    std::vector<std::size_t> readLineOf(key.size());
    for (std::size_t k = 0; k < key.size(); ++k) {
        if (key[k] != static_cast<int>(k)) {
            readLineOf[k] = readLineOf[static_cast<std::size_t>(key[k])];
            readLines[readLineOf[k]].participants.push_back(static_cast<int>(k) + 1);
            continue;
        }
        readLineOf[k] = readLines.size();
        ReadLine line{{static_cast<int>(k) + 1}, {}};
        for (qsizetype i = 1; i < ways[k].size(); ++i) line.segments.emplace_back(ways[k][i - 1], ways[k][i]);
        readLines.push_back(line);
    }
    ReadLine back;
    for (std::size_t k = 1; k < lines.motorbike.size(); ++k) {
        ground.lines.emplace_back(a.at(lines.motorbike[k - 1]), a.at(lines.motorbike[k]));
        if (lines.motorbike[k].km < lines.motorbike[k - 1].km) back.segments.push_back(ground.lines.back());
    }
    readLines.push_back(back);
    const double km = scene.lengthKm;
    ground.lines.emplace_back(a.at({0, km}), a.at({a.hours, km}));
    ground.lines.emplace_back(a.at({scene.plan.predicted, 0}), a.at({scene.plan.predicted, km}));
    ground.taken = {TpBox(a, area, scene), FinishBox(a, km)};
    ground.room = QRectF(a.plot.left() + unit, area.top() + Margin(unit), area.right() - Margin(unit) - a.plot.left(),
                         a.plot.bottom() - unit - area.top() - Margin(unit));
    // Clear of a thick ride's stroke and its edge.
    ground.gap = RideWidth(unit) / 2 + EdgeWidth(unit) / 2 + 2 * unit;
    ground.unit = unit;

    const QFont font = NumberFont(unit);
    std::vector<NumberLabel> labels;
    for (std::size_t k = 0; k < key.size(); ++k) {
        if (key[k] != static_cast<int>(k) || ways[k].size() < 2) continue;
        const std::size_t own = readLineOf[k];
        const QString text = NumbersText(readLines[own].participants);
        const std::optional<QRectF> box = PlaceBeside(ways[k], own, TextSize(font, text), readLines, ground);
        if (!box) continue;
        ground.taken.push_back(*box);
        labels.push_back({*box, text, ColourOf(scene, k), readLines[own].participants});
    }
    // Lines that nowhere part far enough for one of them to be told from the others (fast walkers
    // beside the motorbike) are read as one: one label names them all.
    if (labels.empty() && !ways.empty() && ways.back().size() >= 2) {
        ReadLine all;
        for (std::size_t r = 0; r + 1 < readLines.size(); ++r) {
            all.participants.insert(all.participants.end(), readLines[r].participants.begin(), readLines[r].participants.end());
            all.segments.insert(all.segments.end(), readLines[r].segments.begin(), readLines[r].segments.end());
        }
        std::sort(all.participants.begin(), all.participants.end());
        const QString text = NumbersText(all.participants);
        if (const std::optional<QRectF> box = PlaceBeside(ways.back(), 0, TextSize(font, text), {all, back}, ground)) {
            labels.push_back({*box, text, kInk, all.participants});
        }
    }
    return labels;
}

// The numbers' places, worked out on a thread of their own while the painter draws what lies
// under them; inline where no thread can be had.
std::future<std::vector<NumberLabel>> PlaceNumbersAside(const Axes& a, const QRectF& area, const DiagramScene& scene) {
    try {
        return std::async(std::launch::async, [&a, &area, &scene] { return PlaceNumbers(a, area, scene); });
    } catch (const std::system_error&) {
        std::promise<std::vector<NumberLabel>> placed;
        placed.set_value(PlaceNumbers(a, area, scene));
        return placed.get_future();
    }
}

void DrawNumbers(QPainter& p, const Axes& a, const std::vector<NumberLabel>& labels) {
    p.setFont(NumberFont(a.unit));
    for (const NumberLabel& label : labels) {
        p.setPen(label.colour);
        p.drawText(label.box, Qt::AlignCenter, label.text);
    }
}

// Each sample drawn as the plot draws the thing it names: a trip's line rises gently on foot and
// steeply in moto, the motorbike goes forward and back.
void DrawSample(QPainter& p, Sample sample, const QRectF& box, double unit) {
    const double l = box.left(), r = box.right(), t = box.top(), b = box.bottom(), w = box.width(), h = box.height();
    auto path = [](std::initializer_list<QPointF> points) {
        QPainterPath path;
        for (const QPointF& point : points) {
            if (path.elementCount() == 0) {
                path.moveTo(point);
            } else {
                path.lineTo(point);
            }
        }
        return path;
    };
    auto stroke = [&](const QPainterPath& line, const QColor& colour, double width, Qt::PenStyle style) {
        p.setPen(QPen(colour, width, style, Qt::FlatCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(line);
    };
    // Walk, ride, walk: the plan's faded and dashed as DrawLines draws it, the run's solid.
    auto trip = [&](Qt::PenStyle style, int alpha) {
        QColor colour = kSampleRider;
        colour.setAlpha(alpha);
        const QPointF start(l, b), pickUp(l + 0.4 * w, b - 0.25 * h), dropOff(l + 0.62 * w, t + 0.1 * h), end(r, t);
        stroke(path({start, pickUp}), colour, WayWidth(unit), style);
        stroke(path({pickUp, dropOff}), colour, RideWidth(unit), style);
        stroke(path({dropOff, end}), colour, WayWidth(unit), style);
    };
    const double y = box.center().y(), x = box.center().x();
    switch (sample) {
        case Sample::Plan: trip(Qt::DashLine, 150); break;
        case Sample::Run: trip(Qt::SolidLine, 255); break;
        case Sample::OnFoot: stroke(path({{l, b - 0.25 * h}, {r, t + 0.25 * h}}), kSampleRider, WayWidth(unit), Qt::SolidLine); break;
        case Sample::Riding:
            stroke(path({{l + 0.25 * w, b}, {r - 0.25 * w, t}}), kSampleRider, RideWidth(unit), Qt::SolidLine);
            break;
        case Sample::Motorbike:
            stroke(path({{l, b}, {l + w / 3, t}, {l + 2 * w / 3, b}, {r, t}}), ToQColor(kDiagramMotorbike), WayWidth(unit),
                   Qt::SolidLine);
            break;
        case Sample::PickUp: DrawMark(p, box.center(), RunEvent::Kind::PickUp, kSampleRider, unit); break;
        case Sample::DropOff: DrawMark(p, box.center(), RunEvent::Kind::DropOff, kSampleRider, unit); break;
        case Sample::Arrival: DrawMark(p, box.center(), RunEvent::Kind::Arrival, kSampleRider, unit); break;
        case Sample::Finish: stroke(path({{l, y}, {r, y}}), kFinish, FinishWidth(unit), Qt::SolidLine); break;
        case Sample::Tp: stroke(path({{x, t}, {x, b}}), kTpLine, TpWidth(unit), Qt::DotLine); break;
        case Sample::Cursor: stroke(path({{x, t}, {x, b}}), ToQColor(kDiagramCursor), CursorWidth(unit), Qt::SolidLine); break;
    }
}

// The entries in rows, then the colour key under them.
void DrawLegend(QPainter& p, const Axes& a) {
    const double unit = a.unit;
    int rows = 0;
    const std::vector<LegendPlace> places = LegendPlaces(a.legend.width(), unit, &rows);
    const double rowHeight = LegendRowHeight(unit);
    p.setFont(LegendFont(unit));
    for (std::size_t k = 0; k < places.size(); ++k) {
        const double top = a.legend.top() + places[k].row * rowHeight;
        const QRectF sample(a.legend.left() + places[k].x, top + 1.5 * unit, SampleWidth(unit), rowHeight - 3 * unit);
        DrawSample(p, kLegend[k].sample, sample, unit);
        p.setPen(kInk);
        p.drawText(QRectF(sample.right() + 5 * unit, top, a.legend.right() - sample.right(), rowHeight),
                   Qt::AlignLeft | Qt::AlignVCenter, QCoreApplication::translate("carovana::Diagram", kLegend[k].text));
    }
    p.setPen(kInk);
    p.drawText(QRectF(a.legend.left(), a.legend.top() + rows * rowHeight, a.legend.width(),
                      ColourKeyHeight(a.legend.width(), unit)),
               Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, ColourKeyText());
}

void DrawCaption(QPainter& p, const Axes& a, const DiagramScene& scene) {
    const double unit = a.unit;
    const QString caseText = CaseText(scene);
    const double caseHeight = WrappedSize(CaseFont(unit), a.caption.width(), caseText).height();
    p.setPen(kInk);
    if (!caseText.isEmpty()) {
        p.setFont(CaseFont(unit));
        p.drawText(QRectF(a.caption.left(), a.caption.top(), a.caption.width(), caseHeight),
                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, caseText);
    }
    p.setFont(CaptionFont(unit));
    p.drawText(a.caption.adjusted(0, caseHeight, 0, 0), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
               FiguresText(scene));
}

}  // namespace

DiagramScene PlannedScene(const RunState& state, const WorkingState& plan) {
    DiagramScene scene;
    scene.lengthKm = plan.Lung;
    scene.hasPlan = true;
    scene.plan = PlanSchedule(plan, state);
    for (int i = 1; i <= state.NumPart; ++i) {
        scene.colours.push_back(state.Colore[i]);
        scene.speeds.push_back(state.Vel[i]);
    }
    scene.lowerBound = LowerBoundHours(scene.speeds, plan.Lung, kMotoSpeed);
    scene.walkingAlone = WalkingAloneHours(scene.speeds, plan.Lung);
    return scene;
}

namespace {

// The boxes of the plot, the legend and the caption, which the texts' measures set: the same for
// every frame of a run, and measured again only when the area or the texts change.
struct TextBoxes {
    QRectF area;
    QString caseText, figures;
    QRectF plot, legend, caption;
};

const TextBoxes& BoxesOf(const QRectF& area, const DiagramScene& scene) {
    thread_local TextBoxes last;
    thread_local bool measured = false;
    const QString caseText = CaseText(scene), figures = FiguresText(scene);
    if (measured && last.area == area && last.caseText == caseText && last.figures == figures) return last;
    TextBoxes boxes{area, caseText, figures, {}, {}, {}};
    const double unit = std::max(0.6, std::min(area.width() / 1000, area.height() / 600));
    const double margin = Margin(unit);
    // From the bottom up: the caption, the legend, the time axis's title and its ticks.
    const double captionWidth = CaptionWidth(area, unit);
    const double captionHeight =
        WrappedSize(CaseFont(unit), captionWidth, caseText).height() + WrappedSize(CaptionFont(unit), captionWidth, figures).height();
    boxes.caption = QRectF(area.left() + 10 * unit, area.bottom() - margin - captionHeight, captionWidth, captionHeight);
    int rows = 0;
    LegendPlaces(captionWidth, unit, &rows);
    const double legendHeight = rows * LegendRowHeight(unit) + ColourKeyHeight(captionWidth, unit);
    boxes.legend = QRectF(boxes.caption.left(), boxes.caption.top() - 2 * margin - legendHeight, captionWidth, legendHeight);
    const double bottom = boxes.legend.top() - margin - 34 * unit;
    // Over the plot a row for Tp's label.
    const double top =
        area.top() + margin + TextSize(TpFont(unit), QT_TRANSLATE_NOOP("carovana::Diagram", "Tp")).height() + 2 * unit;
    boxes.plot = QRectF(area.left() + 80 * unit, top, area.width() - 100 * unit, std::max(10 * unit, bottom - top));
    last = boxes;
    measured = true;
    return last;
}

}  // namespace

DiagramLayout LayoutOf(const QRectF& area, const DiagramScene& scene, const DiagramRun& run) {
    DiagramLayout layout;
    layout.unit = std::max(0.6, std::min(area.width() / 1000, area.height() / 600));
    const TextBoxes& boxes = BoxesOf(area, scene);
    layout.plot = boxes.plot;
    layout.legend = boxes.legend;
    layout.caption = boxes.caption;
    const double km = scene.lengthKm > 0 ? scene.lengthKm : 10;
    double hours = scene.hasPlan ? scene.plan.latestArrival : 1;
    if (scene.hasRun) hours = std::max({hours, run.hours, run.spanHours});
    // A little room past the last arrival and above the finish, so that the ends show whole.
    layout.hours = (hours > 0 ? hours : 1) * 1.03;
    layout.km = km * 1.03;
    return layout;
}

void DrawDiagramGround(QPainter& p, const QRectF& area, const DiagramScene& scene, const DiagramRun& run) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.fillRect(area, kBackground);
    const Axes a = LayoutOf(area, scene, run);
    std::future<std::vector<NumberLabel>> numbers;
    if (scene.hasPlan) numbers = PlaceNumbersAside(a, area, scene);
    DrawAxes(p, a, area);
    if (scene.hasPlan) {
        DrawFinishAndTp(p, a, area, scene);
        DrawLines(p, a, PlanLines(scene.plan), scene, true);
        // Before a run the plan's own points are marked; once one runs, its events are.
        if (!scene.hasRun) DrawMarks(p, a, scene, run);
        DrawNumbers(p, a, numbers.get());
    }
    DrawLegend(p, a);
    DrawCaption(p, a, scene);
    p.restore();
}

void DrawDiagramRunLines(QPainter& p, const QRectF& area, const DiagramScene& scene, const DiagramRun& run) {
    if (!scene.hasPlan || !scene.hasRun) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const Axes a = LayoutOf(area, scene, run);
    DrawLines(p, a, RunLines(scene.plan, scene.speeds, run.events, run.hours), scene, false);
    p.restore();
}

void DrawDiagramRunMarks(QPainter& p, const QRectF& area, const DiagramScene& scene, const DiagramRun& run,
                         bool withCursor) {
    if (!scene.hasPlan || !scene.hasRun) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const Axes a = LayoutOf(area, scene, run);
    DrawMarks(p, a, scene, run);
    // Within the marks' own state: an SVG holds one group for the two.
    if (withCursor) DrawCursorLine(p, a, scene, run);
    p.restore();
}

void DrawDiagramCursor(QPainter& p, const QRectF& area, const DiagramScene& scene, const DiagramRun& run) {
    if (!scene.hasPlan || !scene.hasRun) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    DrawCursorLine(p, LayoutOf(area, scene, run), scene, run);
    p.restore();
}

void DrawDiagramRun(QPainter& p, const QRectF& area, const DiagramScene& scene, const DiagramRun& run) {
    DrawDiagramRunLines(p, area, scene, run);
    DrawDiagramRunMarks(p, area, scene, run);
}

std::vector<NumberLabel> NumberLabels(const QRectF& area, const DiagramScene& scene, const DiagramRun& run) {
    if (!scene.hasPlan) return {};
    return PlaceNumbers(LayoutOf(area, scene, run), area, scene);
}

void DrawDiagram(QPainter& p, const QRectF& area, const DiagramScene& scene, const DiagramRun& run) {
    DrawDiagramGround(p, area, scene, run);
    DrawDiagramRun(p, area, scene, run);
}

}  // namespace carovana
