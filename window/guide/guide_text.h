// SPDX-License-Identifier: GPL-3.0-or-later
// GuideText: the guide to the puzzle and the program, in Italian rich text, with the numbers of the
// case at hand: the group that shares the motorbike, its speeds, the path, Tp and the lower bound.
#pragma once

#include <optional>
#include <vector>

#include <QList>
#include <QString>

#include "simulation/schedule.h"

namespace carovana {

// The figures of one case, as its plan has them; the lower bound is worked out on its own.
struct GuideCase {
    bool validated = false;  // the speeds of the last validation, not only those chosen
    int lengthKm = 0;
    std::vector<int> speeds;  // ascending
    int group = 0;            // K, the slowest who share the motorbike
    double sumRatios = 0;     // S(K), the sum of (100 + v) / (100 - v) over the group
    double predictedHours = 0;
    double lowerBoundHours = 0;
    double aloneHours = 0;  // the slowest on foot alone
};

GuideCase CaseOf(const PlanAhead& ahead, bool validated);

// A key and what it does, as the guide lists them.
struct GuideKey {
    QString keys;
    QString action;
};

// The whole guide. Without a case (random speeds not drawn yet) it says how to get one.
QString GuideHtml(const std::optional<GuideCase>& shown, const QList<GuideKey>& keys, const QString& version,
                  const QString& licence);

// A number as the guide writes it: with a decimal comma.
QString Decimal(double value, int decimals);

}  // namespace carovana
