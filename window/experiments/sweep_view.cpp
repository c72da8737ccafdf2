// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/experiments/sweep_view.h"

#include <QCoreApplication>
#include <QPainter>

#include "chart/chart_texts.h"
#include "chart/sweep_chart.h"
#include "simulation/tempo_str.h"

namespace carovana {

// Keeps one series and paints it over the whole widget whenever Qt asks, so a resize needs no new
// data. With the opaque attribute Qt does not clear the background first, and the drawing has to
// cover every pixel. show() with a series hides QWidget::show() for callers of this type.
SweepView::SweepView(QWidget* parent) : QWidget(parent) {
    setObjectName("Grafico");
    setAccessibleName(QCoreApplication::translate("carovana::Experiments", "Grafico dell'esperimento"));
    setMinimumSize(480, 280);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SweepView::show(SweepSeries series) {
    series_ = std::move(series);
    // A screen reader hears the chart's gist and its caption, as the track is read as text.
    QStringList said = ChartCaption(series_);
    // Only the first and last points are spoken, so they must be in axis order; before any case
    // has come in, the caption stands alone.
    if (!series_.predicted.empty()) {
        const auto& first = series_.predicted.front();
        const auto& last = series_.predicted.back();
        const QString label = QString::fromStdString(series_.xLabel);
        said.prepend(QCoreApplication::translate("carovana::Experiments", "Tp da %1 con %2 = %3 a %4 con %2 = %5")
                         .arg(QString::fromStdString(TempoStr(first.median)), label, AxisNumber(first.x),
                              QString::fromStdString(TempoStr(last.median)), AxisNumber(last.x)));
    }
    setAccessibleDescription(said.join(QString::fromUtf8(". ")));
    update();
}

void SweepView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    DrawSweepChart(painter, QRectF(rect()), series_);
}

}  // namespace carovana
