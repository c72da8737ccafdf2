// SPDX-License-Identifier: GPL-3.0-or-later
// The browser page's texts, made without Qt, against the desktop's own for the same cases: the
// diagram's caption and moments, and the guide with the case's numbers.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "diagram/diagram_texts.h"
#include "simulation/case_validation.h"
#include "simulation/lower_bound.h"
#include "simulation/speed_setup.h"
#include "fake_display.h"
#include "support/replay_of_validated.h"
#include "support/trip_cases.h"
#include "simulation/trip_lines.h"
#include "web/engine/diagram_bridge.h"
#include "web/engine/diagram_words.h"
#include "web/engine/guide_words.h"
#include "web/engine/moment_words.h"
#include "window/command_keys.h"
#include "window/guide/guide_text.h"

namespace carovana {
namespace {

using testing::FixedCase;
using testing::ManualCase;
using testing::RandomCase;

struct Case {
    // PrintTo shows it, and it becomes the end of the test's name once each character that is not
    // a letter or digit turns into "_", so two names may not differ in punctuation alone.
    const char* name;
    TripCase trip;
};

// All alike; a few listed; many as a range; a group smaller than all; fast walkers near the
// motorbike; the shortest and the longest paths.
const Case kCases[] = {
    {"default", FixedCase(32, 10, 10)},
    {"five listed", ManualCase({5, 10, 15, 20, 40}, 20)},
    {"eight listed", ManualCase({1, 2, 3, 5, 8, 13, 21, 34}, 7)},
    {"nine as a range", ManualCase({3, 3, 4, 9, 9, 9, 30, 60, 61}, 12)},
    {"two fast", ManualCase({98, 99}, 1)},
    {"random 32 to 40", RandomCase(32, 40, 50, 7)},
    {"random 8 to 99", RandomCase(8, 99, 33, 3)},
    {"slow one", ManualCase({1, 90, 95}, 50)},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Case's namespace; a
// failing case is then shown by its name.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// Holds no state: each test plans its case afresh from GetParam().trip, so no test depends on
// another having run first.
class PageWords : public ::testing::TestWithParam<Case> {};

// The desktop's view of a planned case. The page's side is fed from this scene or from the same
// PlanAhead, so a difference comes from the wording or the lines, not from two different plans.
DiagramScene SceneOf(const PlanAhead& ahead) { return PlannedScene(ahead.state, ahead.plan); }

// The values are given by position and must follow the order of PlanFigures' fields. This overload
// takes a scene; page::FiguresOf, used for the guide, starts from a PlanAhead.
page::PlanFigures FiguresOf(const DiagramScene& scene) {
    return {scene.hasPlan, scene.plan.predicted, scene.lowerBound, scene.walkingAlone};
}

// The page's functions take the scene's values one by one, the desktop's take the whole scene.
// QString becomes UTF-8 for the comparison, so accented letters must match byte for byte.
TEST_P(PageWords, CaptionReadsAsTheDesktops) {
    const PlanAhead ahead = PlanOfCase(GetParam().trip);
    const DiagramScene scene = SceneOf(ahead);
    EXPECT_EQ(page::CaseWords(scene.speeds, scene.lengthKm), CaseText(scene).toStdString());
    EXPECT_EQ(page::FiguresWords(FiguresOf(scene)), FiguresText(scene).toStdString());
    EXPECT_EQ(page::BoundWords(FiguresOf(scene)), BoundText(scene).toStdString());
}

// At every event's time and between two of them, the words of the moment, with and without the
// motorbike's turns.
TEST_P(PageWords, MomentsReadAsTheDesktops) {
    const PlanAhead ahead = PlanOfCase(GetParam().trip);
    // The markers go onto a track already built, and the replay is given that painted track as its
    // start.
    Track start = testing::BuiltTrack();
    PaintStartMarkers(ahead.state, start);
    // The replay gets a copy, so whatever it does to its state leaves ahead as it was planned.
    RunState validated = ahead.state;
    const TripReplay replay = testing::ReplayOfValidated(validated, ahead.plan.Lung, start);
    const std::vector<RunEvent>& events = replay.events();
    // Without events only hour 0 would be compared and the test would pass having checked next to
    // nothing.
    ASSERT_FALSE(events.empty());
    // Events at 0.5 and 1.0 hours give the moments 0, 0.5, 0.75 and 1.0. The last event has no
    // successor, hence no midpoint after it; two events at the same hour just repeat that hour.
    std::vector<double> moments{0};
    for (std::size_t k = 0; k < events.size(); ++k) {
        moments.push_back(events[k].hours);
        if (k + 1 < events.size()) moments.push_back((events[k].hours + events[k + 1].hours) / 2);
    }
    for (const double h : moments) {
        SCOPED_TRACE(h);
        EXPECT_EQ(web::EventsAtText(events, h), EventsAtText(events, h).toStdString());
        EXPECT_EQ(web::EventsWords(events, h, web::Turns::Named), EventsWords(events, h, Turns::Named).toStdString());
    }
}

QJsonObject Parsed(const std::string& json) {
    // The check below is an EXPECT because ASSERT cannot be used in a function that returns a
    // value. After a parse error the object is empty and the caller's own comparisons fail too;
    // the message quotes only the first 200 characters.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << json.substr(0, 200);
    return document.object();
}

// The lines as the page receives them, point for point and bit for bit, against the desktop's.
void ExpectSameLines(const QJsonObject& got, const TripLines& lines) {
    const QJsonArray participants = got["participants"].toArray();
    // The sizes are asserted before indexing, since the loops run over the desktop's lines. An
    // ASSERT here leaves this function only; the calling test goes on.
    ASSERT_EQ(participants.size(), static_cast<qsizetype>(lines.participants.size()));
    for (std::size_t k = 0; k < lines.participants.size(); ++k) {
        const QJsonArray segments = participants[static_cast<qsizetype>(k)].toArray();
        ASSERT_EQ(segments.size(), static_cast<qsizetype>(lines.participants[k].size())) << "participant " << k + 1;
        for (std::size_t s = 0; s < lines.participants[k].size(); ++s) {
            const TripSegment& want = lines.participants[k][s];
            const QJsonArray seg = segments[static_cast<qsizetype>(s)].toArray();
            // A segment is an array: hours and km where it starts, hours and km where it ends,
            // then 1 when riding. The doubles are compared exactly, so the JSON must carry enough
            // digits to read back as the same value.
            EXPECT_EQ(seg[0].toDouble(), want.from.hours);
            EXPECT_EQ(seg[1].toDouble(), want.from.km);
            EXPECT_EQ(seg[2].toDouble(), want.to.hours);
            EXPECT_EQ(seg[3].toDouble(), want.to.km);
            EXPECT_EQ(seg[4].toInt() == 1, want.riding) << "participant " << k + 1 << " segment " << s;
        }
    }
    const QJsonArray bike = got["motorbike"].toArray();
    ASSERT_EQ(bike.size(), static_cast<qsizetype>(lines.motorbike.size()));
    for (std::size_t k = 0; k < lines.motorbike.size(); ++k) {
        // A point of the motorbike's line is a pair, hours first and then km.
        EXPECT_EQ(bike[static_cast<qsizetype>(k)].toArray()[0].toDouble(), lines.motorbike[k].hours);
        EXPECT_EQ(bike[static_cast<qsizetype>(k)].toArray()[1].toDouble(), lines.motorbike[k].km);
    }
}

// What the page's diagram is handed: the plan's lines and colours, its figures, and the run's
// lines and marks at moments of the trip, all as the desktop's diagram has them.
TEST_P(PageWords, DiagramIsHandedTheDesktopsLines) {
    const PlanAhead ahead = PlanOfCase(GetParam().trip);
    const DiagramScene scene = SceneOf(ahead);
    const QJsonObject got = Parsed(page::DiagramSceneJson(&ahead));
    EXPECT_TRUE(got["hasPlan"].toBool());
    EXPECT_EQ(got["predicted"].toDouble(), scene.plan.predicted);
    EXPECT_EQ(got["latestArrival"].toDouble(), scene.plan.latestArrival);
    EXPECT_EQ(got["lowerBound"].toDouble(), scene.lowerBound);
    EXPECT_EQ(got["caseWords"].toString(), CaseText(scene));
    EXPECT_EQ(got["figuresWords"].toString(), FiguresText(scene));
    const QJsonArray colours = got["colours"].toArray();
    ASSERT_EQ(colours.size(), static_cast<qsizetype>(scene.colours.size()));
    for (std::size_t k = 0; k < scene.colours.size(); ++k) {
        const Colour c = scene.colours[k];
        // Two lower-case hex digits for each component: red 255, green 128, blue 0 must read
        // "#ff8000".
        EXPECT_EQ(colours[static_cast<qsizetype>(k)].toString().toStdString(),
                  QString::asprintf("#%02x%02x%02x", RedOf(c), GreenOf(c), BlueOf(c)).toStdString());
    }
    ExpectSameLines(got["plan"].toObject(), PlanLines(scene.plan));

    Track start = testing::BuiltTrack();
    PaintStartMarkers(ahead.state, start);
    RunState validated = ahead.state;
    const TripReplay replay = testing::ReplayOfValidated(validated, ahead.plan.Lung, start);
    // Shares of the whole trip, both ends included: with an end at 10 hours, 0.37 looks at hour
    // 3.7.
    for (const double share : {0.0, 0.1, 0.37, 0.5, 0.99, 1.0}) {
        const double hours = replay.endHours() * share;
        SCOPED_TRACE(hours);
        const QJsonObject run = Parsed(page::DiagramRunLinesJson(ahead, replay.events(), hours));
        ExpectSameLines(run, RunLines(scene.plan, scene.speeds, replay.events(), hours));
        qsizetype marks = 0;
        // Each comparison adds 0 or 1. An event exactly at this hour counts, a Turn does not: with
        // events at 1, 2 (a Turn) and 3 hours, hour 2 expects one mark. Only the number of marks
        // is compared below, not what they hold.
        for (const RunEvent& e : replay.events()) marks += e.hours <= hours && e.kind != RunEvent::Kind::Turn;
        EXPECT_EQ(run["marks"].toArray().size(), marks);
    }
}

// Version and licence are the same literals as in PageGuide, so the two guides can differ only in
// their wording and their keys. An empty case gives the guide without a trip's numbers.
std::string DesktopGuide(const std::optional<GuideCase>& c) {
    QList<GuideKey> keys;
    for (const auto& [names, action] : KeysInWords()) keys.push_back({names, action});
    return GuideHtml(c, keys, "0.1.0", "GPL-3.0-or-later").toStdString();
}

std::string PageGuide(const std::optional<page::GuideFigures>& c, const std::vector<Command>& leftOut = {}) {
    return page::GuideHtml(c, page::KeyRows(leftOut), "0.1.0", "GPL-3.0-or-later");
}

// Up to the keys, the guide is the desktop's word for word, numbers included.
void ExpectSameUpToTheKeys(const std::string& page, const std::string& desktop) {
    const std::string keys = "<h2>I tasti</h2>";
    // If the desktop lost this heading, find would give npos and substr the whole guide, keys
    // included, so the cut would no longer be where it is meant to be.
    ASSERT_NE(desktop.find(keys), std::string::npos);
    EXPECT_EQ(page.substr(0, page.find(keys)), desktop.substr(0, desktop.find(keys)));
}

TEST_P(PageWords, GuideReadsAsTheDesktops) {
    const PlanAhead ahead = PlanOfCase(GetParam().trip);
    for (const bool validated : {true, false}) {
        ExpectSameUpToTheKeys(PageGuide(page::FiguresOf(ahead, validated)), DesktopGuide(CaseOf(ahead, validated)));
        // GuideHtmlOf puts in its own key rows and version, which is why it too is compared only
        // up to the keys; the line above passes through the figures step by step.
        ExpectSameUpToTheKeys(page::GuideHtmlOf(ahead, validated), DesktopGuide(CaseOf(ahead, validated)));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PageWords, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // GoogleTest takes only letters, digits and underscores here: "random
                             // 32 to 40" becomes "random_32_to_40". The cast is needed because
                             // isalnum is undefined for negative char values.
                             for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST(PageWordsAlone, NoPlanAndNoCase) {
    EXPECT_EQ(page::FiguresWords({}), FiguresText(DiagramScene{}).toStdString());
    EXPECT_EQ(page::CaseWords({}, 0), CaseText(DiagramScene{}).toStdString());
    EXPECT_EQ(page::ColourKeyWords(), ColourKeyText().toStdString());
    ExpectSameUpToTheKeys(PageGuide(std::nullopt), DesktopGuide(std::nullopt));
}

// A plan that misses the bound, by less than a second or by more: no case's own plan does.
TEST(PageWordsAlone, BoundMissedReadsAsTheDesktops) {
    // Hours on both sides of one second, which is 1/3600 of an hour: none, 0.4 s, just under 1 s,
    // 1 s, then 15 minutes and three and a half hours. The scene is filled by hand, with just the
    // fields the figures need.
    for (const double over : {0.0, 0.4 / 3600, 0.9999 / 3600, 1.0 / 3600, 0.25, 3.5}) {
        DiagramScene scene;
        scene.hasPlan = true;
        scene.lowerBound = 0.8;
        scene.plan.predicted = 0.8 + over;
        scene.walkingAlone = 1.2;
        EXPECT_EQ(page::FiguresWords(FiguresOf(scene)), FiguresText(scene).toStdString()) << over;
    }
}

// The key table is the desktop's, row for row, without the commands the page leaves out; and the
// guide closes with its version.
TEST(PageWordsAlone, KeyRowsAreTheDesktopsButThoseLeftOut) {
    const std::vector<Command> leftOut = {Command::Quit, Command::Experiments};
    std::vector<std::pair<std::string, std::string>> expected;
    for (const auto& [names, action] : KeysInWords()) {
        const std::string a = action.toStdString();
        // A position of 0 means the action begins with that command's name; one that merely
        // mentions it further on stays in the table.
        if (a.find("«Esci»") == 0 || a.find("«Esperimenti»") == 0) continue;
        std::string keys = names.toStdString();
        // Eight is the length of ", Ctrl+W", so the comma before the shortcut goes with it and the
        // names ahead of it stay.
        if (const auto w = keys.find(", Ctrl+W"); w != std::string::npos) keys.erase(w, 8);
        expected.emplace_back(keys, a);
    }
    std::vector<std::pair<std::string, std::string>> rows;
    for (const page::GuideKeyRow& row : page::KeyRows(leftOut, {"Ctrl+W", "Ctrl+Q"})) rows.emplace_back(row.keys, row.action);
    EXPECT_EQ(rows, expected);
    // From here on the local string is called page as well; page:: still finds the namespace,
    // because a name before :: is looked up among namespaces and types only.
    const std::string desktop = DesktopGuide(std::nullopt), page = page::GuideHtmlOf(std::nullopt, false);
    EXPECT_EQ(page, page::GuideHtml(std::nullopt, page::KeyRows(leftOut, {"Ctrl+W", "Ctrl+Q"}), "0.1.0", "GPL-3.0-or-later"));
    EXPECT_NE(page.find("<tr><td>Esc</td><td>chiude la finestra del diagramma</td></tr>"), std::string::npos);
    const std::string version = "<h2>Versione e licenza</h2>";
    // Compares from this heading to the very end. Were it missing, substr would throw on npos and
    // the test would fail.
    EXPECT_EQ(page.substr(page.find(version)), desktop.substr(desktop.find(version)));
    EXPECT_EQ(page.find("Ctrl+W"), std::string::npos);
}

// Decimals as the guide writes them: Italian, rounded, no group separator.
TEST(PageWordsAlone, DecimalsAsTheDesktops) {
    // Chosen for rounding: 1234.56789 becomes 1234,5679 at four decimals, with no mark after the
    // 1; 0.00000049 falls to zero even at six; 2.00005 lies next to a half at four.
    for (const double v : {0.0, 0.86440677966101698, 39.111111111111114, 1234.56789, 0.00000049, 2.00005, 12.5})
        for (const int decimals : {4, 6}) EXPECT_EQ(page::Decimal(v, decimals), Decimal(v, decimals).toStdString()) << v;
}

}  // namespace
}  // namespace carovana

int main(int argc, char** argv) {
    // Has to come before the application is constructed, which is when Qt picks its platform
    // plugin; offscreen lets the tests run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Lives until main returns, so it is there for all the tests. It takes Qt's own options out of
    // argv before GoogleTest reads the rest.
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
