#include "cli/speed_validation.h"

#include <cstdint>

namespace carovana::cli {

namespace {

void SetFixedSpeeds(int v, RunState& state) {
    state.VelFissa = v;
    for (int i = 1; i <= kMaxParticipants; ++i) state.Vel[i] = state.VelFissa;
}

// Every row is drawn, whatever N is, so that a seed gives the same speeds for every count.
void DrawRandomSpeeds(int m, RunState& state, RandomSource& random) {
    state.VelRnd[0] = m;
    for (int i = 1; i <= kMaxParticipants; ++i) {
        const double r = random.next();
        state.VelRnd[i] = DrawSpeed(r, m);
        state.Vel[i] = state.VelRnd[i];
    }
    ExchangeSort(state, state.VelRnd, state.NumPart);
}

// Rows past the list keep their load default, as the window's hidden scroll bars do.
void SetManualSpeeds(const std::vector<int>& speeds, RunState& state) {
    for (std::size_t k = 0; k < speeds.size(); ++k) state.VelMan[k + 1] = speeds[k];
    for (int i = 1; i <= kMaxParticipants; ++i) state.Vel[i] = state.VelMan[i];
    ExchangeSort(state, state.VelMan, state.NumPart);
}

}  // namespace

void ValidateSpeeds(const Options& options, RunState& state, Track& track, RandomSource& random) {
    state.NumPart = static_cast<std::uint8_t>(options.count);
    switch (options.mode) {
        case SpeedMode::Fixed: SetFixedSpeeds(options.fixedSpeed, state); break;
        case SpeedMode::Random: DrawRandomSpeeds(options.randomMax, state, random); break;
        case SpeedMode::Manual: SetManualSpeeds(options.speeds, state); break;
    }
    ColourRowsBySpeed(state);
    for (int i = 1; i <= kMaxParticipants; ++i) {
        track.PaintColumns(i, 0, kMarkerWidth - 1, state.Colore[i]);
    }
}

}  // namespace carovana::cli
