// SPDX-License-Identifier: GPL-3.0-or-later
// The diagram's legend, read from its SVG: each entry's words, and its sample drawn as the plot
// draws the thing it names, no two alike; the colour key under the entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "diagram/diagram_file.h"
#include "planned_scene.h"
#include "svg_drawing.h"

namespace carovana::testing {
namespace {

enum class Shape { Any, Rising, Flat, Upright, Zigzag };

// How a line's corners go, in picture rows (which grow downwards).
Shape ShapeOf(const SvgShape& s) {
    if (s.points.size() < 2 || (s.kind != "path" && s.kind != "polyline")) return Shape::Any;
    const QPointF first = s.points.front(), last = s.points.back();
    int turns = 0;
    for (std::size_t k = 2; k < s.points.size(); ++k) {
        const double before = s.points[k - 1].y() - s.points[k - 2].y(), after = s.points[k].y() - s.points[k - 1].y();
        turns += before * after < 0;
    }
    if (turns >= 2) return Shape::Zigzag;
    if (first.x() == last.x()) return Shape::Upright;
    if (first.y() == last.y()) return Shape::Flat;
    return last.y() < first.y() ? Shape::Rising : Shape::Any;
}

struct Sample {
    std::vector<SvgShape> shapes;
    // What tells it apart: its shapes' kinds, pens, brushes and forms.
    std::set<std::tuple<QString, QString, QString, bool, QString, Shape>> look() const {
        std::set<std::tuple<QString, QString, QString, bool, QString, Shape>> look;
        for (const SvgShape& s : shapes) {
            const QString kind = s.kind == "polyline" ? "path" : s.kind;
            look.emplace(kind, s.stroke, s.strokeWidth, s.dashed, s.fill, ShapeOf(s));
        }
        return look;
    }
};

// What an entry's sample must draw: its shapes' kind, dash, widths, colour, brush and form.
struct Expected {
    const char* text;
    QString kind;                  // "path" also stands for a polyline
    std::optional<bool> dashed;    // of every stroke
    std::set<std::string> widths;  // empty: any
    QString stroke;                // empty: any
    std::optional<bool> filled;
    Shape shape = Shape::Any;      // of every line
};

TEST(DiagramLegend, EachEntryIsNamedPlainlyAndItsSampleIsDrawnAsThePlotDrawsItsThing) {
    const DiagramScene scene = PlannedSceneOf({10, 10}, 10);
    const std::vector<SvgShape> shapes = SvgShapes(DiagramFile(scene, {}, PictureFormat::Svg));
    ASSERT_FALSE(shapes.empty());
    // The finish line: the one white line straight across the plot.
    const auto finish = std::find_if(shapes.begin(), shapes.end(), [](const SvgShape& s) {
        return s.kind == "polyline" && s.points.size() == 2 && s.points[0].y() == s.points[1].y() &&
               s.points[1].x() - s.points[0].x() > 800 && s.stroke == "#ffffff";
    });
    ASSERT_NE(finish, shapes.end()) << "no finish line";

    const QString cyan = "#00ffff";  // where both gradients start: every participant's first colour
    const Expected expected[] = {
        {"piano previsto", "path", true, {"1.5", "4"}, cyan, false, Shape::Any},
        {"corsa simulata", "path", false, {"1.5", "4"}, cyan, false, Shape::Any},
        {"a piedi", "path", false, {"1.5"}, cyan, false, Shape::Rising},
        {"in moto", "path", false, {"4"}, cyan, false, Shape::Rising},
        {"la moto", "path", false, {"1.5"}, "#ff00ff", false, Shape::Zigzag},
        {"salita in moto", "circle", std::nullopt, {}, cyan, false, Shape::Any},
        {"discesa dalla moto", "rect", std::nullopt, {}, cyan, true, Shape::Any},
        {"arrivo", "circle", std::nullopt, {}, cyan, true, Shape::Any},
        {"traguardo", "path", finish->dashed, {finish->strokeWidth.toStdString()}, finish->stroke, false, Shape::Flat},
        {"tempo previsto", "path", true, {}, "", false, Shape::Upright},
        {"momento mostrato", "path", false, {}, "#508cff", false, Shape::Upright},
    };
    std::vector<Sample> samples;
    auto from = shapes.begin();
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.text);
        const auto text = std::find_if(from, shapes.end(), [&](const SvgShape& s) { return s.kind == "text" && s.text == e.text; });
        ASSERT_NE(text, shapes.end()) << "no legend entry \"" << e.text << "\" after the one before";
        // The sample is what is drawn between the text before this entry's and its own.
        auto begin = text;
        while (begin != shapes.begin() && std::prev(begin)->kind != "text") --begin;
        Sample sample{{begin, text}};
        ASSERT_FALSE(sample.shapes.empty()) << "no sample";
        std::set<std::string> widths;
        for (const SvgShape& s : sample.shapes) {
            EXPECT_EQ((s.kind == "polyline" ? QString("path") : s.kind).toStdString(), e.kind.toStdString());
            if (e.dashed) { EXPECT_EQ(s.dashed, *e.dashed); }
            if (!e.stroke.isEmpty()) { EXPECT_EQ(s.stroke.toStdString(), e.stroke.toStdString()); }
            if (e.filled) { EXPECT_EQ(s.fill != "none", *e.filled) << "fill " << s.fill.toStdString(); }
            if (e.shape != Shape::Any) { EXPECT_EQ(static_cast<int>(ShapeOf(s)), static_cast<int>(e.shape)) << "0 any, 1 rising, 2 flat, 3 upright, 4 zigzag"; }
            widths.insert(s.strokeWidth.toStdString());
        }
        if (!e.widths.empty()) { EXPECT_EQ(widths, e.widths); }
        samples.push_back(sample);
        from = std::next(text);
    }
    for (std::size_t i = 0; i < samples.size(); ++i) {
        for (std::size_t j = i + 1; j < samples.size(); ++j) {
            EXPECT_NE(samples[i].look(), samples[j].look())
                << "\"" << expected[i].text << "\" and \"" << expected[j].text << "\" draw the same sample";
        }
    }

    // Under the last entry and over the caption's case, the colour key in words.
    QString key;
    double keyY = 0;
    for (auto s = from; s != shapes.end() && s->text != "2 partecipanti a 10 km/h su 10 km"; ++s) {
        if (s->kind != "text") continue;
        key += (key.isEmpty() ? "" : " ") + s->text;
        keyY = s->points.front().y();
    }
    EXPECT_EQ(key.toStdString(), "Colori: il gruppo della moto va dal ciano al rosso per velocità, gli altri dal ciano "
                                 "al giallo; la moto è magenta.");
    EXPECT_GT(keyY, std::prev(from)->points.front().y()) << "the key beside the entries, not under them";
}

}  // namespace
}  // namespace carovana::testing
