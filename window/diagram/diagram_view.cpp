// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/diagram/diagram_view.h"

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>

namespace carovana {

DiagramView::DiagramView(const DiagramScene& scene, std::function<ShownMoment()> moment, QWidget* parent)
    : QWidget(parent), scene_(scene), moment_(std::move(moment)) {
    setObjectName("Diagramma");
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(400, 240);
}

void DiagramView::paintEvent(QPaintEvent*) {
    QElapsedTimer clock;
    clock.start();
    const QRectF area(rect());
    const double dpr = devicePixelRatioF();
    const ShownMoment moment = moment_();
    const DiagramRun run = runAt(moment);
    const DiagramLayout layout = LayoutOf(area, scene_, run);
    const double hours = layout.hours;
    if (ground_.isNull() || ground_.size() != (size() * dpr) || ground_.devicePixelRatio() != dpr ||
        groundHours_ != hours || groundWithRun_ != scene_.hasRun) {
        ground_ = QImage(size() * dpr, QImage::Format_RGB32);
        ground_.setDevicePixelRatio(dpr);
        QPainter painter(&ground_);
        DrawDiagramGround(painter, area, scene_, run);
        groundHours_ = hours;
        groundWithRun_ = scene_.hasRun;
    }
    QPainter painter(this);
    // The ground is opaque: copied, not blended.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, ground_);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (!whole_ || !scene_.hasRun) {
        DrawDiagramRun(painter, area, scene_, run);
    } else {
        if (lines_.size() != ground_.size() || lines_.devicePixelRatio() != dpr || linesHours_ != hours) {
            lines_ = QImage(size() * dpr, QImage::Format_ARGB32_Premultiplied);
            lines_.setDevicePixelRatio(dpr);
            lines_.fill(Qt::transparent);
            QPainter linePainter(&lines_);
            DrawDiagramRunLines(linePainter, area, scene_, DiagramRun{moment.log, moment.endHours, run.spanHours});
            linesHours_ = hours;
        }
        const double cut = layout.at({run.hours, 0}).x();
        painter.save();
        painter.setClipRect(QRectF(0, 0, cut, height()));
        painter.drawImage(0, 0, lines_);
        painter.restore();
        DrawDiagramRunMarks(painter, area, scene_, run);
    }
    lastPaint_ = static_cast<double>(clock.nsecsElapsed()) * 1e-9;
}

DiagramRun DiagramView::runAt(const ShownMoment& moment) const {
    return {moment.events, moment.hours, whole_ ? moment.endHours : 0};
}

DiagramRun DiagramView::run() const { return runAt(moment_()); }

DiagramLayout DiagramView::layout() const { return LayoutOf(QRectF(rect()), scene_, run()); }

double DiagramView::hoursAt(double x) const {
    const DiagramLayout layout = this->layout();
    return (x - layout.plot.left()) / layout.plot.width() * layout.hours;
}

void DiagramView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && picked_) picked_(hoursAt(event->position().x()));
}

void DiagramView::mouseMoveEvent(QMouseEvent* event) {
    if ((event->buttons() & Qt::LeftButton) && picked_) picked_(hoursAt(event->position().x()));
}

void DiagramView::keepWholeTrip() {
    if (whole_) return;  // the same trip until it is forgotten
    whole_ = true;
    lines_ = QImage();
}

void DiagramView::forgetWholeTrip() {
    whole_ = false;
    lines_ = QImage();
}

}  // namespace carovana
