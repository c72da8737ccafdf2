// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulation/trip_replay.h"

#include <algorithm>

#include "simulation/silent_display.h"
#include "simulation/time_stepped_run.h"

namespace carovana {

namespace {

// Keeps the texts the run writes in a moment's texts, over those it started with, and shows
// nothing. Times are written out only when the texts are read.
class TextRecorder final : public SilentDisplay {
public:
    TextRecorder(int pathLength, RunTexts& texts) : SilentDisplay(pathLength), texts_(texts) {}
    void showElapsed(std::string_view text) override {
        pending_.elapsed.drop();
        texts_.elapsed.assign(text);
    }
    void showElapsedHours(double h) override { pending_.elapsed.set(h); }
    void showArrivals(std::string_view text) override { texts_.arrivals.assign(text); }
    void showImpiegato(int i, std::string_view text) override {
        pending_.impiegato[static_cast<std::size_t>(i)].drop();
        texts_.impiegato[static_cast<std::size_t>(i)].assign(text);
    }
    void showImpiegatoHours(int i, double h) override { pending_.impiegato[static_cast<std::size_t>(i)].set(h); }
    // Writes out the times still pending.
    void finish() { pending_.writeInto(texts_); }

private:
    RunTexts& texts_;
    PendingTimes pending_;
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

// Tells the record what a headless run does: its texts, its track's cells, its events and passes.
class Recorder final : public SilentDisplay, public RunListener, public TrackObserver {
public:
    Recorder(int pathLength, TripRecord& record, const WorkingState& work, bool goesOn)
        : SilentDisplay(pathLength), record_(record), work_(work), startEventTold_(goesOn) {}

    void showElapsed(std::string_view text) override { record_.showElapsed(text); }
    void showElapsedHours(double h) override { record_.showElapsedHours(h); }
    void showArrivals(std::string_view text) override { record_.showArrivals(text); }
    void showImpiegato(int i, std::string_view text) override { record_.showImpiegato(i, text); }
    void showImpiegatoHours(int i, double h) override { record_.showImpiegatoHours(i, h); }
    void cellChanged(int index, Colour colour) override { record_.cellChanged(index, colour); }
    void eventHappened(const RunEvent& event) override {
        // Each run tells of participant 1's pick-up at its start, before any pass; a record the
        // run goes on with has it already.
        if (startEventTold_) {
            startEventTold_ = false;
            return;
        }
        record_.eventHappened(event);
    }
    void passEnded(double hours) override {
        startEventTold_ = false;
        record_.passEnded(hours, work_);
    }

private:
    TripRecord& record_;
    const WorkingState& work_;
    bool startEventTold_;
};

}  // namespace

TripReplay::TripReplay(const RunState& planned, const WorkingState& start, const Track& startTrack)
    : TripReplay(planned, startTrack, TripRecord(start), start) {}

TripReplay::TripReplay(const RunState& planned, const Track& startTrack, TripRecord record, const WorkingState& reached)
    : state_(planned), startTrack_(startTrack), record_(std::move(record)) {
    // A run copied while it waited, suspended or concluded, goes on here as the plan started it.
    state_.Concluso = false;
    SetPausa(state_, false);
    runToTheEnd(reached);
    stops_ = StopsOf(record_.events());
    keepTracks();
}

TripReplay::TripReplay(const RunState& planned, const Track& startTrack, TripRecord record)
    : state_(planned), startTrack_(startTrack), record_(std::move(record)) {
    state_.Concluso = false;
    SetPausa(state_, false);
    stops_ = StopsOf(record_.events());
    keepTracks();
}

void TripReplay::runToTheEnd(const WorkingState& reached) {
    // The trip ends with the arrival of the group's last member: a run that has had it is whole.
    if (reached.Giunto[static_cast<std::size_t>(reached.NGruppo)]) return;
    Track track(startTrack_);
    record_.applyCells(track, 0, record_.cellCount());
    WorkingState work = reached;
    RunState running = state_;
    Recorder recorder(work.Lung, record_, work, !record_.events().empty());
    track.setObserver(&recorder);
    RunListeners listeners;
    listeners.add(recorder, true);
    RunTrip(work, running, track, recorder, listeners);
}

TripMoment TripReplay::afterPass(long pass) const {
    pass = std::clamp(pass, 0L, passes());
    // The last kept moment at or before the pass, then on from there.
    const std::vector<KeptMoment>& kept = record_.kept();
    auto from = std::upper_bound(kept.begin(), kept.end(), pass,
                                 [](long p, const KeptMoment& m) { return p < m.pass; });
    const KeptMoment& base = *(from - 1);
    return runOn(TripMoment{base.pass, base.work, nullptr, base.texts()}, trackAfter(base.cells), pass);
}

TripMoment TripReplay::onFrom(const TripMoment& from, long pass) const {
    pass = std::clamp(pass, 0L, passes());
    if (from.pass >= pass) return from;
    return runOn(from, std::make_shared<Track>(*from.track), pass);
}

TripMoment TripReplay::runOn(TripMoment moment, std::shared_ptr<Track> track, long pass) const {
    if (moment.pass != pass) {
        RunState running = state_;
        PassCounter counter(running, moment.pass, pass);
        RunListeners listeners;
        listeners.add(counter, true);
        TextRecorder display(moment.work.Lung, moment.texts);
        RunTrip(moment.work, running, *track, display, listeners);
        display.finish();
        moment.pass = pass;
    }
    moment.track = std::move(track);
    return moment;
}

void TripReplay::keepTracks() {
    Track track(startTrack_);
    tracks_.push_back({0, std::make_shared<const Track>(track)});
    for (std::size_t from = 0; from + kCellsBetweenTracks <= record_.cellCount(); from += kCellsBetweenTracks) {
        record_.applyCells(track, from, from + kCellsBetweenTracks);
        tracks_.push_back({from + kCellsBetweenTracks, std::make_shared<const Track>(track)});
    }
}

std::shared_ptr<Track> TripReplay::trackAfter(std::size_t cells) const {
    const TrackAt& at = tracks_[std::min(cells / kCellsBetweenTracks, tracks_.size() - 1)];
    auto track = std::make_shared<Track>(*at.track);
    record_.applyCells(*track, at.cells, cells);
    return track;
}

double TripReplay::hoursAfter(long pass) const {
    pass = std::clamp(pass, 0L, passes());
    return pass == 0 ? 0.0 : passHours()[static_cast<std::size_t>(pass - 1)];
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
    const auto n = std::upper_bound(passHours().begin(), passHours().end(), hours) - passHours().begin();
    return afterPass(static_cast<long>(n));
}

}  // namespace carovana
