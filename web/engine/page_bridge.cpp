// SPDX-License-Identifier: GPL-3.0-or-later
// The exported functions listed in page_bridge.h.
#include "web/engine/page_bridge.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "simulation/cleared_texts.h"
#include "simulation/silent_display.h"
#include "simulation/simula.h"
#include "simulation/speed_setup.h"
#include "track/track_geometry.h"
#include "web/engine/address_case.h"
#include "web/engine/json_text.h"
#include "web/engine/moment_words.h"
#include "web/engine/track_picture.h"
#include "web/engine/track_words.h"
#include "window/trip/command_list.h"
#include "window/trip/pace_entries.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
// Exposes the trip simulation to a page's script as plain C functions. cv_init must come first,
// since it makes the PageTrip and the picture that most of the others use; commands then go to the
// PageTrip, and the reading functions turn its present state into JSON or words. Texts leave
// through one shared string, so a second text call overwrites the first one's result. cv_static,
// cv_address and cv_time_run work without the page's trip.
#define CV_EXPORT extern "C" EMSCRIPTEN_KEEPALIVE
#else
// Without Emscripten the functions keep their plain C names, so native code can link to them under
// the same names.
#define CV_EXPORT extern "C"
#endif

namespace carovana::web {

namespace {

// Null until cv_init; the functions that go through it don't test for that.
std::unique_ptr<PageTrip> page;
// Points at the static object inside cv_init, so nothing here has to delete it.
TrackPicture* picture = nullptr;
std::string answer;  // the last text handed out

// The JsonText is a local of the caller and dies on its return, so its text is copied to where the
// pointer stays good.
const char* Answer(const JsonText& json) {
    answer = json.str();
    return answer.c_str();
}

// Apart from "none", these words are the very keys that WritePhases gives its flags, so a
// command's column can be looked up directly in a phase's object. Change both together.
const char* ColumnName(PhaseColumn c) {
    switch (c) {
        case PhaseColumn::None: return "none";
        case PhaseColumn::Settings: return "settings";
        case PhaseColumn::Start: return "start";
        case PhaseColumn::SuspendResume: return "suspendResume";
        case PhaseColumn::Step: return "step";
        case PhaseColumn::Clear: return "clear";
        case PhaseColumn::Quit: return "quit";
        case PhaseColumn::Move: return "move";
    }
    return "none";
}

// cv_validate takes the mode as a number instead, so a new mode needs a case here and another
// there.
const char* ModeName(SpeedMode m) {
    switch (m) {
        case SpeedMode::Fixed: return "fixed";
        case SpeedMode::Random: return "random";
        case SpeedMode::Manual: return "manual";
    }
    return "fixed";
}

const char* KindName(RunEvent::Kind k) {
    switch (k) {
        case RunEvent::Kind::PickUp: return "pickup";
        case RunEvent::Kind::DropOff: return "dropoff";
        case RunEvent::Kind::Turn: return "turn";
        case RunEvent::Kind::Arrival: return "arrival";
    }
    return "pickup";
}

// The command's key in cv_state's "can" and cv_static's "name": its own name where it has one (the
// pace's two commands share Durata), else its control's object name.
const char* CommandKey(const CommandEntry& e) { return e.name ? e.name : e.objectName; }

// Writes members, not a whole object: the caller must have an object open, and both lists become
// keys of it. WritePhases works the same way.
void WriteCommands(JsonText& json) {
    json.key("commands").open('[');
    for (const CommandEntry& e : kCommands) {
        json.open('{');
        json.key("command").whole(static_cast<int>(e.command));
        json.key("name").text(CommandKey(e));
        json.key("objectName").text(e.objectName);
        json.key("captions").open('[').text(e.captions[0]).text(e.captions[1]).close(']');
        json.key("accessibleName").text(e.accessibleName);
        json.key("tooltip").text(e.tooltip);
        json.key("keys").open('[');
        // Empty key slots are skipped rather than written as null, so the list holds real keys
        // alone and may be empty.
        for (const char* k : e.keys) {
            if (k) json.text(k);
        }
        json.close(']');
        json.key("guide").text(e.guide);
        json.key("column").text(ColumnName(e.column));
        json.key("window").text(e.window == CommandWindow::Main ? "main" : "diagram");
        json.key("everyWindow").boolean(e.everyWindow);
        json.key("repeats").boolean(e.repeats);
        json.close('}');
    }
    json.close(']');
    json.key("forwardSteps").open('[');
    // Goes through CommandKey as the command list does, so the names here match both its "name"
    // and the keys of cv_state's "can".
    for (Command c : kForwardSteps) json.text(CommandKey(SpecOf(c)));
    json.close(']');
}

void WritePhases(JsonText& json) {
    json.key("phases").open('[');
    for (Phase p : kPhases) {
        // cv_state takes its suspendCaption from this same RowOf table, so the fixed data and the
        // live state agree on the wording.
        const PhaseRow r = RowOf(p);
        json.open('{').key("phase").text(NameOf(p)).key("settings").boolean(r.settings).key("start").boolean(r.start);
        json.key("suspendResume").boolean(r.suspendResume).key("suspendCaption").text(r.suspendCaption);
        json.key("step").boolean(r.step).key("clear").boolean(r.clear).key("quit").boolean(r.quit);
        json.key("move").boolean(r.move).close('}');
    }
    json.close(']');
}

// Writes a case as one value, so it can follow a key. withSeed tells a seed that means something
// from a mere default: without it the member is still there, as null.
void WriteCase(JsonText& json, const TripCase& trip, bool withSeed) {
    json.open('{').key("mode").text(ModeName(trip.mode)).key("count").whole(trip.count);
    json.key("length").whole(trip.lengthKm).key("fixed").whole(trip.fixedSpeed).key("random").whole(trip.randomMax);
    json.key("seed");
    if (withSeed) {
        // As a string, because a script's number holds whole numbers exactly only up to 2^53,
        // while cv_validate reads a seed of 64 bits.
        json.text(std::to_string(trip.seed));
    } else {
        json.null();
    }
    json.key("speeds").open('[');
    // Other modes give an empty list. In manual mode the first count entries are read, counted
    // from 0, so count must not exceed the size of manualSpeeds.
    if (trip.mode == SpeedMode::Manual) {
        for (int k = 0; k < trip.count; ++k) json.whole(trip.manualSpeeds[static_cast<std::size_t>(k)]);
    }
    json.close(']').close('}');
}

// Keeps the points in their given order, as [hours, km] pairs without keys: a point at 0.5 hours
// and 10 km becomes [0.5,10].
void WritePoints(JsonText& json, const std::vector<TripPoint>& points) {
    json.open('[');
    for (const TripPoint& p : points) json.open('[').number(p.hours).number(p.km).close(']');
    json.close(']');
}

}  // namespace

// Valid only after cv_init. A later cv_init replaces the object, so a caller should ask again
// rather than keep the reference.
PageTrip& ThePage() { return *page; }

}  // namespace carovana::web

