// SPDX-License-Identifier: GPL-3.0-or-later
// RunState: the one process-wide state shared by the window's handlers and the run.
#pragma once

#include <array>
#include <cstdint>

#include "track/colour.h"

namespace carovana {

// Participant tables have 33 elements: participants are 1..32, element 0 has a
// per-table role (the random maximum in VelRnd, unused elsewhere).
constexpr int kMaxParticipants = 32;
constexpr int kTableSize = kMaxParticipants + 1;
constexpr int kPaletteSize = 100;
constexpr double kMotoSpeed = 100.0;  // km/h, always above every walker's speed

// Pausa is a 16-bit flag: 0 running, -1 (all bits set) suspended.
constexpr std::int16_t kRunning = 0;
constexpr std::int16_t kSuspended = -1;

using SpeedTable = std::array<double, kTableSize>;

struct RunState {
    std::uint8_t NumPart = 0;
    double VelFissa = 0;
    SpeedTable VelRnd{};
    SpeedTable VelMan{};
    SpeedTable Vel{};
    std::array<Colour, kPaletteSize> Palette{};
    std::array<Colour, kTableSize> Colore{};
    bool ManEdit = false;
    bool Concluso = false;
    std::int16_t Pausa = kRunning;
};

// Every stored speed's default, as the Load step and a new number of participants leave them:
// the fixed speed and every random and manual speed kDefaultSpeed, the random maximum
// kDefaultRandomMax. The window's scroll bars and texts show the same numbers.
constexpr int kDefaultSpeed = 10;
constexpr int kDefaultRandomMax = 20;
void ResetSpeeds(RunState& state);

// The defaults that the window's Load step gives the state (the state itself starts zeroed).
void SetLoadDefaults(RunState& state);

// Every write of Pausa goes through these two, so that each place a run is suspended or resumed
// can be found by their names: the plan's start, "Sospendi"/"Riprendi", and the step of "Passo".
inline void SetPausa(RunState& state, bool suspended) { state.Pausa = suspended ? kSuspended : kRunning; }
// The bitwise complement "Sospendi" and "Riprendi" apply; returns whether the run is now suspended.
inline bool TogglePausa(RunState& state) {
    state.Pausa = static_cast<std::int16_t>(~state.Pausa);
    return state.Pausa == kSuspended;
}

}  // namespace carovana
