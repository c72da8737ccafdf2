// SPDX-License-Identifier: GPL-3.0-or-later
// SpaceTimeDiagram: the trip drawn as time across and distance up, so that a line's slope is a
// speed: the plan dashed, the run solid over it up to its cursor, the finish line and Tp. One
// drawing for the window's view, its files and the runner's, so that all three show the same.
#pragma once

#include <span>
#include <vector>

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>

#include "simulation/run_listener.h"
#include "simulation/run_state.h"
#include "simulation/working_state.h"
#include "simulation/schedule.h"
#include "diagram/line_colours.h"
#include "track/colour.h"

class QPainter;

namespace carovana {

// What a diagram draws that does not move while a run goes on: the case and its plan.
struct DiagramScene {
    int lengthKm = 0;  // 0: nothing validated yet, the axes alone
    bool hasPlan = false;
    Schedule plan;
    std::vector<Colour> colours;   // Colore(i) at index i - 1
    std::vector<double> speeds;    // Vel(i) at index i - 1
    bool hasRun = false;           // a run's lines are drawn over the plan, from a DiagramRun
    double lowerBound = 0;
    double walkingAlone = 0;
};

// The run drawn over a scene's plan, handed to the painter by whoever holds it: the runner and the
// tests from their own run, the window from the controller's moment, at each paint.
struct DiagramRun {
    // The run's events up to hours: a view of a log kept elsewhere, which outlives the drawing.
    std::span<const RunEvent> events;
    double hours = 0;  // the moment drawn: the run's cursor
    // The time axis spans at least this far: the window's, once its trip is moved through, reaches
    // the trip's end, so that moving keeps the picture's scale.
    double spanHours = 0;
};

// The plan of a trip as a scene with no run yet: its schedule, colours, speeds, bound and the
// slowest walker's time alone. Colore must be the plan's (after PlanTrip).
DiagramScene PlannedScene(const RunState& state, const WorkingState& plan);

// Where the plot stands in area and what it spans: time across from 0, distance up from 0. Above
// it a row for Tp's label; under it the time axis, the legend's band and the caption.
struct DiagramLayout {
    QRectF plot;
    QRectF legend;
    QRectF caption;
    double hours = 1;
    double km = 1;
    double unit = 1;  // the scale of lines and texts, from a design of 1000 x 600
    QPointF at(const TripPoint& p) const {
        return {plot.left() + plot.width() * p.hours / hours, plot.bottom() - plot.height() * p.km / km};
    }
};
DiagramLayout LayoutOf(const QRectF& area, const DiagramScene& scene, const DiagramRun& run = {});

// Draws the whole scene into area (background, axes, lines, marks, legend, caption): the ground,
// then the run, where the scene has one.
void DrawDiagram(QPainter& painter, const QRectF& area, const DiagramScene& scene, const DiagramRun& run);

// What stays while a run goes on (background, axes, the plan dashed, the lines' numbers, the legend,
// the caption), which a view keeps drawn; and what moves (the run's lines, its marks, its cursor),
// drawn over it each time. The ground reads the run only for how far the time axis reaches.
void DrawDiagramGround(QPainter& painter, const QRectF& area, const DiagramScene& scene, const DiagramRun& run);
void DrawDiagramRun(QPainter& painter, const QRectF& area, const DiagramScene& scene, const DiagramRun& run);
// The run's lines, and its marks and cursor: the two halves of DrawDiagramRun. Lines are straight
// between events and time runs across, so the lines of a whole trip cut at a moment's time are
// the lines up to that moment: a view keeps the whole trip's lines drawn and cuts them.
void DrawDiagramRunLines(QPainter& painter, const QRectF& area, const DiagramScene& scene, const DiagramRun& run);
void DrawDiagramRunMarks(QPainter& painter, const QRectF& area, const DiagramScene& scene, const DiagramRun& run,
                         bool withCursor = true);
// The cursor alone, the last thing drawn: a view that keeps the rest of a frame draws it over.
void DrawDiagramCursor(QPainter& painter, const QRectF& area, const DiagramScene& scene, const DiagramRun& run);

// A participants' number as the diagram places it: beside the line it names, which no other line
// comes nearer; lines that coincide share one.
struct NumberLabel {
    QRectF box;
    QString text;  // "3", "3-4"
    QColor colour;
    std::vector<int> participants;
};
// The labels of the plan's lines drawn into area, where there is room for them.
std::vector<NumberLabel> NumberLabels(const QRectF& area, const DiagramScene& scene, const DiagramRun& run = {});

}  // namespace carovana
