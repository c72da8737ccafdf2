// SPDX-License-Identifier: GPL-3.0-or-later
// DiagramView: the plot of the diagram's window; draws its scene, and the run over it as the
// controller's moment has it at each paint, at whatever size and pixel ratio it is given, keeping
// what does not change between two paints.
#pragma once

#include <functional>

#include <QImage>
#include <QWidget>

#include "diagram/space_time_diagram.h"
#include "window/trip/shown_moment.h"

class QMouseEvent;

namespace carovana {

class DiagramView : public QWidget {
public:
    // The scene is the window's; the moment is read, never kept, whenever the view draws.
    DiagramView(const DiagramScene& scene, std::function<ShownMoment()> moment, QWidget* parent = nullptr);

    // The ground (axes, plan, caption) has changed and must be drawn again.
    void groundChanged() { ground_ = QImage(); }
    // The trip has been moved: from now on the time axis spans it to its end, and its whole lines
    // (the moment's log, to its end) are drawn once and cut at the moment shown; forgotten when
    // another trip begins.
    void keepWholeTrip();
    void forgetWholeTrip();
    // The run as the view draws it now, from the moment, and the layout it draws it in.
    DiagramRun run() const;
    DiagramLayout layout() const;
    // How long the last paint took, in seconds.
    double lastPaintSeconds() const { return lastPaint_; }
    // Told the time under the pointer while the left button is held over the plot: the cursor
    // dragged along the time axis. The plot's time at x, from 0 on its left edge.
    void onTimePicked(std::function<void(double)> picked) { picked_ = std::move(picked); }
    double hoursAt(double x) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    DiagramRun runAt(const ShownMoment& moment) const;

    const DiagramScene& scene_;
    std::function<ShownMoment()> moment_;
    // The ground as last drawn, at the size, pixel ratio and time span it was drawn for: the
    // dashed plan is slow to stroke and does not change while a run goes on.
    QImage ground_;
    double groundHours_ = 0;
    bool groundWithRun_ = false;
    // The whole trip's lines over a transparent background, at the ground's size and time span.
    bool whole_ = false;
    QImage lines_;
    double linesHours_ = 0;
    double lastPaint_ = 0;
    std::function<void(double)> picked_;
};

}  // namespace carovana
