// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/diagram/diagram_view.h"

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>

namespace carovana {

DiagramView::DiagramView(const DiagramScene& scene, QWidget* parent) : QWidget(parent), scene_(scene) {
    setObjectName("Diagramma");
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(400, 240);
}

void DiagramView::paintEvent(QPaintEvent*) {
    QElapsedTimer clock;
    clock.start();
    const QRectF area(rect());
    const double dpr = devicePixelRatioF();
    const double hours = LayoutOf(area, scene_).hours;
    if (ground_.isNull() || ground_.size() != (size() * dpr) || ground_.devicePixelRatio() != dpr ||
        groundHours_ != hours || groundWithRun_ != scene_.hasRun) {
        ground_ = QImage(size() * dpr, QImage::Format_RGB32);
        ground_.setDevicePixelRatio(dpr);
        QPainter painter(&ground_);
        DrawDiagramGround(painter, area, scene_);
        groundHours_ = hours;
        groundWithRun_ = scene_.hasRun;
    }
    QPainter painter(this);
    // The ground is opaque: copied, not blended.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, ground_);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (!whole_ || !scene_.hasRun) {
        DrawDiagramRun(painter, area, scene_);
    } else {
        if (lines_.size() != ground_.size() || lines_.devicePixelRatio() != dpr || linesHours_ != hours) {
            lines_ = QImage(size() * dpr, QImage::Format_ARGB32_Premultiplied);
            lines_.setDevicePixelRatio(dpr);
            lines_.fill(Qt::transparent);
            DiagramScene whole = scene_;
            whole.events = wholeEvents_;
            whole.runHours = wholeHours_;
            QPainter linePainter(&lines_);
            DrawDiagramRunLines(linePainter, area, whole);
            linesHours_ = hours;
        }
        const double cut = LayoutOf(area, scene_).at({scene_.runHours, 0}).x();
        painter.save();
        painter.setClipRect(QRectF(0, 0, cut, height()));
        painter.drawImage(0, 0, lines_);
        painter.restore();
        DrawDiagramRunMarks(painter, area, scene_);
    }
    lastPaint_ = static_cast<double>(clock.nsecsElapsed()) * 1e-9;
}

double DiagramView::hoursAt(double x) const {
    const DiagramLayout layout = LayoutOf(QRectF(rect()), scene_);
    return (x - layout.plot.left()) / layout.plot.width() * layout.hours;
}

void DiagramView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && picked_) picked_(hoursAt(event->position().x()));
}

void DiagramView::mouseMoveEvent(QMouseEvent* event) {
    if ((event->buttons() & Qt::LeftButton) && picked_) picked_(hoursAt(event->position().x()));
}

void DiagramView::keepWholeTrip(std::span<const RunEvent> events, double endHours) {
    if (whole_) return;  // the same trip until it is forgotten
    wholeEvents_ = events;
    wholeHours_ = endHours;
    whole_ = true;
    lines_ = QImage();
}

void DiagramView::forgetWholeTrip() {
    whole_ = false;
    wholeEvents_ = {};
    lines_ = QImage();
}

}  // namespace carovana
