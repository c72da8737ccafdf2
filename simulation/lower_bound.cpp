// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulation/lower_bound.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace carovana {

// The needed ride time falls and the forward time grows with T, so the least T is where they
// meet. Between two walkers' times alone the set that still needs a ride is fixed and the need is
// linear: A - B T = T / 2 + L / (2 V), with A and B summed over that set. The slowest walkers
// need a ride longest, so the sets are the slowest k, for k = 1, 2, ...
double LowerBoundHours(std::span<const double> speeds, double lengthKm, double motoSpeed) {
    // Validated speeds come ascending; only others are copied to be sorted.
    std::vector<double> sorted;
    std::span<const double> v = speeds;
    if (!std::is_sorted(speeds.begin(), speeds.end())) {
        sorted.assign(speeds.begin(), speeds.end());
        std::sort(sorted.begin(), sorted.end());
        v = sorted;
    }
    const double L = lengthKm;
    const double V = motoSpeed;
    double A = 0;
    double B = 0;
    // Equal speeds give equal quotients, so a run of them, as a fixed speed is, divides once.
    double need = 0;       // L / (V - v[k])
    double share = 0;      // v[k] / (V - v[k])
    double nextAlone = 0;  // L / v[k + 1]
    for (std::size_t k = 0; k < v.size(); ++k) {
        if (k == 0 || v[k] != v[k - 1]) {
            need = L / (V - v[k]);
            share = v[k] / (V - v[k]);
        }
        A = A + need;
        B = B + share;
        const double T = (A - L / (2 * V)) / (B + 0.5);
        // The answer holds when the next walker needs no ride by then (he arrives alone in time).
        if (k + 1 == v.size()) return T;
        if (k == 0 || v[k + 1] != v[k]) nextAlone = L / v[k + 1];
        if (T >= nextAlone) return T;
    }
    return L / V;  // not reached: the last set always answers
}

double WalkingAloneHours(std::span<const double> speeds, double lengthKm) {
    return lengthKm / *std::min_element(speeds.begin(), speeds.end());
}

bool ReachesLowerBound(double predictedHours, double lowerBoundHours) {
    return std::abs(predictedHours - lowerBoundHours) <= 1e-9 * std::max(1.0, predictedHours);
}

}  // namespace carovana
