// SPDX-License-Identifier: GPL-3.0-or-later
// A picture drawn by a function, as an image or as the bytes of an SVG, PNG or PDF file: the one
// encoder for the diagram and the sweeps' chart.
#pragma once

#include <functional>

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSize>

#include "files/picture_format.h"

namespace carovana {

using DrawPicture = std::function<void(QPainter&, const QRectF&)>;

// On black, as the window shows it.
QImage PictureImage(QSize size, const DrawPicture& draw);

// Empty when the toolkit could not encode the picture. The title is the SVG's and the PDF's.
QByteArray PictureFile(PictureFormat format, QSize size, const char* title, const DrawPicture& draw);

}  // namespace carovana
