// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/engine/diagram_bridge.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "diagram/line_colours.h"
#include "simulation/case_validation.h"
#include "simulation/lower_bound.h"
#include "simulation/tempo_str.h"
#include "simulation/trip_lines.h"
#include "web/engine/diagram_words.h"
#include "web/engine/guide_words.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/bind.h>
#endif

namespace carovana::page {

namespace {

// A double in JSON that reads back as the same double.
std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            default: out += c;
        }
    }
    return out + "\"";
}

std::string CssColour(Colour c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", RedOf(c), GreenOf(c), BlueOf(c));
    return text;
}

// What the calls after a scene read: its plan and speeds, and the run's events.
struct Held {
    bool hasPlan = false;
    Schedule plan;
    std::vector<double> speeds;
    std::span<const RunEvent> events;
};
Held& TheHeld() {
    static Held held;
    return held;
}

// Which participants' lines coincide (the same points all along): each one's key is the first of
// his line, so that coinciding lines are drawn, edged and labelled as one.
std::vector<int> CoincidingKeys(const Schedule& plan) {
    std::vector<int> key(plan.participants.size());
    auto same = [](const ParticipantLine& a, const ParticipantLine& b) {
        if (a.points.size() != b.points.size()) return false;
        for (std::size_t k = 0; k < a.points.size(); ++k) {
            if (std::abs(a.points[k].hours - b.points[k].hours) > 1e-12 || std::abs(a.points[k].km - b.points[k].km) > 1e-12)
                return false;
        }
        return true;
    };
    for (std::size_t k = 0; k < key.size(); ++k) {
        key[k] = static_cast<int>(k);
        for (std::size_t j = 0; j < k; ++j) {
            if (same(plan.participants[j], plan.participants[k])) {
                key[k] = key[j];
                break;
            }
        }
    }
    return key;
}

std::string LinesJson(const TripLines& lines) {
    std::string out = "\"participants\":[";
    for (std::size_t k = 0; k < lines.participants.size(); ++k) {
        out += k > 0 ? ",[" : "[";
        for (std::size_t s = 0; s < lines.participants[k].size(); ++s) {
            const TripSegment& seg = lines.participants[k][s];
            out += (s > 0 ? ",[" : "[") + Number(seg.from.hours) + "," + Number(seg.from.km) + "," + Number(seg.to.hours) +
                   "," + Number(seg.to.km) + "," + (seg.riding ? "1" : "0") + "]";
        }
        out += "]";
    }
    out += "],\"motorbike\":[";
    for (std::size_t k = 0; k < lines.motorbike.size(); ++k)
        out += (k > 0 ? ",[" : "[") + Number(lines.motorbike[k].hours) + "," + Number(lines.motorbike[k].km) + "]";
    return out + "]";
}

std::string Mark(RunEvent::Kind kind, int participant, double hours, double km) {
    return "[" + std::to_string(static_cast<int>(kind)) + "," + std::to_string(participant) + "," + Number(hours) + "," +
           Number(km) + "]";
}

// Before a run the plan's own points are marked: each member's pick-up and drop-off, and every arrival.
std::string PlanMarksJson(const Schedule& plan) {
    std::string out;
    for (const ParticipantLine& line : plan.participants) {
        if (line.inGroup) {
            out += (out.empty() ? "" : ",") + Mark(RunEvent::Kind::PickUp, line.participant, line.points[1].hours, line.points[1].km);
            out += "," + Mark(RunEvent::Kind::DropOff, line.participant, line.points[2].hours, line.points[2].km);
        }
        out += (out.empty() ? "" : ",") +
               Mark(RunEvent::Kind::Arrival, line.participant, line.arrival().hours, line.arrival().km);
    }
    return "[" + out + "]";
}

std::optional<PlanAhead> PlanOfSpeeds(int lengthKm, const std::vector<int>& speeds) {
    if (lengthKm < 1 || lengthKm > 50 || speeds.size() < 2 || speeds.size() > static_cast<std::size_t>(kMaxParticipants))
        return std::nullopt;
    TripCase trip;
    trip.mode = SpeedMode::Manual;
    trip.count = static_cast<int>(speeds.size());
    trip.lengthKm = lengthKm;
    for (std::size_t k = 0; k < speeds.size(); ++k) {
        if (speeds[k] < 1 || speeds[k] > 99) return std::nullopt;
        trip.manualSpeeds[k] = speeds[k];
    }
    return PlanOfCase(trip);
}

}  // namespace

std::vector<int> SpeedsOf(const std::string& speeds) {
    std::vector<int> out;
    int value = 0;
    bool any = false;
    for (const char c : speeds + ",") {
        if (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
            any = true;
            if (value > 1000) value = 1000;
        } else if (c == ',') {
            if (any) out.push_back(value);
            value = 0;
            any = false;
        }
    }
    return out;
}

void UseDiagramEvents(std::span<const RunEvent> events) { TheHeld().events = events; }

