// SPDX-License-Identifier: GPL-3.0-or-later
// WorkingState: the state of one call of Simula, created afresh and discarded when it returns.
#pragma once

#include <array>
#include <cstdint>

#include "track/colour.h"
#include "simulation/run_state.h"

namespace carovana {

// Element 0 of Pos, Px and MetaFase is the motorbike.
struct WorkingState {
    int Lung = 0;
    double Dt0 = 0;
    int NGruppo = 0;
    std::array<double, kTableSize> SommaR{};
    std::array<double, kTableSize> TempoSolo{};
    std::array<std::array<double, 3>, kTableSize> Tratto{};
    std::array<int, kTableSize> Fase{};
    std::array<double, kTableSize> MetaFase{};
    std::array<double, kTableSize> Pos{};
    std::array<std::int16_t, kTableSize> Px{};
    std::array<Colour, kTableSize> Scia{};
    std::array<double, kTableSize> TempoMoto{};
    std::array<bool, kTableSize> Giunto{};
    int InMoto = 0;  // j > 0: j rides; -j: the motorbike rides back to fetch j
    double Trascorso = 0;
    int GiuntiGruppo = 0;
    std::uint8_t GiuntiAltri = 0;

    double predicted = 0;  // Tp, the predicted time in hours
    long passes = 0;       // passes carried out
    long trials = 0;       // trial steps tried, each followed by a pump
};

}  // namespace carovana
