// SPDX-License-Identifier: GPL-3.0-or-later
// carovana-sim as a user runs it: exit status, stdout and stderr, and the files it writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <QImage>

#include "json_fields.h"
#include "support/run_process.h"
#include "track/colour.h"
#include "support/temp_folder.h"
#include "support/pixels.h"
#include "support/worked_trips.h"
#include "usage_error.h"

namespace carovana::cli {
namespace {

using testing::Field;
using testing::Items;
using carovana::testing::ProcessResult;
using carovana::testing::RunProcess;

// Each call starts a new process, so runs share nothing but the files they write, and standard
// output is collected by default.
ProcessResult Sim(const std::vector<std::string>& args) { return RunProcess(CAROVANA_SIM_PATH, args); }

using carovana::testing::SpeedList;
using carovana::testing::WorkedTrip;
using carovana::testing::WorkedTrips;

std::vector<std::string> SpeedsArgs(const std::vector<int>& speeds, int length) {
    return {"--speeds", SpeedList(speeds), "--length", std::to_string(length)};
}

// Runs each worked trip through the program and compares the JSON with the figures the trip
// states. A trip may leave some unstated, as an empty text, a row past the end of a list or an
// empty list, and those checks are skipped.
TEST(CarovanaSim, WorkedCasesGiveTheirFigures) {
    for (const WorkedTrip& c : WorkedTrips()) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = SpeedsArgs(c.speeds, c.length);
        args.push_back("--json");
        const ProcessResult r = Sim(args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        const std::string& json = r.out;
        EXPECT_EQ(Field(json, "participants"), std::to_string(c.speeds.size()));
        EXPECT_EQ(Field(json, "group_size"), std::to_string(c.groupSize));
        if (*c.predicted) {
            EXPECT_EQ(Field(json, "predicted"), c.predicted);
        }
        if (*c.elapsed) {
            EXPECT_EQ(Field(json, "elapsed"), c.elapsed);
        }
        EXPECT_EQ(Field(json, "arrivals"), c.arrivals);

        const auto rows = Items(Field(json, "rows"));
        ASSERT_EQ(rows.size(), c.speeds.size()) << json;
        for (std::size_t k = 0; k < rows.size(); ++k) {
            SCOPED_TRACE("row " + std::to_string(k + 1));
            const std::string& row = rows[k];
            EXPECT_EQ(Field(row, "speed"), std::to_string(c.speeds[k]));
            // The bound comes first, as times may hold fewer entries than there are rows.
            if (k < c.times.size() && *c.times[k]) {
                EXPECT_EQ(Field(row, "time"), c.times[k]);
            }
            if (k < c.legs.size() && !c.legs[k].empty()) {
                EXPECT_EQ(Items(Field(row, "legs")), std::vector<std::string>(c.legs[k].begin(), c.legs[k].end()));
            }
            // Colours have to be given for every row or for none, since c.colours[k] is read with
            // no bound of its own.
            if (!c.colours.empty()) {
                const Colour colour = c.colours[k];
                // The JSON gives a colour as red, green and blue in decimal, so the packed value
                // is taken apart to match.
                EXPECT_EQ(Items(Field(row, "colour")),
                          (std::vector<std::string>{std::to_string(RedOf(colour)), std::to_string(GreenOf(colour)),
                                                    std::to_string(BlueOf(colour))}));
            }
            // The group is the first groupSize rows: with 9, 33 and 98 and a group of two, rows 0
            // and 1 give true and row 2 false. The cast keeps the comparison between signed
            // numbers.
            EXPECT_EQ(Field(row, "in_group"), static_cast<int>(k) < c.groupSize ? "true" : "false");
            // Every participant has arrived, so his marker stands just past the finish line.
            EXPECT_EQ(Field(row, "marker_column"), "1000");
            EXPECT_EQ(Items(Field(row, "colour")).size(), 3u);
        }
    }
}

// The other ways of giving the speeds give the run of the same speeds given one by one, sorted.
TEST(CarovanaSim, FixedAndUnsortedSpeedsRunAsTheSortedListDoes) {
    // Each row pairs a command line with the sorted list it should amount to: 30,10,20,10 becomes
    // 10, 10, 20, 30. Where args leaves the length out, the 10 km default applies, and the third
    // field states it openly for the listed run.
    const struct {
        std::vector<std::string> args;
        std::vector<int> speeds;
        int length;
    } cases[] = {
        {{"--fixed", "10", "--count", "2"}, {10, 10}, 10},
        {{"--fixed", "1", "--count", "32", "--length", "10"}, std::vector<int>(32, 1), 10},
        {{"--speeds", "30,10,20,10"}, {10, 10, 20, 30}, 10},
        {{"--speeds", "98,9,33", "--length", "37"}, {9, 33, 98}, 37},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[1]);
        std::vector<std::string> args = c.args;
        args.push_back("--json");
        std::vector<std::string> listed = SpeedsArgs(c.speeds, c.length);
        listed.push_back("--json");
        const ProcessResult r = Sim(args);
        ASSERT_EQ(r.status, 0) << r.err;
        const ProcessResult sorted = Sim(listed);
        ASSERT_EQ(sorted.status, 0) << sorted.err;
        const auto rows = Items(Field(r.out, "rows"));
        ASSERT_EQ(rows.size(), c.speeds.size());
        for (std::size_t k = 0; k < rows.size(); ++k) {
            EXPECT_EQ(Field(rows[k], "speed"), std::to_string(c.speeds[k])) << "row " << k + 1;
        }
        // Byte for byte the same, so the JSON must not tell which option gave the speeds or in
        // what order they came.
        EXPECT_EQ(r.out, sorted.out);
    }
}

// 37 km at 98 km/h take 37 / 98 = 0.3776 hours, or 1359.2 seconds, which is 22 minutes and 39
// seconds. Sorting moves him from first on the command line to the third row.
TEST(CarovanaSim, ThirdWalkerArrivesAloneAtHisWalkingTime) {
    const ProcessResult r = Sim({"--speeds", "98,9,33", "--length", "37", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto rows = Items(Field(r.out, "rows"));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(Field(rows[2], "speed"), "98");
    EXPECT_EQ(Field(rows[2], "time"), "0h22m39s");
    EXPECT_EQ(Field(rows[2], "moto_hours"), "0");
}

TEST(CarovanaSim, JsonGivesTheBoundTheTimeAloneAndTheEventsInOrder) {
    const WorkedTrip& four = carovana::testing::Worked("5, 10, 15, 20 on 20 km");
    std::vector<std::string> args = SpeedsArgs(four.speeds, four.length);
    args.push_back("--json");
    const ProcessResult r = Sim(args);
    ASSERT_EQ(r.status, 0) << r.err;
    const double predicted = std::stod(Field(r.out, "predicted_hours"));
    // For this trip the lower bound is reached, so the two may differ by rounding at most.
    EXPECT_NEAR(std::stod(Field(r.out, "lower_bound_hours")), predicted, 1e-9);
    // The slowest, at 5, sets this: 20 / 5 is exactly 4, so no tolerance is needed.
    EXPECT_EQ(std::stod(Field(r.out, "walking_alone_hours")), 20.0 / 5);
    const auto events = Items(Field(r.out, "events"));
    // Four in the group: 4 pick-ups, 4 drop-offs, 3 turns, 4 arrivals.
    std::map<std::string, int> kinds;
    double previous = 0;
    for (const auto& e : events) {
        ++kinds[Field(e, "kind")];
        const double t = std::stod(Field(e, "time_hours"));
        // Equal times pass, as events can share a moment, such as a drop-off and the turn that
        // follows.
        EXPECT_GE(t, previous) << e;
        previous = t;
    }
    // Comparing whole maps also fails on a kind that is not listed.
    EXPECT_EQ(kinds, (std::map<std::string, int>{{"arrival", 4}, {"dropoff", 4}, {"pickup", 4}, {"turn", 3}}));
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(Field(events.back(), "time"), four.elapsed);
    // At or past the finish by less than one pass's ride, L / 1000 km.
    EXPECT_GE(std::stod(Field(events.back(), "km")), 20.0);
    // 20 / 1000 is 0.02, so the last event may stand anywhere from 20 km up to, but not at, 20.02.
    EXPECT_LT(std::stod(Field(events.back(), "km")), 20.0 + 20.0 / 1000);
}

TEST(CarovanaSim, EventsFollowTheTableOnlyWhenAskedFor) {
    const ProcessResult plain = Sim({"--fixed", "10", "--count", "2"});
    const ProcessResult listed = Sim({"--fixed", "10", "--count", "2", "--events"});
    ASSERT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(plain.out.find("Events:"), std::string::npos);
    // Searching backwards from position 0 can match at the very front alone, so this asks whether
    // listed begins with plain.
    ASSERT_EQ(listed.out.rfind(plain.out, 0), 0u) << "the table's lines stay as they are";
    // Participant 1 rides from the start: dropped after his time on the motorbike, at the end of d1.
    const WorkedTrip& two = carovana::testing::TwoAtTen();
    // The %s is replaced by hand in the loop, not by printf. The drop-off and the turn share one
    // template because both happen at the same time and place.
    const std::string at = std::string(two.times[0]) + "  %s  at   " + two.legs[0][1] + " km\n";
    for (const char* what : {"dropoff   1", "turn      2"}) {
        std::string line = at;
        line.replace(line.find("%s"), 2, what);
        EXPECT_NE(listed.out.find("  " + line), std::string::npos) << line << listed.out;
    }
}

TEST(CarovanaSim, PrintsAReadableTableByDefault) {
    const ProcessResult r = Sim({"--fixed", "10", "--count", "2"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const WorkedTrip& two = carovana::testing::TwoAtTen();
    EXPECT_NE(r.out.find(std::string("Predicted time: ") + two.predicted + "\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(std::string("Elapsed time:   ") + two.elapsed + "\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(std::string("Arrivals:       ") + two.arrivals + "\n"), std::string::npos) << r.out;
    for (const auto& legs : two.legs) {
        // The three spaces between the legs are part of the check, so a change in the table's
        // column spacing fails here.
        const std::string row = std::string(legs[0]) + "   " + legs[1] + "   " + legs[2];
        EXPECT_NE(r.out.find(row), std::string::npos) << row << r.out;
    }
}

TEST(CarovanaSim, SeedMakesTheDrawRepeatable) {
    const std::vector<std::string> args = {"--random", "60", "--count", "8", "--seed", "2024", "--json"};
    const ProcessResult first = Sim(args);
    const ProcessResult second = Sim(args);
    ASSERT_EQ(first.status, 0) << first.err;
    // Pins that equal seeds give equal output, not which speeds the seed 2024 draws.
    EXPECT_EQ(first.out, second.out);
    // The draw is sorted before the run, like any other.
    int previous = 0;
    for (const auto& row : Items(Field(first.out, "rows"))) {
        // atoi gives 0 for text that is not a number, which then fails the check against 1.
        const int speed = std::atoi(Field(row, "speed").c_str());
        EXPECT_GE(speed, previous);
        EXPECT_GE(speed, 1);
        EXPECT_LE(speed, 60);
        previous = speed;
    }
}

TEST(CarovanaSim, RandomMaximumOneGivesEverySpeedOne) {
    // No seed: whatever the clock gives, a maximum of 1 leaves no choice.
    const ProcessResult r = Sim({"--random", "1", "--count", "5", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto rows = Items(Field(r.out, "rows"));
    ASSERT_EQ(rows.size(), 5u);
    for (const auto& row : rows) EXPECT_EQ(Field(row, "speed"), "1");
}

TEST(CarovanaSim, HelpGoesToStdout) {
    const ProcessResult r = Sim({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("Usage: carovana-sim", 0), 0u) << r.out;
    EXPECT_EQ(r.err, "");
}

TEST(CarovanaSim, VersionGoesToStdoutAsTheProjectStatesIt) {
    // The expected text is the project() line's version and the licence, handed to this test by CMake.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--version"}, {"--fixed", "10", "--count", "2", "--version"}, {"--bogus", "--version"}}) {
        SCOPED_TRACE(args.front());
        const ProcessResult r = Sim(args);
        EXPECT_EQ(r.status, 0);
        // The whole output is compared, final newline included, so neither the other options nor a
        // table may add a line.
        EXPECT_EQ(r.out, std::string("carovana-sim ") + CAROVANA_PROJECT_VERSION + "\n" + CAROVANA_LICENSE_LINE + "\n");
        EXPECT_EQ(r.err, "");
    }
}

class CarovanaSimFiles : public carovana::testing::TempFolder {};

TEST_F(CarovanaSimFiles, BadInputGivesOneLineOnStderrAndNothingElse) {
    // The row with no-such-folder has a name ending in .png, so it gets past that rule and has to
    // be refused for its missing folder.
    const struct {
        std::vector<std::string> args;
        std::string named;
    } cases[] = {
        {{}, "--speeds"},
        {{"--fixed", "10", "--count", "2", "--length", "0"}, "--length"},
        {{"--speeds", "10,20", "--bogus"}, "--bogus"},
        {{"--speeds", "10,2.5"}, "--speeds"},
        {{"--fixed", "10", "--count"}, "--count"},
        {{"--speeds", "10,20", "--track", (folder_ / "no-such-folder" / "t.png").string()}, "--track"},
        {{"--speeds", "10,20", "--json", "--track", folder_.string()}, "--track"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        EXPECT_TRUE(carovana::testing::RefusedAsUsage([&] { return Sim(c.args); }, folder_, c.named));
    }
    // A failed write leaves nothing behind in the folder.
    EXPECT_TRUE(std::filesystem::is_empty(folder_));
}

using carovana::testing::ColourAt;

// Reads the picture back and checks it at chosen pixels, partly against the JSON of the same run.
TEST_F(CarovanaSimFiles, TrackPictureShowsTheFinalTrack) {
    const std::string file = (folder_ / "two.png").string();
    const ProcessResult r = Sim({"--fixed", "10", "--count", "2", "--json", "--track", file});
    ASSERT_EQ(r.status, 0) << r.err;
    const QImage image(QString::fromStdString(file), "PNG");
    ASSERT_FALSE(image.isNull());
    ASSERT_EQ(image.width(), 1014);
    ASSERT_EQ(image.height(), 485);

    for (int y = 0; y <= 480; ++y) ASSERT_EQ(ColourAt(image, 1000, y), kWhite) << "finish line y " << y;
    for (int y = 481; y < 485; ++y) EXPECT_EQ(ColourAt(image, 1000, y), kBlack) << "below the finish y " << y;
    // Black above row 1, between rows 1 and 2, and where rows 3.. would be.
    for (const int y : {0, 1, 2, 14, 15, 16, 17, 29, 40, 478}) {
        EXPECT_EQ(ColourAt(image, 500, y), kBlack) << "y " << y;
    }

    const auto rows = Items(Field(r.out, "rows"));
    ASSERT_EQ(rows.size(), 2u);
    for (int i = 1; i <= 2; ++i) {
        const auto rgb = Items(Field(rows[i - 1], "colour"));
        ASSERT_EQ(rgb.size(), 3u);
        // The marker's colour is taken from the JSON, so the picture and the report have to agree
        // on it.
        const Colour colore = Rgb(std::stoi(rgb[0]), std::stoi(rgb[1]), std::stoi(rgb[2]));
        for (int y = 15 * i - 12; y <= 15 * i - 2; ++y) {
            SCOPED_TRACE("row " + std::to_string(i) + " y " + std::to_string(y));
            EXPECT_EQ(ColourAt(image, 1000, y), kWhite);
            // The marker is nine columns wide and starts right after the finish line's column
            // 1000, which stays white beside it.
            for (int x = 1001; x <= 1009; ++x) EXPECT_EQ(ColourAt(image, x, y), colore) << "x " << x;
            EXPECT_EQ(ColourAt(image, 1010, y), kBlack);
            // Both rode past the middle of the path.
            EXPECT_EQ(ColourAt(image, 500, y), kYellow);
        }
    }
}

}  // namespace
}  // namespace carovana::cli
