// SPDX-License-Identifier: GPL-3.0-or-later
// The labels of a table of diagrams, as the desktop's diagram asks for them: each case's plan in
// the desktop's own layout, each line's number placed in turn, every place found then kept clear
// of. Each call comes in the desktop's Qt types and as the request the page's script sends.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QPolygonF>

#include "diagram/label_place.h"
#include "diagram/planned_scene.h"
#include "simulation/trip_lines.h"
#include "web/engine/label_request.h"

namespace carovana::testing {

struct LabelCall {
    QPolygonF way;
    std::size_t own = 0;
    QSizeF size;
    std::vector<ReadLine> readLines;
    LabelGround ground;
};

inline page::LabelRequest RequestOf(const LabelCall& call) {
    auto point = [](QPointF p) { return PlotPoint{p.x(), p.y()}; };
    auto rect = [](const QRectF& r) { return PlotRect{r.x(), r.y(), r.width(), r.height()}; };
    auto segments = [&](const std::vector<Segment>& from) {
        std::vector<PlotSegment> plain;
        for (const auto& [u, v] : from) plain.push_back({point(u), point(v)});
        return plain;
    };
    page::LabelRequest r;
    for (const QPointF p : call.way) r.way.push_back(point(p));
    r.own = call.own;
    r.size = {call.size.width(), call.size.height()};
    for (const ReadLine& line : call.readLines) r.readLines.push_back({line.participants, segments(line.segments)});
    r.ground = {segments(call.ground.lines), {}, rect(call.ground.room), call.ground.gap, call.ground.unit};
    for (const QRectF& t : call.ground.taken) r.ground.taken.push_back(rect(t));
    return r;
}

// The desktop's answer written as the page's bridge writes its own.
inline std::string PlaceJson(const std::optional<QRectF>& box) {
    if (!box) return "null";
    char text[160];
    std::snprintf(text, sizeof text, "{\"x\":%.17g,\"y\":%.17g,\"w\":%.17g,\"h\":%.17g}", box->x(), box->y(),
                  box->width(), box->height());
    return text;
}

struct LabelCase {
    std::vector<double> speeds;  // ascending
    int length;
    QSizeF area;
};

// Plans of few and many, slow and fast, far apart and close together, on a desktop's area and a phone's.
inline std::vector<LabelCase> LabelCases() {
    std::vector<LabelCase> cases = {
        {{5, 5}, 1, {1000, 600}},
        {{10, 10}, 10, {1000, 600}},
        {{5, 10, 15, 20, 40}, 20, {1000, 600}},
        {{5, 5, 60, 60}, 10, {1000, 600}},
        {{26, 43}, 30, {1000, 600}},
        {{1, 99}, 50, {1000, 600}},
        {{99, 99}, 1, {1000, 600}},
        {{9, 33, 98}, 37, {1000, 600}},
        {{95, 96, 97, 98, 99}, 3, {1000, 600}},
        {{5, 10, 15, 20, 40}, 20, {390, 440}},
        {{3, 7, 12, 30, 55, 70, 88}, 12, {1400, 840}},
    };
    std::vector<double> many;
    for (int k = 0; k < 32; ++k) many.push_back(1 + (k * 37) % 99);
    std::sort(many.begin(), many.end());
    cases.push_back({many, 50, {1000, 600}});
    cases.push_back({std::vector<double>(32, 10), 10, {1000, 600}});
    return cases;
}

inline std::string NameOf(const LabelCase& c) {
    std::string name;
    for (const double v : c.speeds) name += (name.empty() ? "" : ",") + std::to_string(static_cast<int>(v));
    return name + " on " + std::to_string(c.length) + " km in " + std::to_string(static_cast<int>(c.area.width())) +
           " x " + std::to_string(static_cast<int>(c.area.height()));
}

// Each line's number placed in turn on the case's plan: the calls and the desktop's answers.
inline void ForEachLabelCall(const LabelCase& c,
                             const std::function<void(const LabelCall&, const std::optional<QRectF>&)>& each) {
    const DiagramScene scene = PlannedSceneOf(c.speeds, c.length);
    const QRectF area(QPointF(0, 0), c.area);
    const DiagramLayout a = LayoutOf(area, scene);
    const TripLines lines = PlanLines(scene.plan);
    LabelCall call;
    std::vector<QPolygonF> ways;
    for (const std::vector<TripSegment>& segments : lines.participants) {
        QPolygonF way;
        ReadLine line{{static_cast<int>(call.readLines.size()) + 1}, {}};
        for (const TripSegment& s : segments) {
            call.ground.lines.emplace_back(a.at(s.from), a.at(s.to));
            if (way.isEmpty()) way << a.at(s.from);
            if (a.at(s.to) != way.back()) way << a.at(s.to);
        }
        for (qsizetype i = 1; i < way.size(); ++i) line.segments.emplace_back(way[i - 1], way[i]);
        call.readLines.push_back(line);
        ways.push_back(way);
    }
    ReadLine back;
    for (std::size_t k = 1; k < lines.motorbike.size(); ++k) {
        call.ground.lines.emplace_back(a.at(lines.motorbike[k - 1]), a.at(lines.motorbike[k]));
        if (lines.motorbike[k].km < lines.motorbike[k - 1].km) back.segments.push_back(call.ground.lines.back());
    }
    call.readLines.push_back(back);
    call.ground.lines.emplace_back(a.at({0, static_cast<double>(c.length)}), a.at({a.hours, static_cast<double>(c.length)}));
    call.ground.taken = {QRectF(a.plot.left() + 6 * a.unit, a.at({0, static_cast<double>(c.length)}).y() - 16 * a.unit,
                                100 * a.unit, 14 * a.unit)};
    call.ground.room = QRectF(a.plot.left() + a.unit, 4 * a.unit, area.right() - 4 * a.unit - a.plot.left(),
                              a.plot.bottom() - a.unit - 4 * a.unit);
    call.ground.gap = 5 * a.unit;
    call.ground.unit = a.unit;
    for (std::size_t k = 0; k < ways.size(); ++k) {
        if (ways[k].size() < 2) continue;
        call.way = ways[k];
        call.own = k;
        // A number's box: wider for two digits, as a measured text would be.
        call.size = QSizeF((k + 1 < 10 ? 9 : 16) * a.unit + 1, std::ceil(15 * a.unit));
        const std::optional<QRectF> box = PlaceBeside(call.way, call.own, call.size, call.readLines, call.ground);
        each(call, box);
        if (box) call.ground.taken.push_back(*box);
    }
}

}  // namespace carovana::testing