using namespace carovana;
using namespace carovana::web;

CV_EXPORT void cv_init(int separator) {
    // The separator must fit one ASCII char: 44 gives ',', while 0, a negative code or one from
    // 128 up falls back to '.'.
    const char s = separator > 0 && separator < 0x80 ? static_cast<char>(separator) : '.';
    // Calling again drops the former trip with its state and starts a new one; the picture below
    // is made once and stays.
    page = std::make_unique<PageTrip>(s);
    static TrackPicture thePicture;
    picture = &thePicture;
}

// Built from constants alone, so its result is the same at each call and it may run before
// cv_init. The string is still the shared one, and the next text call replaces it.
CV_EXPORT const char* cv_static() {
    JsonText json;
    json.open('{');
    WriteCommands(json);
    json.key("paces").open('[');
    for (const PaceEntry& e : kPaceEntries) json.open('{').key("seconds").whole(e.seconds).key("caption").text(e.caption).close('}');
    json.close(']').key("defaultPace").whole(kDefaultPaceEntry);
    json.key("track").open('{').key("width").whole(kAreaWidth).key("height").whole(kAreaHeight);
    json.key("rows").whole(kTrackRows).key("columns").whole(kTrackColumns).key("pitch").whole(kRowPitch);
    // cellTop1 is row 1's top; with the pitch it gives the others, row i starting at cellTop1 +
    // pitch * (i - 1).
    json.key("cellHeight").whole(kCellHeight).key("cellTop1").whole(CellTop(1)).key("finishColumn").whole(kFinishColumn);
    json.close('}');
    json.key("cleared").open('{').key("time").text(kClearedTime).key("leg").text(kClearedLeg);
    json.key("arrivals").text(kClearedArrivals).close('}');
    json.key("defaults").open('{').key("count").whole(kMaxParticipants).key("length").whole(10);
    json.key("fixed").whole(kDefaultSpeed).key("random").whole(kDefaultRandomMax).key("speed").whole(kDefaultSpeed).close('}');
    WritePhases(json);
    json.close('}');
    return Answer(json);
}

