// SPDX-License-Identifier: GPL-3.0-or-later
// LowerBound: the least time any schedule of one motorbike and these walkers can take, worked out
// on its own from the speeds and the path, not from the plan; and the slowest walker's time alone.
#pragma once

#include <span>

namespace carovana {

// The motorbike, at V km/h, carries one rider at a time. A walker at v who arrives by T must ride
// at least (L - v T) / (V - v) hours when that is positive, and in a trip of T hours the motorbike
// rides forward (T + L / V) / 2 hours at most, its back rides taking the rest. So no schedule ends
// before the least T with sum of max(0, (L - v T) / (V - v)) <= (T + L / V) / 2.
double LowerBoundHours(std::span<const double> speeds, double lengthKm, double motoSpeed);

// Whether a plan of predictedHours reaches the bound, no plan being able to do better: equal
// within a relative 1e-9, as the two are worked out along different sums.
bool ReachesLowerBound(double predictedHours, double lowerBoundHours);

// What the motorbike is measured against: the slowest participant walking the whole path.
double WalkingAloneHours(std::span<const double> speeds, double lengthKm);

}  // namespace carovana
