// SPDX-License-Identifier: GPL-3.0-or-later
#include "diagram/diagram_file.h"

#include "picture/picture_file.h"

namespace carovana {

namespace {
const char* const kTitle = "Carovana - Diagramma spazio-tempo";
}  // namespace

QImage DiagramImage(const DiagramScene& scene, QSize size) {
    return PictureImage(size, [&](QPainter& p, const QRectF& area) { DrawDiagram(p, area, scene); });
}

QByteArray DiagramFile(const DiagramScene& scene, PictureFormat format, QSize size) {
    return PictureFile(format, size, kTitle, [&](QPainter& p, const QRectF& area) { DrawDiagram(p, area, scene); });
}

}  // namespace carovana
