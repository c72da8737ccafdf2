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
    void groundChanged() {
        ground_ = QImage();
        runGround_ = QImage();
    }
    // The trip has been moved: from now on the time axis spans it to its end, and its whole lines
    // (the moment's log, to its end) are drawn once and cut at the moment shown; forgotten when
    // another trip begins.
    void keepWholeTrip();
    void forgetWholeTrip();
    // While a run goes on, each frame redraws only the strip of the plot the run has moved through
    // since the frame before; once it stops, the whole picture is drawn again as the runner draws it.
    void runGoesOn(bool going);
    // The run as the view draws it now, from the moment, and the layout it draws it in.
    DiagramRun run() const;
    DiagramLayout layout() const;
    // How long the last paint took, in seconds, and how long the next would take now: while a run
    // goes on, the strip since the last frame at the last frame's cost per pixel of strip.
    double lastPaintSeconds() const { return lastPaint_; }
    double nextPaintSeconds() const;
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
    // The growing run's frame: the ground and the run's lines and marks, the strip since the last
    // frame drawn again; the cursor goes over it at each paint.
    // Returns the width of the strip drawn.
    double drawGrowing(QPainter& painter, const QRectF& area, const DiagramRun& run, const DiagramLayout& layout);
    // How far a thick line or a mark reaches from the time it is drawn at.
    double growingReach() const;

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
    // The ground a run over the plan will have, drawn ahead at the same size and time span.
    void drawRunGround();
    QImage runGround_;
    double runGroundHours_ = 0;
    bool going_ = false;
    QImage frame_;
    int groundDrawn_ = 0;     // counts the ground's drawings, so that a frame over an older one is drawn afresh
    int frameGround_ = -1;
    double frameX_ = 0;       // the x its run was drawn up to
    // What a frame of a growing run costs a pixel of its strip, as the last one measured it.
    double secondsPerPixel_ = 0;
    double lastPaint_ = 0;
    std::function<void(double)> picked_;
};

}  // namespace carovana
