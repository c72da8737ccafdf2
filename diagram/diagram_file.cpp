// SPDX-License-Identifier: GPL-3.0-or-later
#include "diagram/diagram_file.h"

#include "picture/picture_file.h"

namespace carovana {

namespace {
// Turns a diagram into an image or into the bytes of a picture file. Both pass DrawDiagram as a
// callback to the picture helpers, so they share one drawing routine; kTitle goes only to the
// file.
const char* const kTitle = "Carovana - Diagramma spazio-tempo";
}  // namespace

QImage DiagramImage(const DiagramScene& scene, const DiagramRun& run, QSize size) {
    return PictureImage(size, [&](QPainter& p, const QRectF& area) { DrawDiagram(p, area, scene, run); });
}

QByteArray DiagramFile(const DiagramScene& scene, const DiagramRun& run, PictureFormat format, QSize size) {
    return PictureFile(format, size, kTitle, [&](QPainter& p, const QRectF& area) { DrawDiagram(p, area, scene, run); });
}

}  // namespace carovana
