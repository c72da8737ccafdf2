// SPDX-License-Identifier: GPL-3.0-or-later
// ExperimentChart: an experiment's series drawn with QPainter, hours up and the varied setting
// across, for the window and for its SVG, PNG and PDF files alike.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSize>

#include "chart/experiment_series.h"
#include "files/picture_format.h"

namespace carovana {

constexpr int kChartWidth = 900;
constexpr int kChartHeight = 520;

// Where the plot lies in area, and the ranges its axes show.
struct ChartLayout {
    QRectF plot;
    double xLow = 0;
    double xHigh = 1;
    double hoursHigh = 1;
};

ChartLayout ChartLayoutOf(const QRectF& area, const ExperimentSeries& series);

void DrawExperimentChart(QPainter& painter, const QRectF& area, const ExperimentSeries& series);

QImage ExperimentChartImage(const ExperimentSeries& series, QSize size);

// Empty when the toolkit could not encode the picture.
QByteArray ExperimentChartFile(const ExperimentSeries& series, PictureFormat format,
                               QSize size = QSize(kChartWidth, kChartHeight));

}  // namespace carovana
