// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/picture_file.h"

#include <QBuffer>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "picture/png_encoder.h"

namespace carovana {

// Runs one drawing callback against different paint devices, so the picture is laid out the same
// way for each output. PictureFile sends PNG through PictureImage's raster, while SVG and PDF are
// painted straight into a buffer over the returned byte array.
QImage PictureImage(QSize size, const DrawPicture& draw) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    draw(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

QByteArray PictureFile(PictureFormat format, QSize size, const char* title, const DrawPicture& draw) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QRectF area(QPointF(0, 0), QSizeF(size));
    switch (format) {
        case PictureFormat::Png: {
            const QImage image = PictureImage(size, draw);
            if (std::optional<QByteArray> png = RgbPngBytes(image)) return *png;
            // Reached with the buffer still empty, since RgbPngBytes builds an array of its own
            // and gives nothing for images it declines, such as a null one.
            if (!image.save(&buffer, "PNG")) return {};
            break;
        }
        case PictureFormat::Svg: {
            QSvgGenerator svg;
            svg.setOutputDevice(&buffer);
            svg.setSize(size);
            svg.setViewBox(area);
            svg.setTitle(QString::fromUtf8(title));
            // Declared after the generator, so it is destroyed first and ends the painting before
            // bytes is returned.
            QPainter painter(&svg);
            draw(painter, area);
            break;
        }
        case PictureFormat::Pdf: {
            // One page of the picture's size in points, with no margins: 1 pixel is 1 point.
            QPdfWriter pdf(&buffer);
            pdf.setTitle(QString::fromUtf8(title));
            // A point is 1/72 inch, so a picture 720 pixels wide gives a page 10 inches wide.
            pdf.setResolution(72);
            pdf.setPageSize(QPageSize(QSizeF(size), QPageSize::Point));
            pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
            // Painting opens the first page, so its size and margins must be set by now.
            QPainter painter(&pdf);
            draw(painter, area);
            break;
        }
    }
    return bytes;
}

}  // namespace carovana
