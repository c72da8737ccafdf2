// SPDX-License-Identifier: GPL-3.0-or-later
// desktop_replay: what the desktop window shows of one case at chosen moments of its trip, as one
// JSON object, so that the browser tests hold the page against the desktop's own engine rather
// than against numbers pasted into them.
//
//   desktop_replay CASE [--length L] [QUERY...]
//   CASE: --speeds V1,V2,...  |  --fixed V --count N  |  --random M --count N --seed S
//   QUERY, each giving one entry of "moments" (null where the window would go nowhere):
//     validated      the track after "Convalida", before "Via"
//     pass:N         after pass N (0: as "Via" starts the run)
//     hours:H        a click on the diagram's time line at H hours (the last pass at or before H)
//     step:H         "Passo" from the moment shown at H: on to the end of the next pass with an event
//     previous:H     "Evento precedente" from the moment shown at H
//     next:H:UPTO    "Evento successivo" from H, the run having got as far as UPTO
//     end            the finished trip
// Hours are read and written with 17 significant digits, so that they pass through exactly.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "simulation/case_validation.h"
#include "simulation/leg_text.h"
#include "simulation/run_event_log.h"
#include "simulation/shuttle_plan.h"
#include "simulation/silent_display.h"
#include "simulation/speed_setup.h"
#include "simulation/trip_replay.h"
#include "track/track.h"

namespace carovana {
namespace {

[[noreturn]] void Fail(const std::string& why) {
    std::fprintf(stderr, "desktop_replay: %s\n", why.c_str());
    std::exit(2);
}

long WholeNumber(const std::string& text) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0') Fail("not a whole number: " + text);
    return value;
}

double Hours(const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0') Fail("not a time in hours: " + text);
    return value;
}

std::vector<std::string> Split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, by);) parts.push_back(part);
    return parts;
}

struct Request {
    TripCase trip;
    std::vector<std::string> queries;
};

Request ParseArguments(int argc, char** argv) {
    Request request;
    TripCase& trip = request.trip;
    bool speedsGiven = false;
    for (int k = 1; k < argc; ++k) {
        const std::string arg = argv[k];
        auto value = [&]() -> std::string {
            if (k + 1 >= argc) Fail(arg + " needs a value");
            return argv[++k];
        };
        if (arg == "--speeds") {
            trip.mode = SpeedMode::Manual;
            const std::vector<std::string> speeds = Split(value(), ',');
            if (speeds.size() < 2 || speeds.size() > kMaxParticipants) Fail("2 to 32 speeds");
            trip.count = static_cast<int>(speeds.size());
            for (std::size_t i = 0; i < speeds.size(); ++i) trip.manualSpeeds[i] = static_cast<int>(WholeNumber(speeds[i]));
            speedsGiven = true;
        } else if (arg == "--fixed") {
            trip.mode = SpeedMode::Fixed;
            trip.fixedSpeed = static_cast<int>(WholeNumber(value()));
            speedsGiven = true;
        } else if (arg == "--random") {
            trip.mode = SpeedMode::Random;
            trip.randomMax = static_cast<int>(WholeNumber(value()));
            speedsGiven = true;
        } else if (arg == "--count") {
            trip.count = static_cast<int>(WholeNumber(value()));
        } else if (arg == "--seed") {
            trip.seed = std::strtoull(value().c_str(), nullptr, 10);
        } else if (arg == "--length") {
            trip.lengthKm = static_cast<int>(WholeNumber(value()));
        } else if (!arg.empty() && arg[0] == '-') {
            Fail("unknown option " + arg);
        } else {
            request.queries.push_back(arg);
        }
    }
    if (!speedsGiven) Fail("no speeds: --speeds, --fixed or --random");
    if (trip.count < 2 || trip.count > kMaxParticipants) Fail("the count is 2 to 32");
    if (trip.lengthKm < 1 || trip.lengthKm > 50) Fail("the length is 1 to 50 km");
    return request;
}

// Keeps what the plan writes before the run: Tempo(1), the legs and the rows' text colours.
class PlanTexts final : public SilentDisplay {
public:
    explicit PlanTexts(int pathLength) : SilentDisplay(pathLength) {}
    void showPredicted(std::string_view text) override { predicted.assign(text); }
    void showLegs(int i, double d0, double d1, double d2) override {
        legs[static_cast<std::size_t>(i)] = {LegText(d0, '.'), LegText(d1, '.'), LegText(d2, '.')};
    }
    void setRowTextColour(int i, Colour c) override { rowColours[static_cast<std::size_t>(i)] = c; }

    std::string predicted;
    std::array<std::array<std::string, 3>, kTableSize> legs{};
    std::array<Colour, kTableSize> rowColours{};
};

// JSON writing: the few shapes this program prints.
std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string Number(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

std::string ColourText(Colour c) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02x%02x%02x", RedOf(c), GreenOf(c), BlueOf(c));
    return buffer;
}

// Each row as runs of one colour, left to right: [["000000", 1004], ...].
std::string TrackJson(const Track& track) {
    std::string out = "[";
    for (int i = 1; i <= kTrackRows; ++i) {
        out += i > 1 ? ",\n   [" : "\n   [";
        int x = 0;
        while (x < kTrackColumns) {
            const Colour c = track.colourAt(i, x);
            int run = 1;
            while (x + run < kTrackColumns && track.colourAt(i, x + run) == c) ++run;
            out += (x > 0 ? ",[" : "[") + Quoted(ColourText(c)) + "," + std::to_string(run) + "]";
            x += run;
        }
        out += "]";
    }
    return out + "]";
}

