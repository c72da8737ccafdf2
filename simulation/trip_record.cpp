// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulation/trip_record.h"

#include "simulation/cleared_texts.h"

namespace carovana {

RunTexts ClearedRunTexts() {
    RunTexts texts;
    texts.elapsed = kClearedTime;
    texts.arrivals = kClearedArrivals;
    // Row 0 stands for no participant and stays empty.
    for (int i = 1; i <= kMaxParticipants; ++i) texts.impiegato[static_cast<std::size_t>(i)] = kClearedTime;
    return texts;
}

void PendingTimes::writeInto(RunTexts& texts) {
    if (elapsed.pending()) texts.elapsed = elapsed.take();
    for (std::size_t i = 0; i < impiegato.size(); ++i) {
        if (impiegato[i].pending()) texts.impiegato[i] = impiegato[i].take();
    }
}

RunTexts KeptMoment::texts() const {
    RunTexts texts = written;
    // writeInto takes the pending times out, so it works on copies and the kept moment can be
    // shown again.
    PendingTimes times = pending;
    times.writeInto(texts);
    return texts;
}

TripRecord::TripRecord(const WorkingState& start) : texts_(ClearedRunTexts()) {
    kept_.push_back({0, start, 0, texts_, pending_});
    // A trip of 32 has at most 32 pick-ups, drop-offs and arrivals and 31 turns; the heaviest
    // changes about 123,000 cells.
    events_.reserve(4 * kMaxParticipants);
    cells_.reserve(4 * kTrackCells);
}

void TripRecord::showElapsed(std::string_view text) {
    // The text is newer than any pending time, which writeInto would otherwise put over it.
    pending_.elapsed.drop();
    texts_.elapsed.assign(text);
}

void TripRecord::showImpiegato(int i, std::string_view text) {
    pending_.impiegato[static_cast<std::size_t>(i)].drop();
    texts_.impiegato[static_cast<std::size_t>(i)].assign(text);
}

void TripRecord::eventHappened(const RunEvent& event) {
    // The flag makes showArrivals take its text and passEnded keep the pass, so events must be
    // reported before both.
    events_.push_back(event);
    happened_ = true;
}

void TripRecord::keep(const WorkingState& work) {
    happened_ = false;
    // passEnded has already added this pass's hours, so the first pass is number 1 and 0 remains
    // the start.
    kept_.push_back({static_cast<long>(passHours_.size()), work, cells_.size(), texts_, pending_});
}

void TripRecord::applyCells(Track& track, std::size_t from, std::size_t to) const {
    // Takes changes from..to - 1 in the order they were made, since a later change of the same
    // cell must win. It only goes forwards; to must not exceed cellCount().
    for (std::size_t k = from; k < to; ++k) track.setCell(cells_[k].index, cells_[k].colour);
}

}  // namespace carovana
