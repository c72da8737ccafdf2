#include "simulation/simula.h"

namespace carovana {

WorkingState Simula(RunState& state, Track& track, RunDisplay& display) {
    WorkingState w = PlanTrip(state, track, display);
    RunTrip(w, state, track, display);
    return w;
}

}  // namespace carovana
