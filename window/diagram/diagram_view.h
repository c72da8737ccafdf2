// SPDX-License-Identifier: GPL-3.0-or-later
// DiagramView: the plot of the diagram's window; draws its scene at whatever size and pixel
// ratio it is given, keeping what does not change between two paints.
#pragma once

#include <functional>
#include <span>

#include <QImage>
#include <QWidget>

#include "diagram/space_time_diagram.h"

class QMouseEvent;

namespace carovana {

class DiagramView : public QWidget {
public:
    explicit DiagramView(const DiagramScene& scene, QWidget* parent = nullptr);

    // The ground (axes, plan, caption) has changed and must be drawn again.
    void groundChanged() { ground_ = QImage(); }
    // The whole trip is known (events, to its end at endHours): its lines are drawn once and cut
    // at the cursor for every moment moved to; forgotten when another trip begins.
    void keepWholeTrip(std::span<const RunEvent> events, double endHours);
    void forgetWholeTrip();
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
    const DiagramScene& scene_;
    // The ground as last drawn, at the size, pixel ratio and time span it was drawn for: the
    // dashed plan is slow to stroke and does not change while a run goes on.
    QImage ground_;
    double groundHours_ = 0;
    bool groundWithRun_ = false;
    // The whole trip's lines over a transparent background, at the ground's size and time span.
    std::span<const RunEvent> wholeEvents_;
    double wholeHours_ = 0;
    bool whole_ = false;
    QImage lines_;
    double linesHours_ = 0;
    double lastPaint_ = 0;
    std::function<void(double)> picked_;
};

}  // namespace carovana
