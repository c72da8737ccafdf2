// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/png_encoder.h"

#include <cstdint>
#include <random>

#include <QBuffer>
#include <QColorSpace>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <gtest/gtest.h>

namespace carovana {
namespace {

// Holds RgbPngBytes to the exact bytes that QImage::save writes as a PNG for the same image. Two
// generators, one of seeded noise and one of antialiased drawing, give most of the pictures. The
// first test compares both encodings over a table of sizes and contents; the second expects an
// empty optional for pictures with alpha, a text, a colour space or no pixels at all. The expected
// bytes are made while the test runs, so they follow the Qt it runs with.
QByteArray ToolkitPng(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "PNG"));
    return bytes;
}

QImage Noise(int width, int height, unsigned seed, int levels) {
    QImage image(width, height, QImage::Format_RGB32);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> level(0, levels - 1);
    // Spreads the levels from 0 to 255: four levels give a step of 85, so 0, 85, 170 and 255. One
    // level alone would divide by zero, hence the 0.
    const int step = levels > 1 ? 255 / (levels - 1) : 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(level(random) * step, level(random) * step, level(random) * step));
    return image;
}

// Lines, text and a gradient antialiased on black: rows on which every filter has its turn.
QImage Drawing(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, QColor(10, 200, 30));
    gradient.setColorAt(1, QColor(250, 20, 140));
    p.fillRect(QRectF(width * 0.6, 0, width * 0.4, height * 0.5), gradient);
    for (int k = 0; k < 12; ++k) {
        p.setPen(QPen(QColor::fromHsv(k * 30, 255, 255), 1.5 + k % 3, k % 2 ? Qt::DashLine : Qt::SolidLine));
        p.drawLine(QPointF(0.3 * k, height), QPointF(width * (k + 1) / 12.0, 0.7 * k));
    }
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, width, height), Qt::AlignCenter, "Diagramma 12 km/h");
    return image;
}

struct Picture {
    const char* name;
    QImage image;
};

TEST(RgbPng, WritesTheToolkitsBytesForEveryKindOfRow) {
    QImage wide = Drawing(1000, 600);
    QImage dense(320, 200, QImage::Format_RGB32);
    dense.fill(qRgb(17, 99, 201));
    QImage otherDensity = Drawing(90, 40);
    // The density differs across and down, so an encoder that swapped the two axes would not
    // match.
    otherDensity.setDotsPerMeterX(2835);
    otherDensity.setDotsPerMeterY(5000);
    // A row takes one filter byte and three bytes a pixel: 5461 pixels make 16384 bytes and 5462
    // make 16387, and the 8 by 10 picture makes 10 * 25 = 250.
    const Picture pictures[] = {
        {"the diagram's size, drawn", wide},
        {"noise in every level: no filter wins by much, several IDAT chunks", Noise(613, 211, 7, 256)},
        {"noise in four levels", Noise(97, 53, 11, 4)},
        {"one colour", dense},
        {"one pixel", Noise(1, 1, 3, 256)},
        {"one column", Noise(1, 300, 5, 256)},
        {"one row", Noise(777, 1, 9, 256)},
        {"data just under the size that keeps the widest window", Noise(5461, 1, 13, 256)},
        {"data just over it", Noise(5462, 1, 13, 256)},
        {"small enough for a window of 512 bytes", Noise(8, 10, 17, 256)},
        {"a width not a multiple of anything", Drawing(333, 77)},
        {"its own density", otherDensity},
    };
    for (const Picture& picture : pictures) {
        SCOPED_TRACE(picture.name);
        const std::optional<QByteArray> ours = RgbPngBytes(picture.image);
        // Stops the test here, since the next line reads through the optional.
        ASSERT_TRUE(ours.has_value());
        EXPECT_EQ(*ours, ToolkitPng(picture.image));
    }
}

TEST(RgbPng, LeavesToTheToolkitWhatItWouldWriteOtherwise) {
    QImage alpha(20, 10, QImage::Format_ARGB32);
    alpha.fill(qRgba(1, 2, 3, 4));
    QImage texted = Drawing(20, 10);
    texted.setText("Title", "Carovana");
    QImage coloured = Drawing(20, 10);
    coloured.setColorSpace(QColorSpace::SRgb);
    const Picture pictures[] = {
        {"alpha", alpha}, {"a text", texted}, {"a colour space", coloured}, {"null", QImage()}};
    for (const Picture& picture : pictures) {
        SCOPED_TRACE(picture.name);
        EXPECT_FALSE(RgbPngBytes(picture.image).has_value());
    }
}

}  // namespace
}  // namespace carovana
