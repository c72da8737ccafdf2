// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/main/track_view.h"

#include <QAccessible>

#include <algorithm>
#include <cmath>
#include <QPaintEvent>
#include <QPainter>

#include "picture/qt_colour.h"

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

    drawWhole(track);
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
    changed_[row] |= device_.isNull() ? QRect(x, CellTop(row), 1, kCellHeight) : logicalOf(deviceCell(row, x));
    if (!ticked_ && !repaintTimer_.isActive()) repaintTimer_.start();
}

void TrackView::repaintNow() {
    repaintTimer_.stop();
    requestRepaint();
}

// Row by row, each row's line of colours made once and copied to its cell lines: the same
// pixels as drawing every cell, at a twentieth of the cost, which the start-up feels.
void TrackView::drawWhole(const Track& track) {
    picture_.fill(ToQRgb(kBlack));
    std::array<QRgb, kAreaWidth> line{};
    for (int row = 1; row <= kTrackRows; ++row) {
        for (int x = 0; x < kAreaWidth; ++x) {
            line[static_cast<std::size_t>(x)] = Shown(x) ? ToQRgb(track.colour(Track::SegmentIndex(row, x))) : ToQRgb(kBlack);
        }
        for (int y = CellTop(row); y <= CellBottom(row); ++y) {
            std::copy(line.begin(), line.end(), reinterpret_cast<QRgb*>(picture_.scanLine(y)));
        }
    }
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
    if (!device_.isNull()) {
        const QRect block = deviceCell(Track::RowOf(index), x);
        for (int y = block.top(); y <= block.bottom(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(device_.scanLine(y));
            for (int dx = block.left(); dx <= block.right(); ++dx) line[dx] = rgb;
        }
    }
}

int TrackView::DeviceRowTop(int row, double ratio) {
    const int first = static_cast<int>(std::lround(CellTop(1) * ratio));
    const int pitch = static_cast<int>(std::floor(kRowPitch * ratio + 1e-9));
    return first + pitch * (row - 1);
}

int TrackView::DeviceRowHeight(double ratio) { return static_cast<int>(std::floor(kCellHeight * ratio + 1e-9)); }

int TrackView::RowTop(int row, double ratio) {
    if (std::abs(ratio - std::round(ratio)) <= 1e-6) return CellTop(row);
    return static_cast<int>(std::lround(DeviceRowTop(row, ratio) / ratio));
}

// The widget's own pixels that cover a block of the screen's.
QRect TrackView::logicalOf(const QRect& screen) const {
    const qreal r = deviceRatio_;
    return QRect(QPoint(static_cast<int>(std::floor(screen.left() / r)), static_cast<int>(std::floor(screen.top() / r))),
                 QPoint(static_cast<int>(std::ceil((screen.right() + 1) / r)) - 1,
                        static_cast<int>(std::ceil((screen.bottom() + 1) / r)) - 1));
}

bool TrackView::fractional() const {
    const qreal ratio = devicePixelRatioF();
    return std::abs(ratio - std::round(ratio)) > 1e-6;
}

// Columns start at the nearest screen pixel, so each is one or two pixels wide; rows keep a whole
// pitch, so that none looks thicker or further apart than its neighbours.
QRect TrackView::deviceCell(int row, int column) const {
    const qreal r = deviceRatio_;
    const int left = static_cast<int>(std::lround(column * r));
    const int right = static_cast<int>(std::lround((column + 1) * r)) - 1;
    const int top = DeviceRowTop(row, r);
    return QRect(QPoint(left, top), QPoint(std::max(left, right), top + DeviceRowHeight(r) - 1));
}

void TrackView::makeDevicePicture(qreal ratio) {
    deviceRatio_ = ratio;
    device_ = QImage(static_cast<int>(std::lround(kAreaWidth * ratio)), static_cast<int>(std::lround(kAreaHeight * ratio)),
                     QImage::Format_RGB32);
    device_.fill(ToQRgb(kBlack));
    for (int row = 1; row <= kTrackRows; ++row) {
        for (int x = 0; x < kAreaWidth; ++x) {
            const QRgb rgb = picture_.pixel(x, CellTop(row));
            const QRect block = deviceCell(row, x) & device_.rect();
            for (int y = block.top(); y <= block.bottom(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(device_.scanLine(y));
                for (int dx = block.left(); dx <= block.right(); ++dx) line[dx] = rgb;
            }
        }
    }
    const QRect finish = deviceCell(1, kFinishColumn);
    for (int y = 0; y < device_.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(device_.scanLine(y));
        for (int dx = finish.left(); dx <= finish.right(); ++dx) line[dx] = ToQRgb(kWhite);
    }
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
    if (!fractional()) {
        device_ = QImage();
        for (const QRect& r : event->region()) painter.drawImage(r.topLeft(), picture_, r);
        return;
    }
    const qreal ratio = devicePixelRatioF();
    if (device_.isNull() || ratio != deviceRatio_) makeDevicePicture(ratio);
    // Each rectangle widened to whole screen pixels and copied one to one.
    for (const QRect& r : event->region()) {
        const QRect screen = QRect(QPoint(static_cast<int>(std::floor(r.left() * ratio)), static_cast<int>(std::floor(r.top() * ratio))),
                                   QPoint(static_cast<int>(std::ceil((r.right() + 1) * ratio)) - 1,
                                          static_cast<int>(std::ceil((r.bottom() + 1) * ratio)) - 1)) &
                             device_.rect();
        painter.drawImage(QRectF(screen.x() / ratio, screen.y() / ratio, screen.width() / ratio, screen.height() / ratio),
                          device_, screen);
    }
}

}  // namespace carovana
