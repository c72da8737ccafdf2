// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/engine/diagram_bridge.h"

#include <algorithm>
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
#include "web/engine/json_text.h"
#include "web/engine/label_request.h"
#include "web/engine/moment_words.h"

#include "web/engine/page_bridge.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
// C linkage keeps the plain function name for the page to call, and EMSCRIPTEN_KEEPALIVE stops the
// linker from dropping functions that no C++ code calls.
#define CV_EXPORT extern "C" EMSCRIPTEN_KEEPALIVE
#else
#define CV_EXPORT extern "C"
#endif

namespace carovana::page {

namespace {

std::string Number(double v) { return web::ExactNumber(v); }

// Turns text into a JSON string literal. Bytes other than the quote, backslash and newline pass
// through unchanged, so UTF-8 text survives.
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

// Gives two JSON members without enclosing braces, so each caller can wrap them or add members of
// its own. A segment is [from hours, from km, to hours, to km, 1 if riding else 0]; a motorbike
// point is [hours, km].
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

// The kind travels as the enumerator's number, so reordering RunEvent::Kind changes what the page
// receives.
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
            // The comma needs no test here, because the pick-up has just been added.
            out += "," + Mark(RunEvent::Kind::DropOff, line.participant, line.points[2].hours, line.points[2].km);
        }
        out += (out.empty() ? "" : ",") +
               Mark(RunEvent::Kind::Arrival, line.participant, line.arrival().hours, line.arrival().km);
    }
    return "[" + out + "]";
}

std::vector<double> SpeedsOfPlan(const PlanAhead& ahead) {
    std::vector<double> speeds;
    // The state's arrays count participants from 1 and the result from 0, so element k belongs to
    // participant k + 1.
    for (int i = 1; i <= ahead.state.NumPart; ++i) speeds.push_back(ahead.state.Vel[static_cast<std::size_t>(i)]);
    return speeds;
}

}  // namespace

// The added comma makes the last number end like the others. Items without a digit add nothing, so
// "5,,7" gives {5, 7} and later values move up; characters other than digits and commas are
// skipped.
std::vector<int> SpeedsOf(const std::string& speeds) {
    std::vector<int> out;
    int value = 0;
    bool any = false;
    for (const char c : speeds + ",") {
        if (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
            any = true;
            // Capping at every digit keeps a long run of digits from overflowing int: the value
            // never exceeds 1000 * 10 + 9 before it is cut back.
            if (value > 1000) value = 1000;
        } else if (c == ',') {
            if (any) out.push_back(value);
            value = 0;
            any = false;
        }
    }
    return out;
}

// A null plan gives a shorter object with hasPlan false and only the words, so the page must test
// hasPlan before reading lines, marks or colours.
std::string DiagramSceneJson(const PlanAhead* ahead) {
    if (ahead == nullptr) {
        return "{\"lengthKm\":0,\"hasPlan\":false,\"figuresWords\":" + Quoted(FiguresWords({})) +
               ",\"caseWords\":\"\",\"colourKey\":" + Quoted(ColourKeyWords()) + "}";
    }
    const Schedule plan = PlanSchedule(ahead->plan, ahead->state);
    const std::vector<double> speeds = SpeedsOfPlan(*ahead);
    std::vector<Colour> colours;
    for (int i = 1; i <= ahead->state.NumPart; ++i) colours.push_back(ahead->state.Colore[static_cast<std::size_t>(i)]);
    const PlanFigures figures{true, plan.predicted, LowerBoundHours(speeds, ahead->plan.Lung, kMotoSpeed),
                              WalkingAloneHours(speeds, ahead->plan.Lung)};
    // The keys come first because EdgedLines needs them together with the colours to decide which
    // lines get an edge.
    const std::vector<int> keys = CoincidingKeys(plan);
    const std::vector<bool> edged = EdgedLines(colours, keys);
    std::string colourList, edgeList, groupList, keyList;
    // All four lists are filled in one pass, so position k means participant k + 1 in each of
    // them; this relies on plan.participants following the same order.
    for (std::size_t k = 0; k < colours.size(); ++k) {
        keyList += (k > 0 ? "," : "") + std::to_string(keys[k]);
        colourList += (k > 0 ? "," : "") + Quoted(web::HexColour(colours[k]));
        edgeList += std::string(k > 0 ? "," : "") + (edged[k] ? "true" : "false");
        groupList += std::string(k > 0 ? "," : "") + (plan.participants[k].inGroup ? "true" : "false");
    }
    return "{\"lengthKm\":" + std::to_string(ahead->plan.Lung) + ",\"hasPlan\":true,\"predicted\":" +
           Number(plan.predicted) + ",\"latestArrival\":" + Number(plan.latestArrival) +
           ",\"lowerBound\":" + Number(figures.lowerBound) + ",\"walkingAlone\":" + Number(figures.walkingAlone) +
           ",\"colours\":[" + colourList + "],\"edged\":[" + edgeList + "],\"inGroup\":[" + groupList +
           "],\"keys\":[" + keyList + "],\"plan\":{" + LinesJson(PlanLines(plan)) + "},\"marks\":" +
           PlanMarksJson(plan) + ",\"caseWords\":" + Quoted(CaseWords(speeds, ahead->plan.Lung)) +
           ",\"figuresWords\":" + Quoted(FiguresWords(figures)) + ",\"colourKey\":" + Quoted(ColourKeyWords()) +
           ",\"tpText\":" + Quoted("Tp " + TempoStr(plan.predicted)) + "}";
}

