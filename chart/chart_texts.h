// SPDX-License-Identifier: GPL-3.0-or-later
// ChartTexts: what a sweep's chart says in words: the case it starts from, what varies,
// why the current case may lie off the random classes' band, and its axes' numbers, in Italian.
#pragma once

#include <QString>
#include <QStringList>

#include "chart/sweep_series.h"
#include "sweep/sweep_grid.h"
#include "simulation/trip_case.h"

namespace carovana {

// The main window's case as the diagram names one ("32 partecipanti a 10 km/h su 10 km"), or,
// with random speeds not drawn yet, "32 partecipanti a velocità casuali fino a 20 km/h su 10 km".
QString SweepCaseText(const TripCase& current);

// "varia: Numero partecipanti da 2 a 32", with the step where it is not 1 and, for random
// classes, how many of each value.
QString VariesText(const SweepGrid& grid);

// Whether the current case's dot lies outside the band of Tp over the random classes, where the
// band is drawn; and the caption's line that says why, empty where it does not.
bool CurrentOutsideBand(const SweepSeries& series);
QString OutOfBandText(const SweepSeries& series);

// The caption's lines: the case, what varies, and the out-of-band note where there is one.
QStringList ChartCaption(const SweepSeries& series);

// A number as an Italian reads it: a decimal comma, no thousands' separator.
QString AxisNumber(double value);

}  // namespace carovana
