// SPDX-License-Identifier: GPL-3.0-or-later
// ExperimentView: the experiment's chart on the screen, drawn by the same painter as its files.
#pragma once

#include <QWidget>

#include "chart/experiment_series.h"

namespace carovana {

class ExperimentView : public QWidget {
public:
    explicit ExperimentView(QWidget* parent = nullptr);

    void show(ExperimentSeries series);
    const ExperimentSeries& series() const { return series_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ExperimentSeries series_;
};

}  // namespace carovana
