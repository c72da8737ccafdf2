// SPDX-License-Identifier: GPL-3.0-or-later
// SweepView: the sweep's chart on the screen, drawn by the same painter as its files.
#pragma once

#include <QWidget>

#include "chart/sweep_series.h"

namespace carovana {

class SweepView : public QWidget {
public:
    explicit SweepView(QWidget* parent = nullptr);

    void show(SweepSeries series);
    const SweepSeries& series() const { return series_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SweepSeries series_;
};

}  // namespace carovana
