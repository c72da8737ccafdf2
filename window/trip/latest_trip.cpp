// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/trip/latest_trip.h"

#include <algorithm>

namespace carovana {

LatestTrip::LatestTrip(const RunState& planned, WorkingState& live, const Track& startTrack, int depth)
    : planned_(planned), startTrack_(startTrack), depth_(depth), live_(&live), record_(std::in_place, live), recording_(&*record_) {}

bool LatestTrip::end(int depth) {
    if (live_ == nullptr || depth != depth_) return false;
    reached_ = std::max(reached_, live_->Trascorso);
    shown_ = live_->Trascorso;
    live_ = nullptr;
    recording_ = nullptr;
    ended_ = true;
    return true;
}

double LatestTrip::shownHours() const { return live_ != nullptr ? live_->Trascorso : shown_; }

double LatestTrip::reachedHours() const {
    return live_ != nullptr ? std::max(reached_, live_->Trascorso) : reached_;
}

const TripReplay& LatestTrip::catchUp() {
    if (!replay_) {
        // A suspended run has recorded the trip up to where it waits; the replay runs the rest.
        replay_ = live_ != nullptr ? std::make_unique<const TripReplay>(planned_, startTrack_, std::move(*record_), *live_)
                                   : std::make_unique<const TripReplay>(planned_, startTrack_, std::move(*record_));
        record_.reset();
        recording_ = nullptr;
    }
    reached_ = reachedHours();
    return *replay_;
}

double LatestTrip::setBackTo(const TripMoment& moment, RunState& state) {
    const double at = replay_->hoursAfter(moment.pass);
    if (live_ != nullptr) {
        // The moment reached is kept by catchUp(), which every move calls first.
        *live_ = moment.work;
        // A run suspended after its last pass has concluded; set back, it has not yet.
        state.Concluso = moment.pass == replay_->passes();
    } else {
        shown_ = at;
    }
    return at;
}

}  // namespace carovana
