// SPDX-License-Identifier: GPL-3.0-or-later
// What the floor programs share: a window of carovana's size with its sunken track frame in the
// same place, and a drawing area that shows a picture of the track and repaints only what it is
// told. The floors are bare Qt programs doing the least a piece of carovana's work needs, so that
// the measuring scripts can give each of its figures against them.
#pragma once

#include <QColor>
#include <QFrame>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QRect>
#include <QWidget>

#include "track/track_geometry.h"

namespace floors {

constexpr int kWindowWidth = 1224;
constexpr int kWindowHeight = 637;
constexpr int kSfondoLeft = 22;

// The track as carovana opens: black, every row's start marker (columns 0..9) white, and the
// white finish line.
inline QImage StartPicture() {
    using namespace carovana;
    QImage picture(kAreaWidth, kAreaHeight, QImage::Format_RGB32);
    picture.fill(Qt::black);
    for (int row = 1; row <= kTrackRows; ++row) {
        for (int y = CellTop(row); y <= CellBottom(row); ++y) {
            auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < kMarkerWidth; ++x) line[x] = qRgb(255, 255, 255);
        }
    }
    for (int y = kFinishTop; y <= kFinishBottom; ++y) {
        reinterpret_cast<QRgb*>(picture.scanLine(y))[kFinishColumn] = qRgb(255, 255, 255);
    }
    return picture;
}

// The drawing area: copies the changed rectangles of its picture to the screen, nothing else.
class TrackArea : public QWidget {
public:
    explicit TrackArea(QWidget* parent) : QWidget(parent), picture_(StartPicture()) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
    }
    QImage& picture() { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        for (const QRect& r : event->region()) painter.drawImage(r.topLeft(), picture_, r);
    }

private:
    QImage picture_;
};

// Makes `window` carovana's size, at the screen's top-left corner, with the track frame at its
// place and the drawing area inside its 2-pixel border; returns the drawing area.
inline TrackArea* LayOutTrackWindow(QWidget& window, const char* title) {
    using namespace carovana;
    window.setWindowTitle(QString::fromUtf8(title));
    window.setFixedSize(kWindowWidth, kWindowHeight);
    window.move(0, 0);
    auto* sfondo = new QFrame(&window);
    sfondo->setGeometry(kSfondoLeft, 0, kSfondoWidth, kSfondoHeight);
    sfondo->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    sfondo->setLineWidth(2);
    auto* area = new TrackArea(sfondo);
    area->setGeometry(sfondo->contentsRect().left(), sfondo->contentsRect().top(), kAreaWidth, kAreaHeight);
    return area;
}

}  // namespace floors
