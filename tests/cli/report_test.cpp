// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "json_fields.h"
#include "simulation/leg_text.h"
#include "manual_options.h"
#include "support/worked_trips.h"

namespace carovana::cli {
namespace {

using testing::Field;
using testing::Items;
using carovana::testing::Worked;
using carovana::testing::WorkedTrip;

// One walks alone: 9 and 33 ride, 98 walks the 37 km by himself.
const WorkedTrip& OneAlone() { return Worked("9, 33, 98 on 37 km: one walks alone"); }


// strtod gives the nearest double, and reads text with no number in front as 0, so the characters
// of the text are checked separately below.
double ReadBack(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// Compares with ==, with no tolerance, so each text has to carry enough digits to single out its
// double. The double next above 0.75 differs from it by 2 to the minus 53; a text cut at 15 digits
// would read back as 0.75.
TEST(JsonNumber, ReadsBackToTheSameDouble) {
    const double values[] = {0.0,
                             1.0,
                             10.0,
                             0.1,
                             1.0 / 3.0,
                             0.23846153846153847,
                             -5.329070518200751e-15,
                             1e-5,
                             std::nextafter(0.75, 1.0),
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::denorm_min()};
    for (const double v : values) {
        const std::string text = JsonNumber(v);
        EXPECT_EQ(ReadBack(text), v) << text;
        // Shuts out inf, nan and hexadecimal forms, which strtod would read but JSON has no number
        // for.
        EXPECT_EQ(text.find_first_not_of("0123456789.-+e"), std::string::npos) << text;
    }
    // The loop would accept 10.0 or 0.1000 as well; these two ask for the short form.
    EXPECT_EQ(JsonNumber(10.0), "10");
    EXPECT_EQ(JsonNumber(0.1), "0.1");
}

// Follows the run's doubles through BuildReport and FormatJson and compares them with the fields
// of the run itself, so rounding for display at either step fails here.
TEST(FormatJson, CarriesTheRunsDoublesExactly) {
    const auto run = RunHeadless(testing::ManualOptions({5, 10, 15, 20}, 20));
    const std::string json = FormatJson(BuildReport(*run));
    EXPECT_EQ(ReadBack(Field(json, "predicted_hours")), run->work.predicted);
    EXPECT_EQ(ReadBack(Field(json, "elapsed_hours")), run->work.Trascorso);
    const auto rows = Items(Field(json, "rows"));
    ASSERT_EQ(rows.size(), 4u);
    // The run's arrays count participants from 1 and the JSON rows from 0, hence i and i - 1. Legs
    // count from 0 on both sides.
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        const std::string& row = rows[i - 1];
        EXPECT_EQ(ReadBack(Field(row, "moto_hours")), run->work.TempoMoto[i]);
        const auto legs = Items(Field(row, "legs_km"));
        ASSERT_EQ(legs.size(), 3u);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(ReadBack(legs[k]), run->work.Tratto[i][k]) << "leg " << k;
        EXPECT_EQ(Field(row, "marker_column"), std::to_string(run->work.Px[i]));
    }
    EXPECT_EQ(Field(json, "passes"), std::to_string(run->work.passes));
    EXPECT_EQ(Field(json, "trials"), std::to_string(run->work.trials));
    EXPECT_EQ(Field(json, "motorbike_column"), std::to_string(run->work.Px[0]));
}

// The third participant's kilometres are 0, 0 and 37, the whole path in the last leg. He is
// outside the group and still arrives.
TEST(BuildReport, ParticipantsOutsideTheGroupShowTheirCaptions) {
    const WorkedTrip& trip = OneAlone();
    const auto run = RunHeadless(testing::ManualOptions(trip.speeds, trip.length));
    const Report report = BuildReport(*run);
    ASSERT_EQ(report.rows.size(), 3u);
    EXPECT_EQ(report.groupSize, trip.groupSize);
    EXPECT_TRUE(report.rows[0].inGroup);
    EXPECT_TRUE(report.rows[1].inGroup);
    const ReportRow& alone = report.rows[2];
    EXPECT_FALSE(alone.inGroup);
    EXPECT_EQ(alone.speed, 98);
    EXPECT_EQ(alone.legsKm, (std::array<double, 3>{0, 0, 37}));
    EXPECT_EQ(alone.legs, (std::array<std::string, 3>{trip.legs[2][0], trip.legs[2][1], trip.legs[2][2]}));
    EXPECT_EQ(alone.time, trip.times[2]);
    EXPECT_TRUE(alone.arrived);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(report.rows[i - 1].colour, run->state.Colore[i]) << "row " << i;
}

// A run that never wrote a label reports what the cleared window shows in it.
TEST(BuildReport, UnwrittenLabelsReadAsTheClearedDisplay) {
    // Set up by hand and not through RunHeadless, so nothing has written a label. NumPart gives
    // the number of rows, two here.
    HeadlessRun run(10);
    run.state.NumPart = 2;
    const Report report = BuildReport(run);
    EXPECT_EQ(report.predicted, "0h00m00s");
    EXPECT_EQ(report.elapsed, "0h00m00s");
    EXPECT_EQ(report.arrivals, "0/0 + 0/0 = 0/0");
    ASSERT_EQ(report.rows.size(), 2u);
    EXPECT_EQ(report.rows[0].time, "0h00m00s");
    // The text alone cannot show whether the run wrote it, so the flag carries that.
    EXPECT_FALSE(report.rows[0].timeWritten);
}

TEST(FormatTable, ShowsEveryRowAndTheTotals) {
    const WorkedTrip& trip = OneAlone();
    const auto run = RunHeadless(testing::ManualOptions(trip.speeds, trip.length));
    const Report report = BuildReport(*run);
    const std::string table = FormatTable(report);
    EXPECT_NE(table.find("Predicted time: " + report.predicted + "\n"), std::string::npos) << table;
    EXPECT_NE(table.find(std::string("Elapsed time:   ") + trip.elapsed + "\n"), std::string::npos) << table;
    EXPECT_NE(table.find(std::string("Arrivals:       ") + trip.arrivals + "\n"), std::string::npos) << table;
    for (const ReportRow& row : report.rows) {
        // Each participant's line holds his speed, legs and time in that order.
        const auto at = table.find(" " + std::to_string(row.speed) + "  ");
        ASSERT_NE(at, std::string::npos) << table;
        const auto end = table.find('\n', at);
        const std::string line = table.substr(at, end - at);
        auto cursor = line.find(row.legs[0]);
        for (const std::string& piece : {row.legs[1], row.legs[2], row.time}) {
            // Has to hold before the next search: npos + 1 wraps round to 0, which would start
            // again from the front of the line.
            ASSERT_NE(cursor, std::string::npos) << line;
            // Starting one character past the last match keeps a piece with the same text as the
            // one before from matching the same place.
            cursor = line.find(piece, cursor + 1);
        }
        EXPECT_NE(cursor, std::string::npos) << line;
        EXPECT_NE(line.find(row.inGroup ? "on the motorbike" : "arrival"), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace carovana::cli
