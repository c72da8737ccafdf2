// SPDX-License-Identifier: GPL-3.0-or-later
// SweepChart: a sweep's series drawn with QPainter, time up and the varied setting
// across, the legend over it and the caption under it, for the window and for its SVG, PNG and
// PDF files alike.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSize>

#include "chart/sweep_series.h"
#include "files/picture_format.h"

namespace carovana {

constexpr int kChartWidth = 900;
constexpr int kChartHeight = 520;

// Where the legend, the plot and the caption lie in area, and the ranges the axes show.
struct ChartLayout {
    QRectF legend;
    QRectF plot;
    QRectF caption;
    double unit = 1;  // the scale of lines and texts, from a design of kChartWidth x kChartHeight
    double xLow = 0;
    double xHigh = 1;
    double hoursHigh = 1;
};

ChartLayout ChartLayoutOf(const QRectF& area, const SweepSeries& series);

void DrawSweepChart(QPainter& painter, const QRectF& area, const SweepSeries& series);

QImage SweepChartImage(const SweepSeries& series, QSize size);

// Empty when the toolkit could not encode the picture.
QByteArray SweepChartFile(const SweepSeries& series, PictureFormat format,
                               QSize size = QSize(kChartWidth, kChartHeight));

}  // namespace carovana