std::string DiagramSceneJson(int lengthKm, const std::string& speeds) {
    Held& held = TheHeld();
    const std::optional<PlanAhead> ahead = PlanOfSpeeds(lengthKm, SpeedsOf(speeds));
    held.hasPlan = ahead.has_value();
    held.speeds.clear();
    held.plan = Schedule{};
    if (!ahead) {
        return "{\"lengthKm\":0,\"hasPlan\":false,\"figuresWords\":" + Quoted(FiguresWords({})) +
               ",\"caseWords\":\"\",\"colourKey\":" + Quoted(ColourKeyWords()) + "}";
    }
    held.plan = PlanSchedule(ahead->plan, ahead->state);
    std::vector<Colour> colours;
    for (int i = 1; i <= ahead->state.NumPart; ++i) {
        colours.push_back(ahead->state.Colore[static_cast<std::size_t>(i)]);
        held.speeds.push_back(ahead->state.Vel[static_cast<std::size_t>(i)]);
    }
    const PlanFigures figures{true, held.plan.predicted, LowerBoundHours(held.speeds, ahead->plan.Lung, kMotoSpeed),
                              WalkingAloneHours(held.speeds, ahead->plan.Lung)};
    const std::vector<int> keys = CoincidingKeys(held.plan);
    const std::vector<bool> edged = EdgedLines(colours, keys);
    std::string colourList, edgeList, groupList, keyList;
    for (std::size_t k = 0; k < colours.size(); ++k) {
        keyList += (k > 0 ? "," : "") + std::to_string(keys[k]);
        colourList += (k > 0 ? "," : "") + Quoted(CssColour(colours[k]));
        edgeList += std::string(k > 0 ? "," : "") + (edged[k] ? "true" : "false");
        groupList += std::string(k > 0 ? "," : "") + (held.plan.participants[k].inGroup ? "true" : "false");
    }
    return "{\"lengthKm\":" + std::to_string(ahead->plan.Lung) + ",\"hasPlan\":true,\"predicted\":" +
           Number(held.plan.predicted) + ",\"latestArrival\":" + Number(held.plan.latestArrival) +
           ",\"lowerBound\":" + Number(figures.lowerBound) + ",\"walkingAlone\":" + Number(figures.walkingAlone) +
           ",\"colours\":[" + colourList + "],\"edged\":[" + edgeList + "],\"inGroup\":[" + groupList + "],\"keys\":[" + keyList + "],\"plan\":{" +
           LinesJson(PlanLines(held.plan)) + "},\"marks\":" + PlanMarksJson(held.plan) +
           ",\"caseWords\":" + Quoted(CaseWords(held.speeds, ahead->plan.Lung)) +
           ",\"figuresWords\":" + Quoted(FiguresWords(figures)) + ",\"colourKey\":" + Quoted(ColourKeyWords()) +
           ",\"tpText\":" + Quoted("Tp " + TempoStr(held.plan.predicted)) + "}";
}

std::string DiagramRunLinesJson(double hours) {
    const Held& held = TheHeld();
    if (!held.hasPlan) return "{\"participants\":[],\"motorbike\":[],\"marks\":[]}";
    std::string marks;
    const double length = held.plan.lengthKm;
    for (const RunEvent& e : held.events) {
        if (e.hours > hours) break;
        if (e.kind == RunEvent::Kind::Turn) continue;
        marks += (marks.empty() ? "" : ",") + Mark(e.kind, e.participant, e.hours, std::min(e.km, length));
    }
    return "{" + LinesJson(RunLines(held.plan, held.speeds, held.events, hours)) + ",\"marks\":[" + marks + "]}";
}

std::string DiagramMomentWords(double hours, double reached) {
    return MomentWords(TheHeld().events, hours, reached);
}

std::string DiagramEventsWords(double hours) { return EventsAtWords(TheHeld().events, hours); }

std::string GuideHtmlOf(int lengthKm, const std::string& speeds, bool validated, bool hasCase) {
    std::optional<GuideFigures> figures;
    if (hasCase) {
        if (const std::optional<PlanAhead> ahead = PlanOfSpeeds(lengthKm, SpeedsOf(speeds)))
            figures = FiguresOf(*ahead, validated);
    }
    // The page has no program to quit, no experiments' window and no window of the diagram to close.
    const std::vector<GuideKeyRow> keys = KeyRows({Command::Quit, Command::Experiments, Command::CloseDiagram});
#ifdef CAROVANA_VERSION
    const std::string version = CAROVANA_VERSION;
#else
    const std::string version = "";
#endif
    return GuideHtml(figures, keys, version, "GPL-3.0-or-later");
}

}  // namespace carovana::page

#ifdef __EMSCRIPTEN__
EMSCRIPTEN_BINDINGS(carovana_diagram) {
    using namespace carovana;
    emscripten::function("diagramScene", &page::DiagramSceneJson);
    emscripten::function("diagramRunLines", &page::DiagramRunLinesJson);
    emscripten::function("diagramMomentWords", &page::DiagramMomentWords);
    emscripten::function("diagramEventsWords", &page::DiagramEventsWords);
    emscripten::function("guideHtml", &page::GuideHtmlOf);
    emscripten::function("tempoStr", &TempoStr);
}
#endif
