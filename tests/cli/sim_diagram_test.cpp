// SPDX-License-Identifier: GPL-3.0-or-later
// carovana-sim --diagram: the space-time diagram of the finished run, in the format its file names.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include "cli/headless_run.h"
#include "diagram/diagram_file.h"
#include "manual_options.h"
#include "picture/qt_colour.h"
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
        "Il tempo previsto è uguale al limite inferiore, quindi nessun piano può fare meglio: questo è il migliore",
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
    const carovana::testing::DiagramByHand diagram{0.750351, kLength, carovana::testing::PlotRowsOf(image)};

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

// What an SVG of the runner holds, in the order it draws: lines with their strokes, texts with
// their place and font.
struct SvgLine {
    Stroke stroke;
    std::vector<QPointF> points;
};
struct SvgText {
    QString text;
    double x = 0, y = 0;
    QString family;
    double pixels = 0;
    bool bold = false;
    // Its width as the font sets it.
    double width() const {
        QFont font(family);
        font.setPixelSize(static_cast<int>(std::lround(pixels)));
        font.setBold(bold);
        return QFontMetricsF(font).horizontalAdvance(text);
    }
};
struct SvgPicture {
    std::vector<SvgLine> lines;
    std::vector<SvgText> texts;
};

SvgPicture ReadSvg(const std::string& svg) {
    SvgPicture picture;
    QXmlStreamReader xml(QByteArray::fromStdString(svg));
    struct Inherited {
        Stroke stroke;
        QString family;
        double pixels = 0;
        bool bold = false;
    };
    std::vector<Inherited> stack{{}};
    std::optional<SvgText> text;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            Inherited in = stack.back();
            const auto a = xml.attributes();
            if (a.hasAttribute("stroke")) in.stroke.colour = a.value("stroke").toString().toStdString();
            if (a.hasAttribute("stroke-width")) in.stroke.width = a.value("stroke-width").toString().toStdString();
            if (a.hasAttribute("stroke-dasharray")) in.stroke.dashed = a.value("stroke-dasharray") != QLatin1String("none");
            if (a.hasAttribute("font-family")) in.family = a.value("font-family").toString();
            if (a.hasAttribute("font-size")) in.pixels = a.value("font-size").toDouble();
            if (a.hasAttribute("font-weight")) in.bold = a.value("font-weight").toInt() >= 600;
            stack.push_back(in);
            if (xml.name() == QLatin1String("polyline")) {
                SvgLine line{in.stroke, {}};
                for (const QString& pair : a.value("points").toString().split(' ', Qt::SkipEmptyParts)) {
                    const QStringList xy = pair.split(',');
                    if (xy.size() == 2) line.points.emplace_back(xy[0].toDouble(), xy[1].toDouble());
                }
                picture.lines.push_back(line);
            }
            if (xml.name() == QLatin1String("text")) {
                text = SvgText{{}, a.value("x").toDouble(), a.value("y").toDouble(), in.family, in.pixels, in.bold};
            }
        } else if (xml.isCharacters() && text) {
            text->text += xml.text();
        } else if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("text") && text) {
                picture.texts.push_back(*text);
                text.reset();
            }
            stack.pop_back();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return picture;
}

std::string Joined(const std::vector<int>& speeds) {
    std::string s;
    for (const int v : speeds) s += (s.empty() ? "" : ",") + std::to_string(v);
    return s;
}

const char* const kLegendEntries[] = {"piano previsto", "corsa simulata",     "a piedi", "in moto",
                                      "la moto",        "salita in moto",     "discesa dalla moto", "arrivo",
                                      "traguardo",      "tempo previsto",     "momento mostrato"};

