// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "track/track.h"

namespace carovana {
namespace {

TEST(Track, SegmentIndexNumbersRowsAndColumns) {
    // Cells are numbered row by row from 1, with 1014 columns to a row: (row - 1) x 1014 + column
    // + 1. Row 17, column 500 gives 16 x 1014 + 501 = 16725.
    const struct {
        int row, column, index;
    } cases[] = {{1, 0, 1}, {1, 1013, 1014}, {2, 0, 1015}, {32, 1013, 32448}, {17, 500, 16725}};
    for (const auto& c : cases) {
        EXPECT_EQ(Track::SegmentIndex(c.row, c.column), c.index) << c.row << "," << c.column;
        // The way back, checked at both ends of a row, where an error of one would land in the
        // neighbouring row.
        EXPECT_EQ(Track::RowOf(c.index), c.row);
        EXPECT_EQ(Track::ColumnOf(c.index), c.column);
    }
}

TEST(Track, BuildShowsWhiteStartMarkersOnBlack) {
    Track track;
    int rowsBuilt = 0;
    // The callback is called once for each row built.
    track.BuildTrack([&] { ++rowsBuilt; });
    EXPECT_EQ(rowsBuilt, 32);
    EXPECT_EQ(track.colour(0), kWhite) << "the template";
    for (int i = 1; i <= kTrackRows; ++i) {
        for (int x = 0; x < kTrackColumns; ++x) {
            ASSERT_EQ(track.colourAt(i, x), x < 10 ? kWhite : kBlack) << "row " << i << " column " << x;
        }
    }
}

// Records each change in order, as a view would receive it.
struct Recorder : TrackObserver {
    std::vector<std::pair<int, Colour>> changes;
    // Keeps repeats and order, so a test can tell a cell reported twice, or too early, from the
    // right sequence.
    void cellChanged(int index, Colour c) override { changes.push_back({index, c}); }
};

class TrackFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Built before the observer is attached, so the changes of building are not recorded and
        // each test starts with an empty list.
        track.BuildTrack();
        track.setObserver(&recorder);
    }
    // Columns first..last of a row as a list of colours.
    std::vector<Colour> row(int i, int first, int last) const {
        std::vector<Colour> out;
        for (int x = first; x <= last; ++x) out.push_back(track.colourAt(i, x));
        return out;
    }
    Track track;
    Recorder recorder;
};

TEST_F(TrackFixture, AdvancingARiderMovesBothHalvesByOneColumn) {
    const Colour rider = Rgb(10, 20, 30);
    track.PaintColumns(3, 40, 44, kGreen);
    track.PaintColumns(3, 45, 49, rider);
    // Moves the ten columns 40 to 49 on by one: column 50 takes the front's colour, and column 40,
    // left behind, becomes yellow.
    track.AdvanceMarker(3, 40, kYellow);
    // The rider's colour reaches the front first; the green half follows only through the split.
    EXPECT_EQ(track.colourAt(3, 45), rider) << "not yet split";
    EXPECT_EQ(track.colourAt(3, 50), rider);
    // Turns column 45 from the rider's colour to green, so both halves are five columns wide
    // again, 41 to 45 and 46 to 50.
    track.AdvanceSplit(3, 40);
    const std::vector<Colour> expected = {kYellow, kGreen, kGreen, kGreen, kGreen, kGreen,
                                          rider,   rider,  rider,  rider,  rider,  kBlack};
    EXPECT_EQ(row(3, 40, 51), expected);
}

TEST_F(TrackFixture, RetreatingMotorbikeLeavesNoTrailAndCopiesOverWhatIsThere) {
    track.PaintColumns(2, 20, 29, kBlue);  // a walker just left of the motorbike
    track.PaintColumns(2, 30, 39, kGreen);
    // Columns 30 to 39 become 29 to 38: green is written at 29 and black at 39.
    track.RetreatMarker(2, 30);
    EXPECT_EQ(track.colourAt(2, 39), kBlack);
    EXPECT_EQ(track.colourAt(2, 29), kGreen) << "green copied over the walker's column";
    EXPECT_EQ(track.colourAt(2, 28), kBlue);
}

TEST_F(TrackFixture, ResetRowPaintsTheMarkerAndClearsTheRest) {
    // Painted up to the last column, 1013, so that a reset stopping short of the row's end would
    // show.
    track.PaintColumns(32, 500, 1013, kYellow);
    recorder.changes.clear();
    track.ResetRow(32, kRed);
    EXPECT_EQ(row(32, 0, 9), std::vector<Colour>(10, kRed));
    EXPECT_EQ(row(32, 10, 1013), std::vector<Colour>(1004, kBlack));
    EXPECT_EQ(row(31, 0, 9), std::vector<Colour>(10, kWhite)) << "the row above is untouched";
}

TEST_F(TrackFixture, TellsTheObserverOnlyOfCellsThatChange) {
    track.PaintColumns(1, 0, 9, kWhite);  // already white
    EXPECT_TRUE(recorder.changes.empty());
    track.AdvanceMarker(1, 0, kBlue);
    // The order counts: the new front, column 10, is reported before column 0, which is left
    // behind.
    const std::vector<std::pair<int, Colour>> expected = {{Track::SegmentIndex(1, 10), kWhite},
                                                          {Track::SegmentIndex(1, 0), kBlue}};
    EXPECT_EQ(recorder.changes, expected);
}

// A copy is for a replay or a picture: it draws on no view, and showing it draws only what differs.
TEST_F(TrackFixture, ACopyTellsNoObserverAndShowingItTellsOnlyTheCellsThatDiffer) {
    // Copied while the observer is attached, so the copy constructor has to leave it behind; the
    // assignment below checks the same for operator=.
    Track copy = track;
    copy.PaintColumns(5, 100, 109, kRed);
    Track assigned;
    assigned = copy;
    assigned.AdvanceMarker(6, 0, kBlue);
    EXPECT_TRUE(recorder.changes.empty()) << "a copy drew on the original's view";
    EXPECT_EQ(track.colourAt(5, 100), kBlack);

    // Twelve cells differ: ten red ones in row 5 and two in row 6.
    track.ShowCellsOf(assigned);
    std::vector<std::pair<int, Colour>> expected;
    for (int x = 100; x <= 109; ++x) expected.push_back({Track::SegmentIndex(5, x), kRed});
    expected.push_back({Track::SegmentIndex(6, 0), kBlue});
    expected.push_back({Track::SegmentIndex(6, 10), kWhite});
    // Pairs compare by index first, so this is ascending cell order, the order in which the
    // changes must be reported.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(recorder.changes, expected);
    for (int index = 1; index <= kTrackCells; ++index) ASSERT_EQ(track.colour(index), assigned.colour(index)) << index;
}

#ifndef NDEBUG
// Built only without NDEBUG, because assert does nothing when it is defined and the calls would
// not die.
TEST(TrackDeathTest, AnIndexOutsideTheRowsIsAProgrammingError) {
    Track track;
    EXPECT_DEATH(track.PaintColumns(33, 0, 0, kRed), "Assertion .* failed");
    // Column 0 has no column to its left: from cell 1 the move would write to cell 0, the
    // template.
    EXPECT_DEATH(track.RetreatMarker(1, 0), "Assertion .* failed");
}
#endif

}  // namespace
}  // namespace carovana
