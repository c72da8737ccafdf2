// SPDX-License-Identifier: GPL-3.0-or-later
// TripRecord: what a run leaves behind as it goes, enough to show any of its moments again without
// running it once more: the end time of each pass, the events, every change of a track cell in
// order, and after each pass with an event the working state, the texts and how far the cells had
// got. Whoever runs the trip tells it what the run does; the window's own run and a headless one
// alike.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "simulation/pending_time.h"
#include "simulation/run_listener.h"
#include "simulation/run_state.h"
#include "simulation/working_state.h"
#include "track/track.h"

namespace carovana {

// The texts a run writes as it goes; the plan's own (Tempo(1), the legs, the colours) stay put.
struct RunTexts {
    std::string elapsed;                              // Tempo(0)
    std::string arrivals;                             // Giunti
    std::array<std::string, kTableSize> impiegato{};  // Impiegato(i)
    bool operator==(const RunTexts&) const = default;
};

// The texts of the cleared display, which a run starts from.
RunTexts ClearedRunTexts();

// A cell of the track and the colour the run gave it.
struct CellChange {
    int index;
    Colour colour;
};

// The times a run has written for its texts and not yet written out: Tempo(0) and Impiegato(i).
struct PendingTimes {
    PendingTime elapsed;
    std::array<PendingTime, kTableSize> impiegato{};
    // Writes them out into texts.
    void writeInto(RunTexts& texts);
};

// The trip as the run had it after pass `pass`, with the first `cells` changes of the track made;
// its texts are those written, with the times still pending over them.
struct KeptMoment {
    long pass = 0;
    WorkingState work;
    std::size_t cells = 0;
    RunTexts written;
    PendingTimes pending;
    RunTexts texts() const;
};

class TripRecord {
public:
    // A run about to make its first pass from start: its moment before any pass is kept.
    explicit TripRecord(const WorkingState& start);

    // The texts, as the run writes them; times are written out only when a kept moment is shown.
    void showElapsed(std::string_view text);
    void showElapsedHours(double h) { pending_.elapsed.set(h); }
    void showArrivals(std::string_view text) {
        // A run writes the counts every pass and they change only at an arrival, an event: the
        // text is needed only in the passes that are kept, those with an event.
        if (happened_) texts_.arrivals.assign(text);
    }
    void showImpiegato(int i, std::string_view text);
    void showImpiegatoHours(int i, double h) { pending_.impiegato[static_cast<std::size_t>(i)].set(h); }
    // The run's track, cell by cell, as its observer hears it.
    void cellChanged(int index, Colour colour) { cells_.push_back({index, colour}); }
    void eventHappened(const RunEvent& event);
    // A pass has ended at hours with the run's working state work; kept if something happened in it.
    void passEnded(double hours, const WorkingState& work) {
        passHours_.push_back(hours);
        if (happened_) keep(work);
    }

    const std::vector<double>& passHours() const { return passHours_; }
    const std::vector<RunEvent>& events() const { return events_; }
    // The start and each pass with an event, in order.
    const std::vector<KeptMoment>& kept() const { return kept_; }
    std::size_t cellCount() const { return cells_.size(); }
    // track, as the run had it after the first `from` changes, takes those up to `to`.
    void applyCells(Track& track, std::size_t from, std::size_t to) const;

private:
    void keep(const WorkingState& work);

    std::vector<double> passHours_;
    std::vector<RunEvent> events_;
    std::vector<CellChange> cells_;
    std::vector<KeptMoment> kept_;
    RunTexts texts_;
    PendingTimes pending_;
    bool happened_ = false;
};

}  // namespace carovana
