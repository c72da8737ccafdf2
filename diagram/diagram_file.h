// SPDX-License-Identifier: GPL-3.0-or-later
// DiagramFile: the diagram as the bytes of an SVG, PNG or PDF file of a given size.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

#include "diagram/space_time_diagram.h"
#include "files/picture_format.h"

namespace carovana {

// The size the runner writes, and the diagram window opens at.
constexpr int kDiagramWidth = 1000;
constexpr int kDiagramHeight = 600;

// The scene and the run over it. Empty when the toolkit could not encode the picture.
QByteArray DiagramFile(const DiagramScene& scene, const DiagramRun& run, PictureFormat format,
                       QSize size = QSize(kDiagramWidth, kDiagramHeight));

// The picture as a PNG would hold it, for the tests.
QImage DiagramImage(const DiagramScene& scene, const DiagramRun& run, QSize size);

}  // namespace carovana
