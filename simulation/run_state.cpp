// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulation/run_state.h"

namespace carovana {

void SetLoadDefaults(RunState& state) {
    state.VelFissa = 10;
    state.VelRnd[0] = 20;  // the random maximum
    for (int i = 1; i <= kMaxParticipants; ++i) {
        state.VelRnd[i] = 10;
        state.VelMan[i] = 10;
    }
    state.ManEdit = false;
}

}  // namespace carovana
