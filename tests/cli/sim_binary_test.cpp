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

namespace carovana::cli {
namespace {

using testing::Field;
using testing::Items;
using carovana::testing::ProcessResult;
using carovana::testing::RunProcess;

ProcessResult Sim(const std::vector<std::string>& args) { return RunProcess(CAROVANA_SIM_PATH, args); }

using Legs = std::vector<std::string>;

struct WorkedCase {
    std::string name;
    std::vector<std::string> args;
    int groupSize;
    std::string predicted;  // "" when the case does not fix it
    std::string elapsed;
    std::string arrivals;
    std::vector<int> speeds;
    std::vector<std::string> times;  // Impiegato(1..N); a single entry stands for every row
    std::vector<Legs> legs;          // empty when the case does not fix them
};

TEST(CarovanaSim, WorkedCasesGiveTheirFigures) {
    const std::vector<WorkedCase> cases = {
        {"two at 10 km/h on 10 km", {"--fixed", "10", "--count", "2"}, 2, "0h14m18s", "0h14m18s",
         "2/2 + 0/0 = 2/2", {10, 10}, {"0h05m05s"},
         {{"0.000", "8.462", "1.538"}, {"1.538", "8.462", "0.000"}}},
        {"5, 10, 15, 20 on 20 km", {"--speeds", "5,10,15,20", "--length", "20"}, 4, "0h45m01s", "0h45m01s",
         "4/4 + 0/0 = 4/4", {5, 10, 15, 20}, {"0h10m16s", "0h08m20s", "0h06m10s", "0h03m45s"},
         {{"0.000", "17.103", "2.897"}, {"3.110", "13.885", "3.005"}, {"8.084", "10.288", "1.628"},
          {"13.759", "6.241", "0.000"}}},
        {"9, 33, 98 on 37 km", {"--speeds", "9,33,98", "--length", "37"}, 2, "", "0h42m32s", "2/2 + 1/1 = 3/3",
         {9, 33, 98}, {}, {{}, {}, {"0.000", "0.000", "37.000"}}},
        {"32 at 1 km/h on 10 km", {"--fixed", "1", "--count", "32", "--length", "10"}, 32, "", "3h51m56s",
         "32/32 + 0/0 = 32/32", std::vector<int>(32, 1), {"0h03m43s"}, {}},
        {"a tie at the search lets the third walk", {"--speeds", "20,20,50"}, 2, "0h12m00s", "", "", {20, 20, 50},
         {}, {{"0.000", "7.500", "2.500"}, {"2.500", "7.500", "0.000"}, {"0.000", "0.000", "10.000"}}},
        {"unsorted speeds come out sorted", {"--speeds", "30,10,20,10"}, 0, "", "", "", {10, 10, 20, 30}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = c.args;
        args.push_back("--json");
        const ProcessResult r = Sim(args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        const std::string& json = r.out;
        EXPECT_EQ(Field(json, "participants"), std::to_string(c.speeds.size()));
        if (c.groupSize > 0) {
            EXPECT_EQ(Field(json, "group_size"), std::to_string(c.groupSize));
        }
        if (!c.predicted.empty()) {
            EXPECT_EQ(Field(json, "predicted"), c.predicted);
        }
        if (!c.elapsed.empty()) {
            EXPECT_EQ(Field(json, "elapsed"), c.elapsed);
        }
        if (!c.arrivals.empty()) {
            EXPECT_EQ(Field(json, "arrivals"), c.arrivals);
        }

        const auto rows = Items(Field(json, "rows"));
        ASSERT_EQ(rows.size(), c.speeds.size()) << json;
        for (std::size_t k = 0; k < rows.size(); ++k) {
            SCOPED_TRACE("row " + std::to_string(k + 1));
            const std::string& row = rows[k];
            EXPECT_EQ(Field(row, "speed"), std::to_string(c.speeds[k]));
            if (!c.times.empty()) {
                EXPECT_EQ(Field(row, "time"), c.times.size() == 1 ? c.times[0] : c.times[k]);
            }
            if (k < c.legs.size() && !c.legs[k].empty()) {
                EXPECT_EQ(Items(Field(row, "legs")), c.legs[k]);
            }
            if (c.groupSize > 0) {
                EXPECT_EQ(Field(row, "in_group"), static_cast<int>(k) < c.groupSize ? "true" : "false");
            }
            // Every participant has arrived, so his marker stands just past the finish line.
            EXPECT_EQ(Field(row, "marker_column"), "1000");
            EXPECT_EQ(Items(Field(row, "colour")).size(), 3u);
        }
    }
}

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
    const ProcessResult r = Sim({"--speeds", "5,10,15,20", "--length", "20", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const double predicted = std::stod(Field(r.out, "predicted_hours"));
    EXPECT_NEAR(std::stod(Field(r.out, "lower_bound_hours")), predicted, 1e-9);
    EXPECT_EQ(std::stod(Field(r.out, "walking_alone_hours")), 20.0 / 5);
    const auto events = Items(Field(r.out, "events"));
    // Four in the group: 4 pick-ups, 4 drop-offs, 3 turns, 4 arrivals.
    std::map<std::string, int> kinds;
    double previous = 0;
    for (const auto& e : events) {
        ++kinds[Field(e, "kind")];
        const double t = std::stod(Field(e, "time_hours"));
        EXPECT_GE(t, previous) << e;
        previous = t;
    }
    EXPECT_EQ(kinds, (std::map<std::string, int>{{"arrival", 4}, {"dropoff", 4}, {"pickup", 4}, {"turn", 3}}));
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(Field(events.back(), "time"), "0h45m01s");
    // At or past the finish by less than one pass's ride, L / 1000 km.
    EXPECT_GE(std::stod(Field(events.back(), "km")), 20.0);
    EXPECT_LT(std::stod(Field(events.back(), "km")), 20.0 + 20.0 / 1000);
}

TEST(CarovanaSim, EventsFollowTheTableOnlyWhenAskedFor) {
    const ProcessResult plain = Sim({"--fixed", "10", "--count", "2"});
    const ProcessResult listed = Sim({"--fixed", "10", "--count", "2", "--events"});
    ASSERT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(plain.out.find("Events:"), std::string::npos);
    ASSERT_EQ(listed.out.rfind(plain.out, 0), 0u) << "the table's lines stay as they are";
    EXPECT_NE(listed.out.find("  0h05m05s  dropoff   1  at   8.462 km\n"), std::string::npos) << listed.out;
    EXPECT_NE(listed.out.find("  0h05m05s  turn      2  at   8.462 km\n"), std::string::npos) << listed.out;
}

TEST(CarovanaSim, PrintsAReadableTableByDefault) {
    const ProcessResult r = Sim({"--fixed", "10", "--count", "2"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("Predicted time: 0h14m18s\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Elapsed time:   0h14m18s\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Arrivals:       2/2 + 0/0 = 2/2\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("0.000   8.462   1.538"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("1.538   8.462   0.000"), std::string::npos) << r.out;
}

TEST(CarovanaSim, SeedMakesTheDrawRepeatable) {
    const std::vector<std::string> args = {"--random", "60", "--count", "8", "--seed", "2024", "--json"};
    const ProcessResult first = Sim(args);
    const ProcessResult second = Sim(args);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, second.out);
    // The draw is sorted before the run, like any other.
    int previous = 0;
    for (const auto& row : Items(Field(first.out, "rows"))) {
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
        EXPECT_EQ(r.out, std::string("carovana-sim ") + CAROVANA_PROJECT_VERSION + "\n" + CAROVANA_LICENSE_LINE + "\n");
        EXPECT_EQ(r.err, "");
    }
}

class CarovanaSimFiles : public carovana::testing::TempFolder {};

TEST_F(CarovanaSimFiles, BadInputGivesOneLineOnStderrAndNothingElse) {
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
        const ProcessResult r = Sim(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        ASSERT_FALSE(r.err.empty());
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
    }
    // A failed write leaves nothing behind in the folder.
    EXPECT_TRUE(std::filesystem::is_empty(folder_));
}

Colour PixelColour(const QImage& image, int x, int y) {
    const QRgb p = image.pixel(x, y);
    return Rgb(qRed(p), qGreen(p), qBlue(p));
}

TEST_F(CarovanaSimFiles, TrackPictureShowsTheFinalTrack) {
    const std::string file = (folder_ / "two.png").string();
    const ProcessResult r = Sim({"--fixed", "10", "--count", "2", "--json", "--track", file});
    ASSERT_EQ(r.status, 0) << r.err;
    const QImage image(QString::fromStdString(file), "PNG");
    ASSERT_FALSE(image.isNull());
    ASSERT_EQ(image.width(), 1014);
    ASSERT_EQ(image.height(), 485);

    for (int y = 0; y <= 480; ++y) ASSERT_EQ(PixelColour(image, 1000, y), kWhite) << "finish line y " << y;
    for (int y = 481; y < 485; ++y) EXPECT_EQ(PixelColour(image, 1000, y), kBlack) << "below the finish y " << y;
    // Black above row 1, between rows 1 and 2, and where rows 3.. would be.
    for (const int y : {0, 1, 2, 14, 15, 16, 17, 29, 40, 478}) {
        EXPECT_EQ(PixelColour(image, 500, y), kBlack) << "y " << y;
    }

    const auto rows = Items(Field(r.out, "rows"));
    ASSERT_EQ(rows.size(), 2u);
    for (int i = 1; i <= 2; ++i) {
        const auto rgb = Items(Field(rows[i - 1], "colour"));
        ASSERT_EQ(rgb.size(), 3u);
        const Colour colore = Rgb(std::stoi(rgb[0]), std::stoi(rgb[1]), std::stoi(rgb[2]));
        for (int y = 15 * i - 12; y <= 15 * i - 2; ++y) {
            SCOPED_TRACE("row " + std::to_string(i) + " y " + std::to_string(y));
            EXPECT_EQ(PixelColour(image, 1000, y), kWhite);
            for (int x = 1001; x <= 1009; ++x) EXPECT_EQ(PixelColour(image, x, y), colore) << "x " << x;
            EXPECT_EQ(PixelColour(image, 1010, y), kBlack);
            // Both rode past the middle of the path.
            EXPECT_EQ(PixelColour(image, 500, y), kYellow);
        }
    }
}

}  // namespace
}  // namespace carovana::cli
