// SPDX-License-Identifier: GPL-3.0-or-later
// A line that runs across, stroked in strips, against the same line stroked as one polyline: the
// same pixels on a whole picture, and within a few levels inside a clip, nothing outside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include "diagram/stroke_across.h"

namespace carovana::testing {
namespace {

constexpr int kWidth = 400, kHeight = 300;

// A zigzag as the motorbike's: up and down the whole height, a few pixels across each way.
QPolygonF Zigzag(double step, int legs) {
    QPolygonF line;
    for (int k = 0; k <= legs; ++k) line << QPointF(10.3 + k * step, k % 2 == 0 ? 280.6 : 12.2);
    return line;
}

struct LineCase {
    const char* what;
    QPolygonF line;
    QPen pen;
    QPoint moved;  // the painter moved by whole pixels, as a widget's within its window
};

QPen Pen(QColor colour, double width, Qt::PenStyle style = Qt::SolidLine) {
    return QPen(colour, width, style, Qt::FlatCap, Qt::RoundJoin);
}

std::vector<LineCase> Cases() {
    const QColor faded(255, 0, 255, 150);
    return {
        {"a zigzag of 40 legs, thin", Zigzag(9.1, 40), Pen(Qt::magenta, 1.5), {}},
        {"a zigzag of 40 legs, thick and faded", Zigzag(9.1, 40), Pen(faded, 6), {}},
        {"a zigzag dashed, as the plan's", Zigzag(9.1, 40), Pen(faded, 1.5, Qt::DashLine), {}},
        {"a zigzag with its turns on the strips' edges", Zigzag(32, 11), Pen(Qt::cyan, 4), {}},
        {"a zigzag of legs narrower than a pixel", Zigzag(0.4, 300), Pen(Qt::yellow, 2), {}},
        {"a walk, a ride and a walk", QPolygonF({{12, 290}, {150.5, 250.25}, {171.7, 40.4}, {390, 20}}), Pen(Qt::green, 1.5), {}},
        {"a leg of no length", QPolygonF({{12, 290}, {150.5, 250.25}, {150.5, 250.25}, {171.7, 40.4}, {390, 20}}),
         Pen(Qt::red, 3.5), {}},
        {"an upright piece", QPolygonF({{50, 290}, {120, 200}, {120, 30}, {300, 10}}), Pen(Qt::white, 3), {}},
        {"a dashed walk", QPolygonF({{12, 290}, {150.5, 250.25}, {171.7, 40.4}, {390, 20}}),
         Pen(faded, 1.5, Qt::DashLine), {}},
        {"a painter moved by whole pixels", Zigzag(9.1, 30), Pen(Qt::magenta, 4), {17, -5}},
    };
}

QImage Drawn(const LineCase& c, const std::function<void(QPainter&)>& draw, const QRect& clip = {}) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(QColor(20, 40, 60));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.translate(c.moved);
    if (!clip.isNull()) p.setClipRect(clip);
    p.setPen(c.pen);
    draw(p);
    return image;
}

int LargestChannelDifference(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

TEST(StrokeAcross, AWholeLineComesOutAsOnePolylineToThePixel) {
    for (const LineCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        const QImage whole = Drawn(c, [&](QPainter& p) { p.drawPolyline(c.line); });
        const QImage strips = Drawn(c, [&](QPainter& p) { StrokeAcross(p, c.line); });
        ASSERT_NE(whole, Drawn(c, [](QPainter&) {})) << "the case draws nothing";
        int differing = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) differing += whole.pixel(x, y) != strips.pixel(x, y);
        }
        EXPECT_EQ(differing, 0);
    }
}

// A view redraws a strip of its picture: inside it the line is the whole line's to a few levels
// at its rim; outside it nothing is touched.
TEST(StrokeAcross, InAClipTheLineIsTheWholeLinesAndNothingOutsideChanges) {
    const QRect clips[] = {{100, 0, 40, kHeight}, {37, 0, 3, kHeight}, {180, 60, 90, 100}};
    for (const LineCase& c : Cases()) {
        for (const QRect& clip : clips) {
            SCOPED_TRACE(std::string(c.what) + ", clip at " + std::to_string(clip.x()) + " " + std::to_string(clip.width()));
            const QImage empty = Drawn(c, [](QPainter&) {});
            const QImage whole = Drawn(c, [&](QPainter& p) { p.drawPolyline(c.line); });
            const QImage strip = Drawn(c, [&](QPainter& p) { StrokeAcross(p, c.line); }, clip);
            const QRect inside = clip.translated(c.moved);
            int largest = 0, outside = 0;
            for (int y = 0; y < kHeight; ++y) {
                for (int x = 0; x < kWidth; ++x) {
                    if (inside.contains(x, y)) {
                        largest = std::max(largest, LargestChannelDifference(whole.pixel(x, y), strip.pixel(x, y)));
                    } else {
                        outside += strip.pixel(x, y) != empty.pixel(x, y);
                    }
                }
            }
            EXPECT_LE(largest, 8);
            EXPECT_EQ(outside, 0);
        }
    }
}

}  // namespace
}  // namespace carovana::testing
