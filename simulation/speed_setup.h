// SPDX-License-Identifier: GPL-3.0-or-later
// Speed setup: the random draw, the exchange sort and the row colours of a validation.
#pragma once

#include <cstdint>
#include <functional>
#include <random>

#include "simulation/run_state.h"
#include "track/track.h"

namespace carovana {

// Uniform numbers in [0, 1), seeded once.
class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed) : engine_(seed) {}
    static RandomSource FromClock();
    double next();

private:
    std::mt19937_64 engine_;
};

// floor(r * (m - 1) + 0.5) + 1: 1..m, the two end values half as frequent as the rest.
double DrawSpeed(double r, int m);

// Sorts rows 1..n of state.Vel ascending by exchanges (equal speeds are never exchanged),
// moving the companion table along; onExchange(a, b, t) runs after each exchange, t being
// the old Vel(a), for callers that mirror the rows elsewhere (the manual scroll bars).
void ExchangeSort(RunState& state, SpeedTable& companion, int n,
                  const std::function<void(int a, int b, double t)>& onExchange = {});

// The three ways a validation fills Vel, on a state whose NumPart is set:
// every row at the fixed speed v, unsorted;
void TakeFixedSpeed(RunState& state, int v);
// 32 speeds drawn with maximum m, one number of next() per row in row order, rows 1..NumPart sorted;
void DrawRandomSpeeds(RunState& state, int m, const std::function<double()>& next);
// the manual speeds already in VelMan, rows 1..NumPart sorted, onExchange as for ExchangeSort.
void TakeManualSpeeds(RunState& state, const std::function<void(int a, int b, double t)>& onExchange = {});

// SetPalette(Vel(NumPart), false), then Colore(i) = Palette(Vel(i)) for every row 1..32.
void ColourRowsBySpeed(RunState& state);

// The start marker of every row 1..32 (columns 0..9) in its Colore(i), as a validation shows them.
void PaintStartMarkers(const RunState& state, Track& track);

}  // namespace carovana
