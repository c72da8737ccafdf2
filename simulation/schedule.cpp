// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulation/schedule.h"

#include <algorithm>
#include <cmath>

namespace carovana {

namespace {

// Walk d0, ride d1 at the motorbike's speed, walk d2: the three legs of a group member in time.
ParticipantLine GroupMemberLine(const WorkingState& plan, int i, double v) {
    const auto& legs = plan.Tratto[i];
    const TripPoint pickUp{legs[0] / v, legs[0]};
    const TripPoint dropOff{pickUp.hours + legs[1] / kMotoSpeed, legs[0] + legs[1]};
    const TripPoint arrival{dropOff.hours + legs[2] / v, static_cast<double>(plan.Lung)};
    return {i, true, {{0, 0}, pickUp, dropOff, arrival}};
}

ParticipantLine WalkerLine(const WorkingState& plan, int i, double v) {
    return {i, false, {{0, 0}, {plan.Lung / v, static_cast<double>(plan.Lung)}}};
}

}  // namespace

Schedule PlanSchedule(const WorkingState& plan, const RunState& state) {
    Schedule schedule;
    schedule.lengthKm = plan.Lung;
    schedule.predicted = plan.predicted;
    const int N = state.NumPart;
    const int K = plan.NGruppo;
    for (int i = 1; i <= N; ++i) {
        const double v = state.Vel[i];
        schedule.participants.push_back(i <= K ? GroupMemberLine(plan, i, v) : WalkerLine(plan, i, v));
        schedule.latestArrival = std::max(schedule.latestArrival, schedule.participants.back().arrival().hours);
    }
    // The motorbike carries each member from his pick-up to his drop-off and rides back empty to
    // the next one's pick-up, which the plan puts exactly where he has walked to by then.
    schedule.motorbike.push_back({0, 0});
    for (int i = 1; i <= K; ++i) {
        const auto& points = schedule.participants[static_cast<std::size_t>(i - 1)].points;
        if (i > 1) schedule.motorbike.push_back(points[1]);
        schedule.motorbike.push_back(points[2]);
    }
    return schedule;
}

std::vector<int> CoincidingKeys(const Schedule& plan) {
    std::vector<int> key(plan.participants.size());
    auto same = [](const ParticipantLine& a, const ParticipantLine& b) {
        if (a.points.size() != b.points.size()) return false;
        for (std::size_t k = 0; k < a.points.size(); ++k) {
            if (std::abs(a.points[k].hours - b.points[k].hours) > 1e-12 || std::abs(a.points[k].km - b.points[k].km) > 1e-12) {
                return false;
            }
        }
        return true;
    };
    for (std::size_t k = 0; k < key.size(); ++k) {
        key[k] = static_cast<int>(k);
        for (std::size_t j = 0; j < k; ++j) {
            if (same(plan.participants[j], plan.participants[k])) {
                key[k] = key[j];
                break;
            }
        }
    }
    return key;
}

}  // namespace carovana

#include <memory>

#include "simulation/shuttle_plan.h"
#include "simulation/silent_display.h"

namespace carovana {

PlanAhead PlanBeforeTheRun(const RunState& validated, int pathLength) {
    PlanAhead ahead{validated, {}};
    SilentDisplay display(pathLength);
    const auto track = std::make_unique<Track>();  // the plan paints start markers; not these
    ahead.plan = PlanTrip(ahead.state, *track, display);
    return ahead;
}

}  // namespace carovana
