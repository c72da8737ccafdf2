// SPDX-License-Identifier: GPL-3.0-or-later
// carovana-sim --diagram: the space-time diagram of the finished run, in the format its file names.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <QGuiApplication>
#include <QImage>
#include <QXmlStreamReader>

#include "diagram/diagram_file.h"
#include "diagram/qt_colour.h"
#include "support/run_process.h"
#include "diagram/diagram_by_hand.h"
#include "json_fields.h"
#include "support/pixels.h"
#include "support/temp_folder.h"

namespace carovana::cli {
namespace {

namespace fs = std::filesystem;
using carovana::testing::EnvSetting;
using testing::Field;
using testing::Items;
using carovana::testing::ProcessResult;
using carovana::testing::RunProcess;

// Five distinct speeds, so that every participant has a colour of his own; the last walks alone.
const std::vector<int> kSpeeds = {5, 10, 15, 20, 40};
constexpr int kLength = 20;

ProcessResult SimDrawing(const fs::path& file) {
    return RunProcess(CAROVANA_SIM_PATH, {"--speeds", "5,10,15,20,40", "--length", "20", "--json", "--diagram",
                                          file.string()});
}


class SimDiagram : public carovana::testing::TempFolder {};

// A row's colour as the runner's JSON gives it: [red, green, blue].
Colour ReportedColour(const std::string& row) {
    const auto rgb = Items(Field(row, "colour"));
    EXPECT_EQ(rgb.size(), 3u) << row;
    if (rgb.size() != 3) return kBlack;
    return Rgb(std::stoi(rgb[0]), std::stoi(rgb[1]), std::stoi(rgb[2]));
}

struct Stroke {
    std::string colour;
    std::string width;
    bool dashed = false;
    bool operator<(const Stroke& o) const {
        return std::tie(colour, width, dashed) < std::tie(o.colour, o.width, o.dashed);
    }
};

TEST_F(SimDiagram, TheSvgIsWellFormedWithOneLineAPersonAndOneForTheMotorbike) {
    const fs::path file = folder_ / "trip.svg";
    const ProcessResult r = SimDrawing(file);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string svg = carovana::testing::FileContents(file);

    // Polylines by the stroke of the group they stand in: a way is drawn thin, a ride thick over it.
    std::map<Stroke, int> ways;
    QXmlStreamReader xml(QByteArray::fromStdString(svg));
    std::vector<Stroke> strokes{{}};
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            Stroke s = strokes.back();
            const auto a = xml.attributes();
            if (a.hasAttribute("stroke")) s.colour = a.value("stroke").toString().toStdString();
            if (a.hasAttribute("stroke-width")) s.width = a.value("stroke-width").toString().toStdString();
            if (a.hasAttribute("stroke-dasharray")) s.dashed = a.value("stroke-dasharray") != QLatin1String("none");
            strokes.push_back(s);
            if (xml.name() == QLatin1String("polyline")) ++ways[s];
        } else if (xml.isEndElement()) {
            strokes.pop_back();
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();

    // Each participant's colour as the runner reports it, the motorbike's as stated by hand.
    const auto rows = Items(Field(r.out, "rows"));
    ASSERT_EQ(rows.size(), kSpeeds.size());
    auto hex = [](Colour c) { return ToQColor(c).name().toStdString(); };
    for (std::size_t k = 0; k < kSpeeds.size(); ++k) {
        SCOPED_TRACE("participant " + std::to_string(k + 1));
        const Colour colour = ReportedColour(rows[k]);
        EXPECT_EQ((ways[{hex(colour), "1.5", true}]), 1) << "his plan, dashed";
        EXPECT_EQ((ways[{hex(colour), "1.5", false}]), 1) << "his run, solid";
    }
    EXPECT_EQ((ways[{hex(carovana::testing::kMotorbikeLine), "1.5", true}]), 1) << "the motorbike's plan";
    EXPECT_EQ((ways[{hex(carovana::testing::kMotorbikeLine), "1.5", false}]), 1) << "the motorbike's run";
    EXPECT_NE(svg.find("Tempo previsto"), std::string::npos);
}

// The caption's texts in the SVG, one after another with single spaces, however the caption wrapped.
std::string CaptionWords(const std::string& svg) {
    QXmlStreamReader xml(QByteArray::fromStdString(svg));
    QString words;
    int inText = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("text")) ++inText;
        if (xml.isEndElement() && xml.name() == QLatin1String("text")) {
            --inText;
            words += ' ';
        }
        if (xml.isCharacters() && inText > 0) words += xml.text();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return words.simplified().toStdString();
}

// Speeds 5, 10, 15, 20 on 20 km, the motorbike at 100 km/h, worked by hand:
//   (100 + v) / (100 - v) = 21/19, 11/9, 23/17, 3/2, summing to S2 = 2.3275, S3 = 3.6804, S4 = 5.1804.
//   A group of 2 takes 0.2 (S2 + 1) / (S2 - 1) = 0.5013 h < 20/15 h alone for the third; a group
//   of 3 takes 0.2 (S3 + 2) / (S3 - 2) = 0.6761 h < 20/20 h alone for the fourth: all four ride.
//   Tp = 0.2 (S4 + 3) / (S4 - 3) = 0.2 * 8.18043 / 2.18043 = 0.750351 h = 2701.26 s = 0h45m01s.
//   The bound: walker i rides at least (20 - v T) / (100 - v) hours to arrive by T, and the
//   motorbike rides forward at most (T + 20/100) / 2 hours of T. With every walker riding,
//   20 (1/95 + 1/90 + 1/85 + 1/80) - T (5/95 + 10/90 + 15/85 + 20/80) = T/2 + 0.1
//   0.918043 - 0.590213 T = 0.5 T + 0.1, T = 0.818043 / 1.090213 = 0.750351 h: 0h45m01s, as Tp.
//   The slowest alone: 20 / 5 = 4 h, 4h00m00s. Saving: 14400 - 2701.26 = 11698.74 s = 3h14m59s.
TEST_F(SimDiagram, TheCaptionShowsTheFourFiguresWorkedByHand) {
    const fs::path file = folder_ / "caption.svg";
    const ProcessResult r =
        RunProcess(CAROVANA_SIM_PATH, {"--speeds", "5,10,15,20", "--length", "20", "--diagram", file.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string words = CaptionWords(carovana::testing::FileContents(file));
    const char* expected[] = {
        "Tempo previsto: 0h45m01s",
        "Limite inferiore: 0h45m01s",
        "Il più lento a piedi da solo: 4h00m00s",
        "Risparmio con la moto: 3h14m59s",
    };
    for (const char* figure : expected) {
        EXPECT_NE(words.find(figure), std::string::npos) << "no \"" << figure << "\" in: " << words;
    }
}

// Speeds 5, 10, 15, 20, 40 on 20 km: the four slower ride and all arrive at Tp = 0.750351 h, as
// worked for the caption below; the walker at 40 km/h walks the 20 km alone in 0.5 h.
TEST_F(SimDiagram, ThePngHoldsTheFinishLineAndAWalkersEndWhereTheFiguresPutThem) {
    const fs::path file = folder_ / "trip.png";
    const ProcessResult r = SimDrawing(file);
    ASSERT_EQ(r.status, 0) << r.err;
    const QImage image(QString::fromStdString(file.string()), "PNG");
    ASSERT_EQ(image.size(), QSize(1000, 600));
    const carovana::testing::DiagramByHand diagram{0.750351, kLength};

    // The finish line at L, white across the time before anybody reaches it.
    const int finishY = diagram.row(kLength);
    int white = 0, columns = 0;
    for (double h = 0.05; h < 0.750351 * 0.5; h += 0.01, ++columns) {
        white += carovana::testing::ColourNear(image, diagram.column(h), finishY, 1, kWhite, 55);
    }
    EXPECT_GT(white, columns * 9 / 10) << "white pixels on the finish line's row " << finishY;
    // The walker at 40 km/h arrives alone at L / 40 hours, where his mark takes his colour.
    const auto rows = Items(Field(r.out, "rows"));
    ASSERT_EQ(rows.size(), kSpeeds.size());
    const Colour alone = ReportedColour(rows[4]);
    const int x = diagram.column(kLength / 40.0), y = diagram.row(kLength);
    EXPECT_TRUE(carovana::testing::ColourNear(image, x, y, 1, alone, 8)) << "at " << x << ", " << y;
    EXPECT_FALSE(carovana::testing::ColourNear(image, x - 40, y + 40, 3, alone, 8)) << "at " << x - 40 << ", " << y + 40;
}

TEST_F(SimDiagram, ThePdfIsOnePage) {
    const fs::path file = folder_ / "trip.pdf";
    const ProcessResult r = SimDrawing(file);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string pdf = carovana::testing::FileContents(file);
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
    std::size_t pages = 0;
    for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1)) {
        pages += pdf.compare(at, 12, "/Type /Pages") != 0;
    }
    EXPECT_EQ(pages, 1u);
    EXPECT_NE(pdf.find("%%EOF"), std::string::npos);
}

// What stands at the path (folders, pipes, links, look-alikes) is the writer's table in
// sim_writes_test.cpp, run for --diagram too; here the endings only the diagram takes.
TEST_F(SimDiagram, ANameWithoutAPictureEndingIsRefused) {
    for (const fs::path& path : {folder_ / "trip.txt", folder_ / "trip", folder_ / "trip.svg.txt"}) {
        SCOPED_TRACE(path.string());
        const ProcessResult r = SimDrawing(path);
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_EQ(r.out, "");
        ASSERT_FALSE(r.err.empty());
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
        EXPECT_NE(r.err.find("--diagram"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("ending in .svg, .png or .pdf"), std::string::npos) << r.err;
    }
    EXPECT_TRUE(Entries().empty());
}

// The runner draws offscreen whatever platform the variable names, also one that cannot start here.
TEST_F(SimDiagram, EveryQtPlatformSettingGivesTheSamePictureWithNoDisplay) {
    const struct {
        std::string name;
        std::vector<EnvSetting> env;
    } settings[] = {
        {"unset", {{"QT_QPA_PLATFORM", std::nullopt}}},
        {"xcb with no display", {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", std::nullopt}}},
        {"wayland with no display", {{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_DISPLAY", std::nullopt}}},
        {"a name no plugin has", {{"QT_QPA_PLATFORM", "nonsense"}}},
        {"offscreen", {{"QT_QPA_PLATFORM", "offscreen"}}},
    };
    for (const auto& setting : settings) {
        for (const char* name : {"trip.svg", "trip.png"}) {
            SCOPED_TRACE(setting.name + std::string(", ") + name);
            const fs::path file = folder_ / name;
            const ProcessResult r = RunProcess(
                CAROVANA_SIM_PATH, {"--speeds", "5,10,15,20,40", "--length", "20", "--diagram", file.string()},
                setting.env);
            EXPECT_EQ(r.signal, 0);
            ASSERT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(r.err, "");
            EXPECT_NE(r.out.find("Predicted time:"), std::string::npos);
            if (file.extension() == ".png") {
                EXPECT_EQ(QImage(QString::fromStdString(file.string()), "PNG").size(),
                          QSize(kDiagramWidth, kDiagramHeight));
            } else {
                QXmlStreamReader xml(QByteArray::fromStdString(carovana::testing::FileContents(file)));
                int polylines = 0;
                while (!xml.atEnd()) {
                    xml.readNext();
                    polylines += xml.isStartElement() && xml.name() == QLatin1String("polyline");
                }
                EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
                EXPECT_GE(polylines, 2 * static_cast<int>(kSpeeds.size()));
            }
            fs::remove(file);
        }
    }
}

TEST_F(SimDiagram, WithNoPlatformPluginToLoadTheRunnerSaysSoInOneLine) {
    // A copy of the runner beside a qt.conf that sends the toolkit to a folder with no plugins.
    const fs::path runner = folder_ / "carovana-sim";
    fs::copy_file(CAROVANA_SIM_PATH, runner);
    carovana::testing::WriteFile(folder_ / "qt.conf", "[Paths]\nPlugins=" + (folder_ / "none").string() + "\n");
    const ProcessResult r = RunProcess(runner.string(), {"--fixed", "10", "--count", "2", "--diagram",
                                                         (folder_ / "trip.svg").string()});
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.out, "");
    ASSERT_FALSE(r.err.empty());
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_NE(r.err.find("--diagram: the drawing toolkit cannot start"), std::string::npos) << r.err;
    EXPECT_EQ(Entries(), (std::vector<std::string>{"carovana-sim", "qt.conf"}));
}

}  // namespace
}  // namespace carovana::cli

// The scene is drawn in-process too, which needs the toolkit's fonts.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
