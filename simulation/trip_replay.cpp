// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulation/trip_replay.h"

#include <algorithm>
#include <array>

#include "simulation/cleared_texts.h"
#include "simulation/silent_display.h"
#include "simulation/pending_time.h"
#include "simulation/time_stepped_run.h"

namespace carovana {

namespace {

// Keeps the texts the run writes, over those the moment started with, and shows nothing. Times
// are written out only when the texts are read.
class TextRecorder final : public SilentDisplay {
public:
    TextRecorder(int pathLength, RunTexts& texts) : SilentDisplay(pathLength), texts_(texts) {}
    void showElapsed(std::string_view text) override {
        elapsedTime_.drop();
        texts_.elapsed.assign(text);
    }
    void showElapsedHours(double h) override { elapsedTime_.set(h); }
    void showArrivals(std::string_view text) override { texts_.arrivals.assign(text); }
    void showImpiegato(int i, std::string_view text) override {
        impiegatoTime_[static_cast<std::size_t>(i)].drop();
        texts_.impiegato[i].assign(text);
    }
    void showImpiegatoHours(int i, double h) override { impiegatoTime_[static_cast<std::size_t>(i)].set(h); }
    // The texts as the run has written them so far.
    const RunTexts& texts() {
        if (elapsedTime_.pending()) texts_.elapsed = elapsedTime_.take();
        for (std::size_t i = 0; i < impiegatoTime_.size(); ++i) {
            if (impiegatoTime_[i].pending()) texts_.impiegato[i] = impiegatoTime_[i].take();
        }
        return texts_;
    }

private:
    RunTexts& texts_;
    PendingTime elapsedTime_;
    std::array<PendingTime, kTableSize> impiegatoTime_{};
};

// Counts passes, and ends a run on from a kept moment after the pass asked for: the loop looks
// at Concluso before every pass.
class PassCounter final : public RunListener {
public:
    PassCounter(RunState& state, long pass, long stopAfter) : state_(state), pass_(pass), stopAfter_(stopAfter) {}
    void passEnded(double) override {
        if (++pass_ == stopAfter_) state_.Concluso = true;
    }

private:
    RunState& state_;
    long pass_;
    long stopAfter_;
};

// The first run to the end: every pass's time, every event, and a moment after each pass in
// which something happened.
class Keeper final : public RunListener {
public:
    Keeper(const WorkingState& work, const Track& track, TextRecorder& texts, std::vector<double>& hours,
           std::vector<RunEvent>& events, std::vector<TripMoment>& kept)
        : work_(work), track_(track), texts_(texts), hours_(hours), events_(events), kept_(kept) {}

    void eventHappened(const RunEvent& event) override {
        // Each run tells of participant 1's pick-up at its start, before any pass.
        events_.push_back(event);
        happened_ = true;
    }
    void passEnded(double hours) override {
        hours_.push_back(hours);
        if (!happened_) return;
        happened_ = false;
        kept_.push_back({static_cast<long>(hours_.size()), work_, std::make_shared<Track>(track_), texts_.texts()});
    }

private:
    const WorkingState& work_;
    const Track& track_;
    TextRecorder& texts_;
    std::vector<double>& hours_;
    std::vector<RunEvent>& events_;
    std::vector<TripMoment>& kept_;
    bool happened_ = false;
};

RunTexts ClearedTexts() {
    RunTexts texts;
    texts.elapsed = kClearedTime;
    texts.arrivals = kClearedArrivals;
    for (int i = 1; i <= kMaxParticipants; ++i) texts.impiegato[i] = kClearedTime;
    return texts;
}

}  // namespace

TripReplay::TripReplay(const RunState& planned, const WorkingState& start, const Track& startTrack)
    : state_(planned), pathLength_(start.Lung) {
    runToTheEnd(start, startTrack);
    stops_ = StopsOf(events_);
}

void TripReplay::runToTheEnd(WorkingState work, const Track& startTrack) {
    // A run copied while it waited, suspended or concluded, starts here as the plan started it.
    state_.Concluso = false;
    SetPausa(state_, false);
    auto track = std::make_unique<Track>(startTrack);
    RunTexts texts = ClearedTexts();
    kept_.push_back({0, work, std::make_shared<Track>(*track), texts});

    RunState running = state_;
    TextRecorder display(pathLength_, texts);
    Keeper keeper(work, *track, display, passHours_, events_, kept_);
    RunListeners listeners;
    listeners.add(keeper, true);
    RunTrip(work, running, *track, display, listeners);
    // The start's moment holds participant 1's pick-up already: the plan put him on the motorbike.
    kept_.front().pass = 0;
}

TripMoment TripReplay::afterPass(long pass) const {
    pass = std::clamp(pass, 0L, passes());
    // The last kept moment at or before the pass, then on from there.
    auto from = std::upper_bound(kept_.begin(), kept_.end(), pass,
                                 [](long p, const TripMoment& m) { return p < m.pass; });
    return onFrom(*(from - 1), pass);
}

TripMoment TripReplay::onFrom(const TripMoment& from, long pass) const {
    pass = std::clamp(pass, 0L, passes());
    TripMoment moment{from.pass, from.work, from.track, from.texts};
    if (moment.pass >= pass) return moment;
    auto track = std::make_shared<Track>(*from.track);
    RunState running = state_;
    running.Concluso = false;
    PassCounter counter(running, moment.pass, pass);
    RunListeners listeners;
    listeners.add(counter, true);
    TextRecorder display(pathLength_, moment.texts);
    RunTrip(moment.work, running, *track, display, listeners);
    display.texts();
    moment.pass = pass;
    moment.track = std::move(track);
    return moment;
}

double TripReplay::hoursAfter(long pass) const {
    pass = std::clamp(pass, 0L, passes());
    return pass == 0 ? 0.0 : passHours_[static_cast<std::size_t>(pass - 1)];
}

std::optional<double> TripReplay::eventBefore(double hours) const {
    for (auto s = stops_.rbegin(); s != stops_.rend(); ++s) {
        if (s->last < hours) return s->last;
    }
    return std::nullopt;
}

std::optional<double> TripReplay::eventAfter(double hours, double upTo) const {
    for (const TripStop& s : stops_) {
        if (s.last <= hours) continue;
        // A suspended run has had only part of the stop ahead: it is shown as far as it has got.
        const double to = std::min(s.last, upTo);
        if (s.first > upTo || to <= hours) return std::nullopt;
        return to;
    }
    return std::nullopt;
}

TripMoment TripReplay::momentAt(double hours) const {
    const auto n = std::upper_bound(passHours_.begin(), passHours_.end(), hours) - passHours_.begin();
    return afterPass(static_cast<long>(n));
}

}  // namespace carovana