// The picture's parts, read from the runner's SVG of each case: the legend, under the plot; a
// number label for each distinct line, none twice; the rides drawn over the motorbike's line; the
// case in the caption; the time axis's labels whole inside the picture, apart from each other.
TEST_F(SimDiagram, EachCaseIsExplainedAndNamedInItsPicture) {
    const struct {
        std::vector<int> speeds;
        int length;
        const char* caseText;
        // The number labels, when every line has room for one; unset: at most one a line.
        std::optional<std::set<std::string>> labels;
        std::vector<std::string> ticks;  // the time axis's labels, when the case sets them
    } cases[] = {
        {{5, 10, 15, 20, 40}, 20, "5 partecipanti su 20 km: 5, 10, 15, 20, 40 km/h", std::set<std::string>{"1", "2", "3", "4", "5"}, {}},
        // Equal speeds outside the group walk one line, named by one label.
        {{5, 5, 60, 60}, 10, "4 partecipanti su 10 km: 5, 5, 60, 60 km/h", std::set<std::string>{"1", "2", "3-4"}, {}},
        // Each middle rider walks only where the first or the last walks too, and his ride has no room
        // beside it at this size: only the first and the last have a place that is theirs alone.
        {std::vector<int>(32, 10), 10, "32 partecipanti a 10 km/h su 10 km", std::set<std::string>{"1", "32"}, {}},
        // Its last tick, 0h30m00s, stands at the right edge.
        {{26, 43}, 30, "2 partecipanti su 30 km: 26, 43 km/h", std::set<std::string>{"1", "2"}, {}},
        // Under a minute: ticks in seconds.
        {{99, 99}, 1, "2 partecipanti a 99 km/h su 1 km", std::nullopt, {"0h00m00s", "0h00m10s", "0h00m20s", "0h00m30s"}},
        {{3, 7, 12, 18, 25, 31, 38, 44, 52, 60, 75, 90}, 20, "12 partecipanti su 20 km: da 3 a 90 km/h, 12 velocità diverse",
         std::nullopt, {}},
    };
    const QRegularExpression number("^\\d+(-\\d+)?(, \\d+(-\\d+)?)*$");
    const QRegularExpression time("^\\d+h\\d\\dm\\d\\ds$");
    for (const auto& c : cases) {
        SCOPED_TRACE(Joined(c.speeds) + " on " + std::to_string(c.length) + " km");
        const fs::path file = folder_ / "case.svg";
        const ProcessResult r = RunProcess(CAROVANA_SIM_PATH, {"--speeds", Joined(c.speeds), "--length",
                                                               std::to_string(c.length), "--diagram", file.string()});
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string svg = carovana::testing::FileContents(file);
        const SvgPicture picture = ReadSvg(svg);
        const auto run = RunHeadless(testing::ManualOptions(c.speeds, c.length));
        const DiagramScene scene = PlannedScene(run->state, run->work);
        const DiagramLayout layout = LayoutOf(QRectF(0, 0, kDiagramWidth, kDiagramHeight), scene);

        std::map<QString, const SvgText*> byText;
        for (const SvgText& t : picture.texts) byText.emplace(t.text, &t);
        for (const char* entry : kLegendEntries) {
            const auto at = byText.find(QString::fromUtf8(entry));
            ASSERT_NE(at, byText.end()) << "no legend entry \"" << entry << "\"";
            EXPECT_GT(at->second->y, layout.plot.bottom()) << entry << " covers the plot";
        }

        std::set<std::string> labels;
        std::vector<int> named(c.speeds.size() + 1, 0);
        for (const SvgText& t : picture.texts) {
            if (!t.bold || !number.match(t.text).hasMatch()) continue;
            labels.insert(t.text.toStdString());
            for (const QString& part : t.text.split(", ")) {
                const QStringList ends = part.split('-');
                for (int i = ends.front().toInt(); i <= ends.back().toInt(); ++i) {
                    ASSERT_LT(static_cast<std::size_t>(i), named.size()) << qPrintable(t.text);
                    ++named[static_cast<std::size_t>(i)];
                }
            }
        }
        for (std::size_t i = 1; i < named.size(); ++i) EXPECT_LE(named[i], 1) << "participant " << i << " named twice";
        if (c.labels) {
            EXPECT_EQ(labels, *c.labels);
        }

        // The motorbike's line, then every ride drawn thick over it, the plan's and the run's.
        auto hex = [](Colour colour) { return ToQColor(colour).name().toStdString(); };
        std::set<std::string> riders;
        for (const Colour colour : scene.colours) riders.insert(hex(colour));
        for (const bool dashed : {true, false}) {
            SCOPED_TRACE(dashed ? "the plan" : "the run");
            std::optional<std::size_t> motorbike, firstRide;
            for (std::size_t k = 0; k < picture.lines.size(); ++k) {
                const Stroke& s = picture.lines[k].stroke;
                if (s.dashed != dashed) continue;
                if (s.colour == hex(kDiagramMotorbike) && s.width == "1.5") motorbike = k;
                if (riders.count(s.colour) && s.width == "4") {
                    if (!firstRide) firstRide = k;
                }
            }
            ASSERT_TRUE(motorbike && firstRide);
            EXPECT_LT(*motorbike, *firstRide) << "a ride drawn under the motorbike";
        }
        // The SVG writes six figures: a line on the axis may stand a hundredth below it.
        for (const SvgLine& line : picture.lines) {
            if (line.stroke.colour != hex(kDiagramMotorbike) && !riders.count(line.stroke.colour)) continue;
            for (const QPointF& p : line.points) EXPECT_LE(p.y(), layout.plot.bottom() + 0.01) << "a line under the plot";
        }

        const std::string words = CaptionWords(svg);
        EXPECT_NE(words.find(c.caseText), std::string::npos) << "no \"" << c.caseText << "\" in: " << words;

        std::vector<const SvgText*> ticks;
        for (const SvgText& t : picture.texts) {
            if (time.match(t.text).hasMatch()) ticks.push_back(&t);
        }
        std::sort(ticks.begin(), ticks.end(), [](const SvgText* a, const SvgText* b) { return a->x < b->x; });
        ASSERT_GE(ticks.size(), 2u);
        EXPECT_GE(ticks.front()->x, 0);
        EXPECT_LE(ticks.back()->x + ticks.back()->width(), kDiagramWidth)
            << "\"" << qPrintable(ticks.back()->text) << "\" cut at the right edge";
        for (std::size_t k = 1; k < ticks.size(); ++k) {
            EXPECT_LT(ticks[k - 1]->x + ticks[k - 1]->width(), ticks[k]->x) << qPrintable(ticks[k]->text) << " overlaps";
        }
        if (!c.ticks.empty()) {
            std::vector<std::string> texts;
            for (const SvgText* t : ticks) texts.push_back(t->text.toStdString());
            EXPECT_EQ(texts, c.ticks);
        }
    }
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