std::string MomentJson(const std::string& query, const TripMoment& moment, double hours, int participants) {
    std::string out = "{\"query\": " + Quoted(query) + ", \"pass\": " + std::to_string(moment.pass) +
                      ", \"hours\": " + Number(hours) + ", \"elapsed\": " + Quoted(moment.texts.elapsed) +
                      ", \"arrivals\": " + Quoted(moment.texts.arrivals) + ", \"impiegato\": [";
    for (int i = 1; i <= participants; ++i) {
        out += (i > 1 ? ", " : "") + Quoted(moment.texts.impiegato[static_cast<std::size_t>(i)]);
    }
    return out + "],\n  \"track\": " + TrackJson(*moment.track) + "}";
}

// The pass a step from the moment at hours ends with: the run goes on and is suspended again at
// the end of the first pass in which somebody is picked up, dropped off or arrives (or the
// motorbike turns, always with a drop-off). An event's time is the end of its pass.
std::optional<double> StepFrom(const TripReplay& replay, double hours) {
    const double shown = replay.hoursAfter(replay.momentAt(hours).pass);
    for (const RunEvent& e : replay.events()) {
        if (e.hours > shown) return e.hours;
    }
    return std::nullopt;
}

std::optional<double> HoursOfQuery(const TripReplay& replay, const std::string& query) {
    const std::vector<std::string> parts = Split(query, ':');
    const std::string& kind = parts.empty() ? query : parts[0];
    auto argument = [&](std::size_t k) {
        if (parts.size() <= k) Fail("the query " + query + " needs a value");
        return parts[k];
    };
    if (kind == "end") return replay.endHours();
    if (kind == "pass") return replay.hoursAfter(WholeNumber(argument(1)));
    if (kind == "hours") return replay.hoursAfter(replay.momentAt(Hours(argument(1))).pass);
    if (kind == "step") return StepFrom(replay, Hours(argument(1)));
    if (kind == "previous") return replay.eventBefore(Hours(argument(1)));
    if (kind == "next") return replay.eventAfter(Hours(argument(1)), Hours(argument(2)));
    Fail("unknown query " + query);
}

std::string EventsJson(const std::vector<RunEvent>& events) {
    std::string out = "[";
    for (std::size_t k = 0; k < events.size(); ++k) {
        const RunEvent& e = events[k];
        out += (k > 0 ? ",\n  " : "\n  ") + std::string("{\"kind\": ") + Quoted(KindName(e.kind)) +
               ", \"participant\": " + std::to_string(e.participant) + ", \"hours\": " + Number(e.hours) +
               ", \"km\": " + Number(e.km) + "}";
    }
    return out + "]";
}

int Main(int argc, char** argv) {
    const Request request = ParseArguments(argc, argv);
    const TripCase& trip = request.trip;

    // As the window has it: the load, the track built, then "Convalida".
    RunState state;
    SetLoadDefaults(state);
    Track track;
    track.BuildTrack();
    ValidateCase(trip, state);
    ColourRowsBySpeed(state);
    PaintStartMarkers(state, track);
    const Track validatedTrack(track);

    // "Via": the plan writes its texts, then the run goes on from where it left the state.
    PlanTexts plan(trip.lengthKm);
    const WorkingState start = PlanTrip(state, track, plan);
    const TripReplay replay(state, start, track);
    const int n = state.NumPart;

    std::string out = "{\"participants\": " + std::to_string(n) + ", \"group_size\": " + std::to_string(start.NGruppo) +
                      ", \"length_km\": " + std::to_string(trip.lengthKm) + ", \"speeds\": [";
    for (int i = 1; i <= n; ++i) out += (i > 1 ? ", " : "") + Number(state.Vel[static_cast<std::size_t>(i)]);
    out += "],\n \"predicted\": " + Quoted(plan.predicted) + ",\n \"legs\": [";
    for (int i = 1; i <= n; ++i) {
        const auto& legs = plan.legs[static_cast<std::size_t>(i)];
        out += (i > 1 ? ", [" : "[") + Quoted(legs[0]) + ", " + Quoted(legs[1]) + ", " + Quoted(legs[2]) + "]";
    }
    out += "],\n \"row_text_colours\": [";
    for (int i = 1; i <= n; ++i) out += (i > 1 ? ", " : "") + Quoted(ColourText(plan.rowColours[static_cast<std::size_t>(i)]));
    out += "],\n \"passes\": " + std::to_string(replay.passes()) + ", \"end_hours\": " + Number(replay.endHours()) +
           ",\n \"events\": " + EventsJson(replay.events()) + ",\n \"moments\": [";
    for (std::size_t q = 0; q < request.queries.size(); ++q) {
        const std::string& query = request.queries[q];
        out += q > 0 ? ",\n " : "\n ";
        if (query == "validated") {
            TripMoment before{0, start, std::make_shared<Track>(validatedTrack), {}};
            out += MomentJson(query, before, 0, 0);
            continue;
        }
        const std::optional<double> hours = HoursOfQuery(replay, query);
        if (!hours) {
            out += "null";
            continue;
        }
        out += MomentJson(query, replay.momentAt(*hours), *hours, n);
    }
    out += "]}\n";
    std::fputs(out.c_str(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace
}  // namespace carovana

int main(int argc, char** argv) { return carovana::Main(argc, argv); }
