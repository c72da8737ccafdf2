// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/diagram/diagram_view.h"

#include <cmath>

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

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
    const bool growing = going_ && !whole_ && scene_.hasRun;
    const QSize pixels = size() * dpr;
    // While a run goes on, an axis stretched by a hair (a run ending a little after its plan) keeps
    // its ground; the whole picture is drawn again to the hair once the run stops.
    const bool sameHours = groundHours_ == hours || (growing && std::abs(groundHours_ - hours) <= 1e-6 * hours);
    if (ground_.isNull() || ground_.size() != pixels || ground_.devicePixelRatio() != dpr || !sameHours ||
        groundWithRun_ != scene_.hasRun) {
        if (scene_.hasRun && runGround_.size() == pixels && runGround_.devicePixelRatio() == dpr &&
            runGroundHours_ == hours) {
            ground_ = runGround_;
        } else {
            ground_ = QImage(pixels, QImage::Format_RGB32);
            ground_.setDevicePixelRatio(dpr);
            QPainter painter(&ground_);
            DrawDiagramGround(painter, area, scene_, run);
        }
        runGround_ = QImage();
        groundHours_ = hours;
        groundWithRun_ = scene_.hasRun;
        ++groundDrawn_;
    }
    QPainter painter(this);
    if (growing) {
        const double width = drawGrowing(painter, area, run, layout);
        lastPaint_ = static_cast<double>(clock.nsecsElapsed()) * 1e-9;
        secondsPerPixel_ = lastPaint_ / std::max(1.0, width);
        return;
    }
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
    // The plan's ground shown, the ground a run over it will need is drawn next, while the view
    // waits for "Via".
    if (scene_.hasPlan && !scene_.hasRun && runGround_.isNull()) QTimer::singleShot(0, this, [this] { drawRunGround(); });
}

void DiagramView::drawRunGround() {
    if (!scene_.hasPlan || scene_.hasRun || !runGround_.isNull() || !isVisible()) return;
    DiagramScene withRun = scene_;
    withRun.hasRun = true;
    const QRectF area(rect());
    const double dpr = devicePixelRatioF();
    runGround_ = QImage(size() * dpr, QImage::Format_RGB32);
    runGround_.setDevicePixelRatio(dpr);
    QPainter painter(&runGround_);
    DrawDiagramGround(painter, area, withRun, {});
    runGroundHours_ = LayoutOf(area, withRun, {}).hours;
}

double DiagramView::nextPaintSeconds() const {
    if (!going_) return lastPaint_;
    const DiagramRun now = run();
    const DiagramLayout layout = LayoutOf(QRectF(rect()), scene_, now);
    // A run's first frame draws its lines from the start; until a frame has been drawn, at the
    // cost of the heaviest trip's on this machine, a twentieth of a millisecond a pixel.
    constexpr double kGuessSecondsPerPixel = 5e-5;
    const double from = frame_.isNull() ? layout.plot.left() : frameX_;
    const double perPixel = secondsPerPixel_ > 0 ? secondsPerPixel_ : kGuessSecondsPerPixel;
    return perPixel * std::max(0.0, layout.at({now.hours, 0}).x() - from + 2 * growingReach());
}

double DiagramView::growingReach() const { return 12 * LayoutOf(QRectF(rect()), scene_, {}).unit + 4; }

double DiagramView::drawGrowing(QPainter& painter, const QRectF& area, const DiagramRun& run, const DiagramLayout& layout) {
    const double x = layout.at({run.hours, 0}).x();
    double width = x - layout.plot.left() + 2 * growingReach();
    const DiagramRun lines{run.events, run.hours, run.spanHours};
    if (frame_.size() != ground_.size() || frame_.devicePixelRatio() != ground_.devicePixelRatio() ||
        frameGround_ != groundDrawn_ || x < frameX_) {
        frame_ = ground_.copy();
        QPainter framePainter(&frame_);
        DrawDiagramRunLines(framePainter, area, scene_, lines);
        DrawDiagramRunMarks(framePainter, area, scene_, {run.events, run.hours, run.spanHours}, false);
        frameGround_ = groundDrawn_;
    } else {
        // What the run has added lies between the two frames' times, within a thick line's and a
        // mark's reach of them.
        const double reach = growingReach();
        const int left = static_cast<int>(std::floor(frameX_ - reach));
        const int right = static_cast<int>(std::ceil(x + reach));
        width = right - left;
        QPainter framePainter(&frame_);
        framePainter.setClipRect(QRect(left, 0, right - left, height()));
        framePainter.setCompositionMode(QPainter::CompositionMode_Source);
        framePainter.drawImage(0, 0, ground_);
        framePainter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        DrawDiagramRunLines(framePainter, area, scene_, lines);
        DrawDiagramRunMarks(framePainter, area, scene_, lines, false);
    }
    frameX_ = x;
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, frame_);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    DrawDiagramCursor(painter, area, scene_, run);
    return width;
}

void DiagramView::runGoesOn(bool going) {
    if (going == going_) return;
    going_ = going;
    frame_ = QImage();
    // The last frame of a run, drawn in strips, is drawn whole once the run has stopped: after
    // what the run has already asked the screen for, the track's last picture among it.
    if (!going) QTimer::singleShot(0, this, [this] { update(); });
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
