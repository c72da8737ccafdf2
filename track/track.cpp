// SPDX-License-Identifier: GPL-3.0-or-later
#include "track/track.h"

#include <cassert>

namespace carovana {

namespace {
// No operation of a run reaches outside rows 1..32 (its columns stay within 0..1010).
[[maybe_unused]] bool IsCell(int index) { return index >= 1 && index <= kTrackCells; }
}  // namespace

void Track::set(int index, Colour c) {
    assert(IsCell(index));
    Colour& cell = cells_[index];
    // A cell that already has the colour stops here, so the observer is not called: on a new
    // track, whose cells start at 0, only the white columns are reported.
    if (cell == c) return;
    cell = c;
    if (observer_) observer_->cellChanged(index, c);
}

Colour Track::get(int index) const {
    assert(IsCell(index));
    return cells_[index];
}

Colour Track::colour(int index) const {
    assert(index >= 0 && index <= kTrackCells);
    return cells_[index];
}

void Track::BuildTrack(const std::function<void()>& afterRow) {
    // Written directly because set() asserts an index of at least 1 and would report the template
    // to the observer.
    cells_[0] = kWhite;
    int b = 1;
    for (int i = 1; i <= kTrackRows; ++i) {
        for (int x = 0; x < kTrackColumns; ++x) {
            set(b, x < kMarkerWidth ? kWhite : kBlack);
            // b follows SegmentIndex order without recomputing it: after row 1 it is 1015, which
            // is SegmentIndex(2, 0).
            ++b;
        }
        if (afterRow) afterRow();
    }
}

void Track::PaintColumns(int i, int first, int last, Colour c) {
    for (int x = first; x <= last; ++x) set(SegmentIndex(i, x), c);
}

void Track::ResetRow(int i, Colour c) {
    PaintColumns(i, 0, kMarkerWidth - 1, c);
    PaintColumns(i, kMarkerWidth, kTrackColumns - 1, kBlack);
}

// With p = 0 a marker on columns 0..9 ends on 1..10.
void Track::AdvanceMarker(int i, int p, Colour t) {
    const Colour front = get(SegmentIndex(i, p + 9));
    set(SegmentIndex(i, p + 10), front);
    set(SegmentIndex(i, p), t);
}

void Track::AdvanceSplit(int i, int p) {
    const Colour moto = get(SegmentIndex(i, p + 4));
    set(SegmentIndex(i, p + 5), moto);
}

void Track::RetreatMarker(int i, int p) {
    set(SegmentIndex(i, p + 9), kBlack);
    // p must be at least 1: column -1 would be the last cell of the row above.
    const Colour moto = get(SegmentIndex(i, p));
    set(SegmentIndex(i, p - 1), moto);
}

void Track::ShowCellsOf(const Track& other) {
    for (int index = 1; index <= kTrackCells; ++index) set(index, other.cells_[index]);
}

}  // namespace carovana
