// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/main/track_view.h"

#include <QAccessible>
#include <QPaintEvent>
#include <QPainter>

#include "diagram/qt_colour.h"

namespace carovana {

namespace {
// Columns past the drawing area lie under the border; column 1000 lies under the finish line.
constexpr bool Shown(int column) { return column < kAreaWidth && column != kFinishColumn; }
}  // namespace

TrackView::TrackView(const Track& track, QWidget* parent)
    : QWidget(parent), picture_(kAreaWidth, kAreaHeight, QImage::Format_RGB32) {
    // The picture covers every pixel of the area, so nothing needs erasing before a paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    resize(kAreaWidth, kAreaHeight);

    picture_.fill(ToQRgb(kBlack));
    for (int index = 1; index <= kTrackCells; ++index) drawCell(index, track.colour(index));
    // Traguardo is drawn over the cells of its column and never changes.
    const QRgb white = ToQRgb(kWhite);
    for (int y = kFinishTop; y <= kFinishBottom; ++y) reinterpret_cast<QRgb*>(picture_.scanLine(y))[kFinishColumn] = white;

    repaintTimer_.setSingleShot(true);
    repaintTimer_.setTimerType(Qt::PreciseTimer);
    repaintTimer_.setInterval(kRepaintDelayMs);
    connect(&repaintTimer_, &QTimer::timeout, this, &TrackView::requestRepaint);

    tellTimer_.setSingleShot(true);
    connect(&tellTimer_, &QTimer::timeout, this, &TrackView::tellNarrationChanged);
}

void TrackView::setNarration(std::function<QString()> compose, std::function<bool()> running) {
    compose_ = std::move(compose);
    running_ = std::move(running);
    narrationAge_.invalidate();
}

// Between runs the text is composed afresh each time it is asked for: it costs little then.
QString TrackView::narration() const {
    if (!compose_) return {};
    const bool running = running_ && running_();
    if (!running || !narrationAge_.isValid() || narrationAge_.elapsed() >= kNarrationMs) {
        narration_ = compose_();
        narrationAge_.start();
    }
    return narration_;
}

// A screen reader asks for the text again when told; the last change is always told, within a second.
void TrackView::narrationChanged() {
    if (!compose_ || !QAccessible::isActive()) return;
    if (!toldAge_.isValid() || toldAge_.elapsed() >= kNarrationMs) {
        tellNarrationChanged();
    } else if (!tellTimer_.isActive()) {
        tellTimer_.start(static_cast<int>(kNarrationMs - toldAge_.elapsed()));
    }
}

void TrackView::tellNarrationChanged() {
    toldAge_.start();
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

void TrackView::cellChanged(int index, Colour colour) {
    const int x = Track::ColumnOf(index);
    if (!Shown(x)) return;
    drawCell(index, colour);
    const int row = Track::RowOf(index);
    changed_[row] |= QRect(x, CellTop(row), 1, kCellHeight);
    if (!repaintTimer_.isActive()) repaintTimer_.start();
}

void TrackView::repaintNow() {
    repaintTimer_.stop();
    requestRepaint();
}

void TrackView::drawCell(int index, Colour colour) {
    const int x = Track::ColumnOf(index);
    if (!Shown(x)) return;
    const int top = CellTop(Track::RowOf(index));
    const QRgb rgb = ToQRgb(colour);
    // One look-up of the picture's memory per cell, which also detaches it from any copy handed
    // out; the cell's pixels then lie a line apart.
    uchar* pixel = picture_.scanLine(top) + static_cast<qsizetype>(x) * static_cast<qsizetype>(sizeof(QRgb));
    const qsizetype line = picture_.bytesPerLine();
    for (int k = 0; k < kCellHeight; ++k, pixel += line) *reinterpret_cast<QRgb*>(pixel) = rgb;
}

void TrackView::requestRepaint() {
    for (QRect& r : changed_) {
        if (r.isNull()) continue;
        update(r);
        r = QRect();
    }
    narrationChanged();
}

void TrackView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // At a device pixel ratio above 1 every cell pixel becomes a block of one colour, not a blur.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (const QRect& r : event->region()) painter.drawImage(r.topLeft(), picture_, r);
}

}  // namespace carovana
