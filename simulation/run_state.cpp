// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulation/run_state.h"

namespace carovana {

// Vel, NumPart and ManEdit keep their values; only the stored speeds change.
void ResetSpeeds(RunState& state) {
    state.VelFissa = kDefaultSpeed;
    for (int i = 1; i <= kMaxParticipants; ++i) {
        state.VelRnd[i] = kDefaultSpeed;
        state.VelMan[i] = kDefaultSpeed;
    }
    // The loop starts at 1, so element 0 needs its own write.
    state.VelRnd[0] = kDefaultRandomMax;
}

void SetLoadDefaults(RunState& state) {
    ResetSpeeds(state);
    state.ManEdit = false;
}

}  // namespace carovana
