// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/experiments/experiment_view.h"

#include <QPainter>

#include "chart/experiment_chart.h"

namespace carovana {

ExperimentView::ExperimentView(QWidget* parent) : QWidget(parent) {
    setObjectName("Grafico");
    setAccessibleName(QString::fromUtf8("Grafico dell'esperimento"));
    setMinimumSize(480, 280);
    // Qt does not erase the background, so the chart's painter has to fill the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// This overload hides QWidget's show() without arguments for callers that hold an ExperimentView.
void ExperimentView::show(ExperimentSeries series) {
    series_ = std::move(series);
    // A screen reader hears the chart's gist, as the track is read as text.
    if (series_.predicted.empty()) {
        // Clears what an earlier series left, and keeps front() and back() away from an empty
        // list.
        setAccessibleDescription(QString());
    } else {
        // Only the two ends are told, as the median at the first x and at the last. The label
        // fills both places marked %2.
        const auto& first = series_.predicted.front();
        const auto& last = series_.predicted.back();
        setAccessibleDescription(QString::fromUtf8("Tp da %1 ore con %2 = %3 a %4 ore con %2 = %5")
                                     .arg(first.median, 0, 'f', 3)
                                     .arg(QString::fromStdString(series_.xLabel))
                                     .arg(first.x)
                                     .arg(last.median, 0, 'f', 3)
                                     .arg(last.x));
    }
    update();
}

void ExperimentView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Drawn from the stored series at the widget's current size, so a resize needs no new call to
    // show.
    DrawExperimentChart(painter, QRectF(rect()), series_);
}

}  // namespace carovana
