// SPDX-License-Identifier: GPL-3.0-or-later
#include "diagram/space_time_diagram.h"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "diagram/qt_colour.h"
#include "simulation/lower_bound.h"
#include "simulation/tempo_str.h"
#include "simulation/trip_lines.h"

namespace carovana {

namespace {

const QColor kBackground(0, 0, 0);
const QColor kInk(210, 210, 210);
const QColor kGrid(60, 60, 60);

using Axes = DiagramLayout;

// A round step that puts at most `most` ticks on span: 1, 2 or 5 times a power of ten of unit.
double RoundStep(double span, int most, const std::vector<double>& steps) {
    for (const double s : steps) {
        if (span / s <= most) return s;
    }
    return steps.back() * std::ceil(span / most / steps.back());
}

const std::vector<double> kKmSteps = {0.1, 0.2, 0.5, 1, 2, 5, 10, 20, 50};
// In hours: from a minute to some hours, at the steps a clock reads easily.
const std::vector<double> kHourSteps = {1 / 60.0, 2 / 60.0, 5 / 60.0, 10 / 60.0, 15 / 60.0, 0.5, 1, 2, 5, 10, 20, 50, 100};

void DrawAxes(QPainter& p, const Axes& a, double unit) {
    QFont font = p.font();
    font.setPixelSize(static_cast<int>(std::round(11 * unit)));
    p.setFont(font);
    const double kmStep = RoundStep(a.km, 10, kKmSteps);
    const double hourStep = RoundStep(a.hours, 7, kHourSteps);
    for (double km = 0; km <= a.km + 1e-9; km += kmStep) {
        const double y = a.at({0, km}).y();
        p.setPen(QPen(kGrid, unit));
        p.drawLine(QPointF(a.plot.left(), y), QPointF(a.plot.right(), y));
        p.setPen(kInk);
        const QString label = QString::number(km, 'g', 4);
        p.drawText(QRectF(a.plot.left() - 60 * unit, y - 8 * unit, 54 * unit, 16 * unit),
                   Qt::AlignRight | Qt::AlignVCenter, label);
    }
    for (double h = 0; h <= a.hours + 1e-12; h += hourStep) {
        const double x = a.at({h, 0}).x();
        p.setPen(QPen(kGrid, unit));
        p.drawLine(QPointF(x, a.plot.top()), QPointF(x, a.plot.bottom()));
        p.setPen(kInk);
        p.drawText(QRectF(x - 40 * unit, a.plot.bottom() + 4 * unit, 80 * unit, 16 * unit), Qt::AlignCenter,
                   QString::fromStdString(TempoStr(h)));
    }
    p.setPen(QPen(kInk, unit));
    p.drawLine(a.plot.bottomLeft(), a.plot.bottomRight());
    p.drawLine(a.plot.bottomLeft(), a.plot.topLeft());
    p.drawText(QRectF(a.plot.left(), a.plot.bottom() + 20 * unit, a.plot.width(), 16 * unit), Qt::AlignCenter,
               QString::fromUtf8("Tempo"));
    p.save();
    p.translate(a.plot.left() - 62 * unit, a.plot.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-a.plot.height() / 2, -16 * unit, a.plot.height(), 16 * unit), Qt::AlignCenter,
               QString::fromUtf8("Distanza (km)"));
    p.restore();
}

// One participant: his whole way as one thin line, his ride drawn thick over it.
void DrawParticipant(QPainter& p, const Axes& a, const std::vector<TripSegment>& segments, const QColor& colour,
                     Qt::PenStyle style, double unit) {
    if (segments.empty()) return;
    QPolygonF way;
    way << a.at(segments.front().from);
    for (const TripSegment& s : segments) way << a.at(s.to);
    p.setPen(QPen(colour, 1.5 * unit, style, Qt::FlatCap, Qt::RoundJoin));
    p.drawPolyline(way);
    for (const TripSegment& s : segments) {
        if (!s.riding) continue;
        p.setPen(QPen(colour, 4 * unit, style, Qt::FlatCap, Qt::RoundJoin));
        p.drawLine(a.at(s.from), a.at(s.to));
    }
}

void DrawLines(QPainter& p, const Axes& a, const TripLines& lines, const DiagramScene& scene, bool plan,
               double unit) {
    const Qt::PenStyle style = plan ? Qt::DashLine : Qt::SolidLine;
    for (std::size_t k = 0; k < lines.participants.size(); ++k) {
        QColor colour = ToQColor(k < scene.colours.size() ? scene.colours[k] : kWhite);
        if (plan) colour.setAlpha(150);
        DrawParticipant(p, a, lines.participants[k], colour, style, unit);
    }
    QColor bike = ToQColor(kDiagramMotorbike);
    if (plan) bike.setAlpha(150);
    QPolygonF zigzag;
    for (const TripPoint& point : lines.motorbike) zigzag << a.at(point);
    p.setPen(QPen(bike, 1.5 * unit, style, Qt::FlatCap, Qt::RoundJoin));
    if (zigzag.size() > 1) p.drawPolyline(zigzag);
}

// A ring at a pick-up, a square at a drop-off, a dot at an arrival.
void DrawMark(QPainter& p, QPointF at, RunEvent::Kind kind, const QColor& colour, double unit) {
    const double r = 3.5 * unit;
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

void DrawMarks(QPainter& p, const Axes& a, const DiagramScene& scene, double unit) {
    auto colourOf = [&](int participant) {
        const auto k = static_cast<std::size_t>(participant - 1);
        return ToQColor(k < scene.colours.size() ? scene.colours[k] : kWhite);
    };
    if (scene.hasRun) {
        for (const RunEvent& e : scene.events) {
            if (e.hours > scene.runHours) break;
            DrawMark(p, a.at({e.hours, std::min(e.km, static_cast<double>(scene.lengthKm))}), e.kind,
                     colourOf(e.participant), unit);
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

void DrawCaption(QPainter& p, const QRectF& strip, const DiagramScene& scene, double unit) {
    QFont font = p.font();
    font.setPixelSize(static_cast<int>(std::round(12 * unit)));
    p.setFont(font);
    p.setPen(kInk);
    QString text;
    if (scene.hasPlan) {
        const double saved = scene.walkingAlone - scene.plan.predicted;
        text = QString::fromUtf8("Tempo previsto: %1    Limite inferiore: %2    Il più lento a piedi da solo: %3"
                                 "    Risparmio con la moto: %4")
                   .arg(QString::fromStdString(TempoStr(scene.plan.predicted)),
                        QString::fromStdString(TempoStr(scene.lowerBound)),
                        QString::fromStdString(TempoStr(scene.walkingAlone)),
                        QString::fromStdString(TempoStr(std::max(0.0, saved))));
    } else {
        text = QString::fromUtf8("Premere «Convalida» per vedere il piano");
    }
    p.drawText(strip, Qt::AlignCenter | Qt::TextWordWrap, text);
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

DiagramLayout LayoutOf(const QRectF& area, const DiagramScene& scene) {
    DiagramLayout layout;
    layout.unit = std::max(0.6, std::min(area.width() / 1000, area.height() / 600));
    const double unit = layout.unit;
    layout.plot = QRectF(area.left() + 80 * unit, area.top() + 16 * unit, area.width() - 100 * unit,
                         area.height() - 16 * unit - 90 * unit);
    const double km = scene.lengthKm > 0 ? scene.lengthKm : 10;
    double hours = scene.hasPlan ? scene.plan.latestArrival : 1;
    if (scene.hasRun) hours = std::max({hours, scene.runHours, scene.reachedHours});
    // A little room past the last arrival and above the finish, so that the ends show whole.
    layout.hours = (hours > 0 ? hours : 1) * 1.03;
    layout.km = km * 1.03;
    return layout;
}

void DrawDiagramGround(QPainter& p, const QRectF& area, const DiagramScene& scene) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.fillRect(area, kBackground);
    const Axes a = LayoutOf(area, scene);
    const double unit = a.unit;
    const QRectF& plot = a.plot;
    const QRectF strip(area.left(), area.bottom() - 40 * unit, area.width(), 36 * unit);
    const double km = scene.lengthKm > 0 ? scene.lengthKm : 10;
    DrawAxes(p, a, unit);
    if (scene.hasPlan) {
        // The finish line, and the moment the plan brings the group there.
        p.setPen(QPen(QColor(255, 255, 255), 1.5 * unit));
        p.drawLine(a.at({0, km}), a.at({a.hours, km}));
        p.drawText(QRectF(plot.left() + 6 * unit, a.at({0, km}).y() - 16 * unit, 100 * unit, 14 * unit),
                   Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8("Traguardo"));
        p.setPen(QPen(QColor(170, 170, 170), 1 * unit, Qt::DotLine));
        p.drawLine(a.at({scene.plan.predicted, 0}), a.at({scene.plan.predicted, km}));
        p.drawText(QRectF(a.at({scene.plan.predicted, 0}).x() - 20 * unit, plot.top() - 2 * unit, 40 * unit,
                          14 * unit),
                   Qt::AlignCenter, "Tp");
        DrawLines(p, a, PlanLines(scene.plan), scene, true, unit);
        // Before a run the plan's own points are marked; once one runs, its events are.
        if (!scene.hasRun) DrawMarks(p, a, scene, unit);
    }
    DrawCaption(p, strip, scene, unit);
    p.restore();
}

void DrawDiagramRunLines(QPainter& p, const QRectF& area, const DiagramScene& scene) {
    if (!scene.hasPlan || !scene.hasRun) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const Axes a = LayoutOf(area, scene);
    DrawLines(p, a, RunLines(scene.plan, scene.speeds, scene.events, scene.runHours), scene, false, a.unit);
    p.restore();
}

void DrawDiagramRunMarks(QPainter& p, const QRectF& area, const DiagramScene& scene) {
    if (!scene.hasPlan || !scene.hasRun) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const Axes a = LayoutOf(area, scene);
    const double unit = a.unit;
    DrawMarks(p, a, scene, unit);
    p.setPen(QPen(QColor(255, 255, 0), 1 * unit));
    p.drawLine(a.at({scene.runHours, 0}), a.at({scene.runHours, static_cast<double>(scene.lengthKm)}));
    p.restore();
}

void DrawDiagramRun(QPainter& p, const QRectF& area, const DiagramScene& scene) {
    DrawDiagramRunLines(p, area, scene);
    DrawDiagramRunMarks(p, area, scene);
}

void DrawDiagram(QPainter& p, const QRectF& area, const DiagramScene& scene) {
    DrawDiagramGround(p, area, scene);
    DrawDiagramRun(p, area, scene);
}

}  // namespace carovana