CV_EXPORT const char* cv_address(const char* fragment) {
    // A null fragment is read as an empty one, since a std::string can't be made from a null
    // pointer.
    const AddressCase parsed = ParseAddress(fragment ? fragment : "");
    JsonText json;
    json.open('{').key("notice").text(parsed.notice).key("case");
    if (parsed.trip) {
        // An address without a seed gives "seed": null, which lets the page tell that it has to
        // draw one.
        WriteCase(json, *parsed.trip, parsed.seed.has_value());
    } else {
        json.null();
    }
    json.close('}');
    return Answer(json);
}

CV_EXPORT void cv_set_path_length(int km) { page->setPathLength(km); }
CV_EXPORT void cv_reset_speeds() { page->resetSpeeds(); }
CV_EXPORT void cv_whiten_start_markers() { page->whitenStartMarkers(); }
CV_EXPORT void cv_toggle_manual_edit() { page->toggleManualEdit(); }

// Gathers the page's loose values into a TripCase and hands it to the page with the seed apart.
// Nothing is range-checked here: count, speeds and random maximum go on as they came.
CV_EXPORT void cv_validate(int mode, int count, int fixed, int randomMax, const char* seed, const char* speeds) {
    TripCase trip;
    // A number other than 1 or 2 means fixed.
    trip.mode = mode == 1 ? SpeedMode::Random : mode == 2 ? SpeedMode::Manual : SpeedMode::Fixed;
    trip.count = count;
    trip.fixedSpeed = fixed;
    trip.randomMax = randomMax;
    std::string list = speeds ? speeds : "";
    std::size_t from = 0;
    // Stops at the end of the text or of the array, whichever comes first, so extra entries are
    // dropped and missing ones keep TripCase's initial value. atoi stops at the comma, and an
    // empty entry reads as 0: "50,,70" gives 50, 0, 70.
    for (std::size_t k = 0; k < trip.manualSpeeds.size() && from < list.size(); ++k) {
        trip.manualSpeeds[k] = std::atoi(list.c_str() + from);
        const std::size_t comma = list.find(',', from);
        // Needed before the step below: npos + 1 wraps to 0, and the list would be read again from
        // its start.
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    // A missing seed, or one that doesn't start with a number, becomes 0; one too large for 64
    // bits becomes the greatest value.
    const std::uint64_t s = seed ? std::strtoull(seed, nullptr, 10) : 0;
    page->validate(trip, s);
}

CV_EXPORT void cv_start(double now) { page->start(now); }
CV_EXPORT void cv_suspend_resume(double now) { page->suspendResume(now); }
CV_EXPORT void cv_step(double now) { page->step(now); }
CV_EXPORT void cv_clear() { page->clear(); }
CV_EXPORT void cv_set_pace(int entry, double now) { page->setPace(entry, now); }
CV_EXPORT void cv_move_to(double hours, double now) { page->moveTo(hours, now); }
CV_EXPORT void cv_previous_event(double now) { page->previousEvent(now); }
CV_EXPORT void cv_next_event(double now) { page->nextEvent(now); }
// Passes the bool on as 1 or 0, a plain number for the script.
CV_EXPORT int cv_frame(double now) { return page->frame(now) ? 1 : 0; }

// Takes one snapshot of what the page shows, reading the trip through a const reference so that
// asking changes nothing through it. Its size doesn't depend on the number of participants: all
// the rows are written, and numPart tells how many take part.
CV_EXPORT const char* cv_state() {
    const PageTrip& p = *page;
    const RunState& s = p.state();
    const PageTexts& t = p.texts();
    JsonText json;
    json.open('{').key("phase").text(NameOf(p.phase())).key("editing").boolean(p.editing());
    json.key("can").open('{');
    // Asks the trip about each command in kCommands, the table cv_static lists, so the two answers
    // carry the same names.
    for (const CommandEntry& e : kCommands) json.key(CommandKey(e)).boolean(p.can(e.command));
    json.close('}');
    json.key("suspendCaption").text(RowOf(p.phase()).suspendCaption).key("paceEntry").whole(p.paceEntry());
    json.key("numPart").whole(s.NumPart);
    json.key("texts").open('{').key("Tempo(0)").text(t.run.elapsed).key("Tempo(1)").text(t.predicted);
    json.key("Giunti").text(t.run.arrivals).close('}');
    json.key("rows").open('[');
    // Rows count from 1 in the engine's arrays too, so i is used as the index unchanged.
    for (int i = 1; i <= kMaxParticipants; ++i) {
        const auto k = static_cast<std::size_t>(i);
        json.open('{').key("i").whole(i).key("vel").number(s.Vel[k]).key("velMan").number(s.VelMan[k]);
        json.key("colore").text(HexColour(s.Colore[k])).key("textColour").text(HexColour(t.rowColour[k]));
        json.key("Impiegato").text(t.run.impiegato[k]).key("d0").text(t.legs[k][0]).key("d1").text(t.legs[k][1]);
        json.key("d2").text(t.legs[k][2]).close('}');
    }
    json.close(']');
    json.key("velFissa").number(s.VelFissa).key("velRnd0").number(s.VelRnd[0]);
    // There is no replay to ask before a run has one, and passes is then 0.
    json.key("pass").whole(p.shownPass()).key("passes").whole(p.replay() ? p.replay()->passes() : 0);
    json.key("runSeconds").number(p.runSeconds());
    // Taken once, so that the hours, the flags and both counts below describe the same moment.
    const ShownMoment m = p.moment();
    json.key("moment").open('{').key("hours").number(m.hours).key("reached").number(m.reached);
    json.key("endHours").number(m.endHours).key("movable").boolean(m.movable).key("previous").boolean(m.previous);
    json.key("next").boolean(m.next).key("logCount").whole(static_cast<long long>(m.log.size()));
    json.key("eventCount").whole(static_cast<long long>(m.events.size())).close('}');
    json.close('}');
    return Answer(json);
}

// Writes m.log, not m.events, so what comes after the moment shown is there too; cv_state's
// eventCount tells where to cut.
CV_EXPORT const char* cv_events() {
    const ShownMoment m = page->moment();
    JsonText json;
    json.open('[');
    for (const RunEvent& e : m.log) {
        json.open('{').key("kind").text(KindName(e.kind)).key("participant").whole(e.participant);
        json.key("hours").number(e.hours).key("km").number(e.km).close('}');
    }
    json.close(']');
    return Answer(json);
}

CV_EXPORT const char* cv_moment_words() {
    const ShownMoment m = page->moment();
    // Assigned straight to the shared string, as this is plain text and not JSON; no quotes or
    // escapes are added.
    answer = MomentAnnouncement(m.hours, m.events);
    return answer.c_str();
}

CV_EXPORT const char* cv_events_at_text() {
    const ShownMoment m = page->moment();
    answer = EventsAtText(m.events, m.hours);
    return answer.c_str();
}

// The rows' speeds come as the page shows them (VelLabel), comma-separated, one per row shown.
CV_EXPORT const char* cv_track_words(const char* speeds) {
    std::vector<std::string> shown;
    const std::string list = speeds ? speeds : "";
    // An entry left empty in the middle is kept, so later speeds stay with their rows: "50,,70"
    // gives "50", "", "70". A comma at the very end adds no row.
    for (std::size_t from = 0; from < list.size();) {
        // With no comma left, find gives npos and min turns it into the text's length; from then
        // passes the end and the loop stops.
        const std::size_t comma = std::min(list.find(',', from), list.size());
        shown.push_back(list.substr(from, comma - from));
        from = comma + 1;
    }
    const PageTrip& p = *page;
    // The number of speeds sent decides how many rows' places are asked for, so the page must send
    // one entry for each row it shows.
    answer = TrackWords(p.shownLength(), p.texts().run.elapsed, shown, p.places(static_cast<int>(shown.size())));
    return answer.c_str();
}

// Draws the page's present track into the picture; cv_track_rgba and cv_track_size only report on
// it, so draw first, then read the bytes.
CV_EXPORT std::uint32_t cv_track_draw() { return picture->draw(page->track()); }
CV_EXPORT const std::uint8_t* cv_track_rgba() { return picture->bytes(); }
CV_EXPORT int cv_track_size() { return static_cast<int>(picture->size()); }

// The seconds one whole run of count participants at speed km/h on length km takes, planned and
// run with no display, as the engine's benchmark runs it natively (bench/simula_bench): the same
// work measured in a browser and natively.
CV_EXPORT double cv_time_run(int count, int speed, int length) {
    // A state, track and display of its own, so a measurement leaves the page's trip as it was.
    RunState state;
    SetLoadDefaults(state);
    // The count is narrowed to 8 bits, so it must be from 0 to 255 to arrive unchanged: 256 would
    // become 0.
    state.NumPart = static_cast<std::uint8_t>(count);
    // Sets the speed in all the rows, not just the first count.
    for (int i = 1; i <= kMaxParticipants; ++i) state.Vel[static_cast<std::size_t>(i)] = speed;
    ColourRowsBySpeed(state);
    // On the heap, as the page's own track is: the module's stack is small.
    const auto track = std::make_unique<Track>();
    track->BuildTrack();
    SilentDisplay display(length);
    // The clock starts once the state and track are ready, so building them isn't counted. It is a
    // steady clock, which a change of the system's time can't upset.
    const auto began = std::chrono::steady_clock::now();
    const WorkingState work = Simula(state, *track, display);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    // A run that made no pass gives -1, which can't be mistaken for a time, since those are never
    // negative.
    return work.passes > 0 ? seconds : -1;
}

CV_EXPORT const char* cv_trip_json() {
    const PageTrip& p = *page;
    JsonText json;
    json.open('{').key("validated").boolean(p.plan() != nullptr);
    // Before a case has been validated the answer is just {"validated":false}, so a reader must
    // test that member before using the others.
    if (const PlanAhead* plan = p.plan()) {
        json.key("case");
        // Only a random case carries its seed; for the other modes it goes out as null.
        WriteCase(json, p.validatedCase(), p.validatedCase().mode == SpeedMode::Random);
        json.key("vel").open('[');
        // Slot 0 of Vel is skipped, so the JSON list is shifted by one: its item 0 is participant
        // 1.
        for (int i = 1; i <= plan->state.NumPart; ++i) json.number(plan->state.Vel[static_cast<std::size_t>(i)]);
        json.close(']');
        json.key("predicted").number(plan->plan.predicted).key("group").whole(plan->plan.NGruppo);
        // Read without a test of its own, so the trip must have a schedule whenever it has a plan.
        const Schedule& sc = *p.schedule();
        json.key("schedule").open('{').key("lengthKm").whole(sc.lengthKm).key("predicted").number(sc.predicted);
        json.key("latestArrival").number(sc.latestArrival).key("participants").open('[');
        for (const ParticipantLine& line : sc.participants) {
            json.open('{').key("participant").whole(line.participant).key("inGroup").boolean(line.inGroup);
            json.key("points");
            // Participants and the motorbike share one form of points, so a diagram can draw both
            // in the same way.
            WritePoints(json, line.points);
            json.close('}');
        }
        json.close(']').key("motorbike");
        WritePoints(json, sc.motorbike);
        json.close('}');
    }
    json.close('}');
    return Answer(json);
}
