// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulation/speed_setup.h"

#include <chrono>
#include <cmath>

#include "simulation/palette.h"

namespace carovana {

RandomSource RandomSource::FromClock() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return RandomSource(static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

double RandomSource::next() {
    // The top 53 bits make a double in [0, 1) with every value equally likely.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

// With m = 10, r = 0.05 gives floor(0.95) + 1 = 1 and r = 0.95 gives floor(9.05) + 1 = 10. With m
// = 1 the result is 1 for any r.
double DrawSpeed(double r, int m) {
    return std::floor(r * (m - 1) + 0.5) + 1;
}

void ExchangeSort(RunState& state, SpeedTable& companion, int n,
                  const std::function<void(int a, int b, double t)>& onExchange) {
    auto& vel = state.Vel;
    for (int a = 1; a <= n - 1; ++a) {
        for (int b = a + 1; b <= n; ++b) {
            if (vel[a] > vel[b]) {
                const double t = vel[a];
                vel[a] = vel[b];
                vel[b] = t;
                // Row b of the companion takes t, the old Vel(a), so both tables must agree on
                // rows 1..n beforehand; the two callers below copy one into the other first.
                companion[a] = companion[b];
                companion[b] = t;
                if (onExchange) onExchange(a, b, t);
            }
        }
    }
}

void TakeFixedSpeed(RunState& state, int v) {
    state.VelFissa = v;
    for (int i = 1; i <= kMaxParticipants; ++i) state.Vel[i] = state.VelFissa;
}

// All 32 rows are drawn, whatever the number of participants; only the first ones are sorted.
void DrawRandomSpeeds(RunState& state, int m, const std::function<double()>& next) {
    // Row 0 keeps the maximum; the sort starts at row 1 and leaves it alone.
    state.VelRnd[0] = m;
    for (int i = 1; i <= kMaxParticipants; ++i) {
        // One number is taken for rows past NumPart too, so the same sequence gives the same
        // unsorted rows for any number of participants.
        const double r = next();
        state.VelRnd[i] = DrawSpeed(r, m);
        state.Vel[i] = state.VelRnd[i];
    }
    ExchangeSort(state, state.VelRnd, state.NumPart);
}

void TakeManualSpeeds(RunState& state, const std::function<void(int a, int b, double t)>& onExchange) {
    for (int i = 1; i <= kMaxParticipants; ++i) state.Vel[i] = state.VelMan[i];
    // The sorted order goes back into VelMan as well; rows past NumPart stay as given.
    ExchangeSort(state, state.VelMan, state.NumPart, onExchange);
}

void ColourRowsBySpeed(RunState& state) {
    // Vel(NumPart) is the participants' top speed only once their rows are sorted or all equal, so
    // Vel must be filled by one of the three ways above first.
    SetPalette(state, static_cast<std::uint8_t>(state.Vel[state.NumPart]), false);
    for (int i = 1; i <= kMaxParticipants; ++i) {
        state.Colore[i] = state.Palette[static_cast<int>(state.Vel[i])];
    }
}

void PaintStartMarkers(const RunState& state, Track& track) {
    for (int i = 1; i <= kMaxParticipants; ++i) track.PaintColumns(i, 0, kMarkerWidth - 1, state.Colore[i]);
}

}  // namespace carovana
