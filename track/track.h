// SPDX-License-Identifier: GPL-3.0-or-later
// Track: the 32 x 1014 raster of one-pixel cells on which the markers move, and its colouring operations.
#pragma once

#include <array>
#include <functional>

#include "track/colour.h"

namespace carovana {

constexpr int kTrackRows = 32;
constexpr int kTrackColumns = 1014;
constexpr int kTrackCells = kTrackRows * kTrackColumns;  // 32448; index 0 is the template
constexpr int kMarkerWidth = 10;
constexpr int kFinishColumn = 1000;

// Told of every cell whose colour changes, so that a view repaints only those cells.
class TrackObserver {
public:
    virtual ~TrackObserver() = default;
    virtual void cellChanged(int index, Colour colour) = 0;
};

class Track {
public:
    // Row i (1..32), column x (0..1013) is cell 1014 * (i - 1) + 1 + x.
    static constexpr int SegmentIndex(int i, int x) { return kTrackColumns * (i - 1) + 1 + x; }

    // Row and column of a cell index 1..32448.
    static constexpr int RowOf(int index) { return (index - 1) / kTrackColumns + 1; }
    static constexpr int ColumnOf(int index) { return (index - 1) % kTrackColumns; }

    Track() = default;
    // A copy has the cells and no observer: a copy for a replay or a picture must never draw
    // on the view of the track it was copied from.
    Track(const Track& other) : cells_(other.cells_) {}
    Track& operator=(const Track& other) {
        cells_ = other.cells_;
        return *this;
    }

    void setObserver(TrackObserver* observer) { observer_ = observer; }

    // Colours every row: columns 0..9 white, the rest black; afterRow runs once after each row.
    void BuildTrack(const std::function<void()>& afterRow = {});

    void PaintColumns(int i, int first, int last, Colour c);
    void ResetRow(int i, Colour c);
    // Column p + 10 takes the colour of p + 9, then column p takes the trail t.
    void AdvanceMarker(int i, int p, Colour t);
    // Column p + 5 takes the colour of p + 4: the motorbike half follows its rider.
    void AdvanceSplit(int i, int p);
    // Column p + 9 goes black, then column p - 1 takes the colour of p.
    void RetreatMarker(int i, int p);
    // Every cell takes the colour it has in other, so that the observer hears only the cells that
    // differ: a whole moment of a trip shown at once.
    void ShowCellsOf(const Track& other);
    // One cell takes colour c, as a run's operation would give it: a trip's logged changes replayed.
    void setCell(int index, Colour c) { set(index, c); }

    // The last colour written to a cell; cell 0 is the white template, never shown or recoloured.
    Colour colour(int index) const;
    Colour colourAt(int i, int x) const { return colour(SegmentIndex(i, x)); }

private:
    void set(int index, Colour c);
    Colour get(int index) const;

    std::array<Colour, kTrackCells + 1> cells_{};
    TrackObserver* observer_ = nullptr;
};

}  // namespace carovana