// Recomputes the plan from the case and overlays the run as logged up to the given hour, so the
// lines and the marks stop at the same moment.
std::string DiagramRunLinesJson(const PlanAhead& ahead, std::span<const RunEvent> events, double hours) {
    const Schedule plan = PlanSchedule(ahead.plan, ahead.state);
    std::string marks;
    const double length = plan.lengthKm;
    for (const RunEvent& e : events) {
        // Stopping at the first later event relies on the log being ordered by time.
        if (e.hours > hours) break;
        // Turns get no mark of their own, though RunLines below still receives the full list of
        // events.
        if (e.kind == RunEvent::Kind::Turn) continue;
        // The km is capped at the trip's length, so an event logged slightly past the end, say
        // 20.1 on a 20 km trip, is marked at 20.
        marks += (marks.empty() ? "" : ",") + Mark(e.kind, e.participant, e.hours, std::min(e.km, length));
    }
    return "{" + LinesJson(RunLines(plan, SpeedsOfPlan(ahead), events, hours)) + ",\"marks\":[" + marks + "]}";
}

std::string GuideHtmlOf(const std::optional<PlanAhead>& shown, bool validated) {
    std::optional<GuideFigures> figures;
    // Without a plan the figures stay empty and validated has no effect.
    if (shown) figures = FiguresOf(*shown, validated);
    // The page cannot end itself nor have Ctrl+W (the browser closes its tab), and has no
    // experiments' window; Esc closes the diagram's panel.
    const std::vector<GuideKeyRow> keys = KeyRows({Command::Quit, Command::Experiments}, {"Ctrl+W", "Ctrl+Q"});
#ifdef CAROVANA_VERSION
    const std::string version = CAROVANA_VERSION;
#else
    const std::string version;
#endif
    return GuideHtml(figures, keys, version, "GPL-3.0-or-later");
}

}  // namespace carovana::page

// The exports, on the page's one trip.
namespace {

// It must outlive the exports: the pointer they return refers to this string's storage.
std::string answer;  // the last text handed out

// Each call replaces the previous text and may free its storage, so a caller has to copy the
// result before it calls another export that answers through here.
const char* Answer(std::string text) {
    answer = std::move(text);
    return answer.c_str();
}

}  // namespace

CV_EXPORT const char* cv_diagram_scene() { return Answer(carovana::page::DiagramSceneJson(carovana::web::ThePage().plan())); }

CV_EXPORT const char* cv_diagram_run(double hours) {
    const carovana::web::PageTrip& trip = carovana::web::ThePage();
    // With no plan the answer keeps the same three members, empty, so the page can read it in the
    // same way.
    if (trip.plan() == nullptr) return Answer("{\"participants\":[],\"motorbike\":[],\"marks\":[]}");
    return Answer(carovana::page::DiagramRunLinesJson(*trip.plan(), trip.moment().log, hours));
}

CV_EXPORT const char* cv_diagram_words() {
    using namespace carovana::page;
    const carovana::ShownMoment m = carovana::web::ThePage().moment();
    // MomentWords is asked only when the moment is movable; otherwise the member is an empty
    // string rather than absent.
    return Answer("{\"moment\":" + Quoted(m.movable ? MomentWords(m.events, m.hours, m.reached) : std::string()) +
                  ",\"atCursor\":" + Quoted(carovana::web::EventsAtText(m.log, m.hours)) + "}");
}

CV_EXPORT const char* cv_place_label(const char* request) {
    return Answer(carovana::page::PlaceLabelJson(request != nullptr ? request : ""));
}

CV_EXPORT const char* cv_tempo_str(double hours) { return Answer(carovana::TempoStr(hours)); }

// Once the page's trip has a plan, that plan is shown and the arguments are ignored; before that,
// a plan is worked out from the values passed in and marked as not validated.
CV_EXPORT const char* cv_guide_html(int mode, int count, int length, int fixed, const char* speeds) {
    using namespace carovana;
    const web::PageTrip& trip = web::ThePage();
    if (trip.plan() != nullptr) return Answer(page::GuideHtmlOf(*trip.plan(), true));
    // Checked before the cast to SpeedMode below. A random case, like an unknown mode, gets the
    // guide without figures.
    if (mode < 0 || mode > 2 || mode == static_cast<int>(SpeedMode::Random)) return Answer(page::GuideHtmlOf(std::nullopt, false));
    TripCase chosen;
    chosen.mode = static_cast<SpeedMode>(mode);
    // Out-of-range values are moved to the nearest limit instead of refused, so a length of 0
    // counts as 1 and one of 80 as 50.
    chosen.count = std::clamp(count, 2, kMaxParticipants);
    chosen.lengthKm = std::clamp(length, 1, 50);
    chosen.fixedSpeed = std::clamp(fixed, 1, 99);
    const std::vector<int> given = page::SpeedsOf(speeds != nullptr ? speeds : "");
    // Stops at the shorter of the two lists, so surplus speeds are ignored and rows without one
    // keep their defaults; "5,120" sets 5 and 99.
    for (std::size_t k = 0; k < given.size() && k < chosen.manualSpeeds.size(); ++k)
        chosen.manualSpeeds[k] = std::min(given[k], 99);  // 0: the row keeps its load default
    return Answer(page::GuideHtmlOf(PlanOfCase(chosen), false));
}
