// SPDX-License-Identifier: GPL-3.0-or-later
#include "diagram/diagram_file.h"

#include <QBuffer>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

namespace carovana {

namespace {
const char* const kTitle = "Carovana - Diagramma spazio-tempo";
}  // namespace

QImage DiagramImage(const DiagramScene& scene, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    DrawDiagram(painter, QRectF(QPointF(0, 0), QSizeF(size)), scene);
    return image;
}

QByteArray DiagramFile(const DiagramScene& scene, PictureFormat format, QSize size) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QRectF area(QPointF(0, 0), QSizeF(size));
    switch (format) {
        case PictureFormat::Png:
            if (!DiagramImage(scene, size).save(&buffer, "PNG")) return {};
            break;
        case PictureFormat::Svg: {
            QSvgGenerator svg;
            svg.setOutputDevice(&buffer);
            svg.setSize(size);
            svg.setViewBox(area);
            svg.setTitle(QString::fromUtf8(kTitle));
            QPainter painter(&svg);
            DrawDiagram(painter, area, scene);
            break;
        }
        case PictureFormat::Pdf: {
            // One page of the picture's size in points, with no margins: 1 pixel is 1 point.
            QPdfWriter pdf(&buffer);
            pdf.setTitle(QString::fromUtf8(kTitle));
            pdf.setResolution(72);
            pdf.setPageSize(QPageSize(QSizeF(size), QPageSize::Point));
            pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
            QPainter painter(&pdf);
            DrawDiagram(painter, area, scene);
            break;
        }
    }
    return bytes;
}

}  // namespace carovana
