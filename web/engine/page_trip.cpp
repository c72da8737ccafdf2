// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/engine/page_trip.h"

#include <algorithm>
#include <chrono>

#include "simulation/case_validation.h"
#include "simulation/cleared_texts.h"
#include "simulation/leg_text.h"
#include "simulation/shuttle_plan.h"
#include "simulation/speed_setup.h"
#include "simulation/trip_lines.h"
#include "cli/options.h"
#include "window/trip/pace_entries.h"

namespace carovana::web {

namespace {

// What the plan writes: Tempo(1), the legs and the group's colours; the rest is the run's.
class PlanTexts final : public RunDisplay {
public:
    // Keeps a reference to the page's texts and writes straight into them, so the display must not
    // outlive them; start() uses it as a local for one call to PlanTrip.
    PlanTexts(int pathLength, char separator, PageTexts& texts)
        : pathLength_(pathLength), separator_(separator), texts_(texts) {}
    int pathLength() const override { return pathLength_; }
    void showPredicted(std::string_view text) override { texts_.predicted.assign(text); }
    void showElapsed(std::string_view) override {}
    void showArrivals(std::string_view) override {}
    void showImpiegato(int, std::string_view) override {}
    void showLegs(int i, double d0, double d1, double d2) override {
        auto& legs = texts_.legs[static_cast<std::size_t>(i)];
        // Row i sits at entry i of the tables. All three legs are replaced together, so nothing of
        // an earlier plan stays in the row.
        legs = {LegText(d0, separator_), LegText(d1, separator_), LegText(d2, separator_)};
    }
    void setRowTextColour(int i, Colour c) override { texts_.rowColour[static_cast<std::size_t>(i)] = c; }
    void pumpEvents(PumpPoint) override {}
    void waitForEvents() override {}

private:
    int pathLength_;
    char separator_;
    PageTexts& texts_;
};

double SecondsSince(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

}  // namespace

// Brings the texts to the same cleared state that clear() gives, for every row a group can have.
// The strings would otherwise be empty until the first trip.
PageTrip::PageTrip(char decimalSeparator) : paceEntry_(kDefaultPaceEntry), decimalSeparator_(decimalSeparator) {
    track_.BuildTrack();
    SetLoadDefaults(state_);
    texts_.predicted = kClearedTime;
    texts_.run.elapsed = kClearedTime;
    texts_.run.arrivals = kClearedArrivals;
    for (int i = 1; i <= kMaxParticipants; ++i) clearRow(i);
}

bool PageTrip::can(Command command) const {
    // The phase table decides first; the cases below can only narrow what it allows.
    if (!Allows(phase_, command, editing())) return false;
    switch (command) {
        case Command::Move: return movable();
        // movable() has to come first: it proves that a trip exists, without which replay() is
        // null.
        case Command::PreviousEvent: return movable() && replay()->eventBefore(moment().hours).has_value();
        case Command::NextEvent: {
            const ShownMoment m = moment();
            return movable() && replay()->eventAfter(m.hours, m.reached).has_value();
        }
        default: return true;
    }
}

// As on the desktop: once the trip has ended, or while it waits suspended; never once cleared.
bool PageTrip::movable() const { return trip_ && !trip_->cleared && RowOf(phase_).move; }

// The index needs no check here, as setPace refuses an entry outside the table and the constructor
// starts from the default one.
double PageTrip::duration() const { return kPaceEntries[paceEntry_].seconds; }

ShownMoment PageTrip::moment() const {
    ShownMoment shown;
    // With no trip, or a cleared one, the caller gets a default ShownMoment.
    if (!trip_ || trip_->cleared) return shown;
    const TripReplay& replay = *trip_->replay;
    shown.hours = replay.hoursAfter(trip_->shown.pass);
    shown.reached = replay.hoursAfter(trip_->reached);
    shown.endHours = replay.endHours();
    // A run in progress knows the events it has had; one that can be moved, the whole trip's.
    const std::vector<RunEvent>& all = replay.events();
    // The span borrows the replay's own vector and copies no event. It is valid only while this
    // trip's replay lives, and validate() and start() both replace the trip.
    std::span<const RunEvent> log(all);
    const auto upTo = [&log](double h) {
        // Counts the events up to and including h, which needs them in time order. With events at
        // 0.5, 1.0, 1.0 and 2.0 hours, h = 1.0 gives 3.
        return static_cast<std::size_t>(std::upper_bound(log.begin(), log.end(), h, [](double x, const RunEvent& e) {
                                            return x < e.hours;
                                        }) - log.begin());
    };
    shown.movable = movable();
    // upTo holds log by reference, so from here on it searches the shortened log. The later
    // first() can therefore never ask for more events than the log has.
    if (!shown.movable) log = log.first(upTo(shown.reached));
    shown.log = log;
    shown.events = log.first(upTo(shown.hours));
    if (shown.movable) {
        shown.previous = replay.eventBefore(shown.hours).has_value();
        shown.next = replay.eventAfter(shown.hours, shown.reached).has_value();
    }
    return shown;
}

int PageTrip::shownLength() const {
    // A run goes on over the path it was validated with, whatever the settings show meanwhile.
    return trip_ && !trip_->cleared && plan_ ? schedule_.lengthKm : pathLength_;
}

std::vector<PlaceOfRow> PageTrip::places(int rows) const {
    // The bound comes before the conversion, since -1 as a size would be enormous. The caller gets
    // an entry for each row asked for, and one not filled below stands at the start.
    std::vector<PlaceOfRow> places(static_cast<std::size_t>(std::max(rows, 0)));
    if (!trip_ || trip_->cleared || !plan_) return places;
    const double hours = moment().hours;
    std::vector<double> speeds;
    // Vel counts participants from 1, speeds from 0. They come from the plan's copy of the state,
    // because resetSpeeds() may have altered state_ since the validation.
    for (int i = 1; i <= plan_->state.NumPart; ++i) speeds.push_back(plan_->state.Vel[static_cast<std::size_t>(i)]);
    const std::vector<RunEvent>& events = trip_->replay->events();
    const TripLines lines = RunLines(schedule_, speeds, events, hours);
    for (std::size_t k = 0; k < places.size() && k < lines.participants.size(); ++k) {
        const std::vector<TripSegment>& segments = lines.participants[k];
        // A participant without segments keeps the default place; back() on an empty vector would
        // be undefined.
        if (segments.empty()) continue;
        places[k].km = segments.back().to.km;
        places[k].riding = segments.back().riding;
    }
    // Runs after the segments have been read, so that an arrival overrides the riding flag of the
    // last segment.
    for (const RunEvent& e : events) {
        // A participant of 0 would wrap to a huge index, which the test against places.size() then
        // rejects.
        const auto k = static_cast<std::size_t>(e.participant - 1);
        if (e.kind == RunEvent::Kind::Arrival && e.hours <= hours && k < places.size()) {
            places[k].arrived = true;
            places[k].riding = false;
        }
    }
    return places;
}

void PageTrip::whitenStartMarkers() {
    // The colours go into the state before the markers are painted from it. clear() later resets
    // the track's rows with these same colours.
    for (int i = 1; i <= kMaxParticipants; ++i) state_.Colore[i] = kWhite;
    PaintStartMarkers(state_, track_);
}

namespace {

bool SpeedWithin(int kmh) { return kmh >= cli::kMinSpeed && kmh <= cli::kMaxSpeed; }

// The window's controls cannot give a case outside these; a call from the page's script can, and
// the plan's tables are sized for them, so such a case is refused and nothing is validated.
bool WithinTheLimits(const TripCase& trip, int pathLength) {
    // The count is checked before the mode, because the manual case walks that many entries from
    // the start of manualSpeeds.
    if (trip.count < cli::kMinCount || trip.count > cli::kMaxCount) return false;
    if (pathLength < cli::kMinLength || pathLength > cli::kMaxLength) return false;
    switch (trip.mode) {
        case SpeedMode::Fixed: return SpeedWithin(trip.fixedSpeed);
        case SpeedMode::Random: return SpeedWithin(trip.randomMax);
        case SpeedMode::Manual:
            // 0 is a row left at its load default.
            return std::all_of(trip.manualSpeeds.begin(), trip.manualSpeeds.begin() + trip.count,
                               [](int kmh) { return kmh == 0 || SpeedWithin(kmh); });
    }
    // Reached only by a mode that is none of the enumerators, such as a number converted from
    // outside; it is refused.
    return false;
}

}  // namespace

void PageTrip::validate(const TripCase& settings, std::uint64_t seed) {
    // A refusal comes before any change, so the earlier validation and its trip stay as they were.
    if (!can(Command::Validate) || !WithinTheLimits(settings, pathLength_)) return;
    RandomSource random(seed);
    // The source is made anew from seed at each call, so the draw does not depend on earlier
    // validations.
    ValidateCase(settings, state_, [&random] { return random.next(); });
    // The order matters: the colours follow from the speeds just validated, and the markers are
    // painted with the colours.
    ColourRowsBySpeed(state_);
    PaintStartMarkers(state_, track_);
    validated_ = settings;
    // The length and seed in settings are replaced by those really used, so validatedCase()
    // describes the case that was planned.
    validated_.lengthKm = pathLength_;
    validated_.seed = seed;
    plan_ = PlanBeforeTheRun(state_, pathLength_);
    schedule_ = PlanSchedule(plan_->plan, plan_->state);
    // Destroys the old trip with its replay, so any span taken from its events is dead from here.
    trip_.reset();
    phase_ = Phase::Validated;
}

void PageTrip::start(double now) {
    if (!can(Command::Start)) return;
    PlanTexts display(pathLength_, decimalSeparator_, texts_);
    // Fills the predicted time, the legs and the row colours through display, and returns the
    // working state from which the replay runs.
    const WorkingState work = PlanTrip(state_, track_, display);
    auto trip = std::make_unique<Trip>();
    // Only the replay's construction is timed. duePass() turns this time into passes per second
    // when the clock does not wait.
    const auto began = std::chrono::steady_clock::now();
    trip->replay = std::make_unique<TripReplay>(state_, work, track_);
    trip->runSeconds = SecondsSince(began);
    trip->shown = trip->replay->afterPass(0);
    trip->clock = PaceClock(now, duration());
    trip->lastFrame = now;
    // trip_ must be in place before show(), which writes through it.
    trip_ = std::move(trip);
    phase_ = Phase::Running;
    show(trip_->shown);
}

void PageTrip::suspendResume(double now) {
    if (!can(Command::SuspendResume) || !trip_) return;
    if (phase_ == Phase::Stepping) {
        // "Riprendi" during a step: the run simply goes on.
        phase_ = Phase::Running;
        // -1 means that no step is under way. The clock is left alone, as it was already running
        // during the step.
        trip_->stepTo = -1;
        return;
    }
    if (phase_ == Phase::Running) {
        // The page shows whole passes only: the run waits at the end of the one shown.
        phase_ = Phase::Suspended;
        trip_->suspendedAt = now;
        return;
    }
    // Takes the pause out of the clock. Suspended at 12 s and resumed at 20 s, the run leaves out
    // 8 s instead of rushing through the passes due in them.
    trip_->clock.leaveOut(trip_->suspendedAt, now);
    // Without this, a run at full speed would count the whole pause as one long frame.
    trip_->lastFrame = now;
    phase_ = Phase::Running;
}

void PageTrip::step(double now) {
    if (!can(Command::Step) || !trip_) return;
    trip_->clock.leaveOut(trip_->suspendedAt, now);
    trip_->lastFrame = now;
    // The pause is left out as on resuming; only this target makes the run stop again, in frame().
    trip_->stepTo = nextEventPass(trip_->shown.pass);
    phase_ = Phase::Stepping;
}

void PageTrip::clear() {
    if (!can(Command::Clear)) return;
    phase_ = Phase::Cleared;
    for (int i = 1; i <= kMaxParticipants; ++i) {
        track_.ResetRow(i, state_.Colore[i]);
        clearRow(i);
    }
    texts_.run.elapsed = kClearedTime;
    texts_.predicted = kClearedTime;
    texts_.run.arrivals = kClearedArrivals;
    // The trip is flagged and not destroyed, so shownPass() and runSeconds() still answer, while
    // moment() and places() treat it as absent.
    if (trip_) trip_->cleared = true;
    // schedule_ keeps its old contents; the empty plan_ is what marks it as no longer valid.
    plan_.reset();
}

void PageTrip::clearRow(int i) {
    const auto k = static_cast<std::size_t>(i);
    texts_.run.impiegato[k] = kClearedTime;
    texts_.legs[k] = {kClearedLeg, kClearedLeg, kClearedLeg};
    texts_.rowColour[k] = kBlack;
}

void PageTrip::setPace(int entry, double now) {
    // Choosing the current entry again must not restart the clock's reckoning.
    if (entry < 0 || entry >= kPaceEntryCount || entry == paceEntry_) return;
    paceEntry_ = entry;
    if (!trip_ || trip_->cleared) return;
    // The new duration counts from the pass shown, so the run goes on from there and does not
    // jump. With no trip, the entry simply waits for the next start().
    const double at = trip_->replay->hoursAfter(trip_->shown.pass);
    trip_->clock.setDuration(now, at, duration());
    trip_->lastFrame = now;
}

void PageTrip::moveTo(double hours, double now) {
    if (!can(Command::Move)) return;
    const TripReplay& replay = *trip_->replay;
    const double reached = replay.hoursAfter(trip_->reached);
    // Only what the run has reached can be shown: with 2.5 hours reached, a request for 9 shows
    // 2.5 and one for -1 shows 0.
    show(replay.momentAt(std::clamp(hours, 0.0, reached)));
    // A suspended run goes on from the moment shown, at its pace from now.
    trip_->clock.setDuration(now, replay.hoursAfter(trip_->shown.pass), duration());
    // The clock has just been set from now, so the pause to leave out on resuming begins here too.
    trip_->suspendedAt = now;
}

void PageTrip::previousEvent(double now) {
    if (!can(Command::Move)) return;
    if (const auto at = replay()->eventBefore(moment().hours)) moveTo(*at, now);
}

void PageTrip::nextEvent(double now) {
    if (!can(Command::Move)) return;
    const ShownMoment m = moment();
    if (const auto at = replay()->eventAfter(m.hours, m.reached)) moveTo(*at, now);
}

// The last pass due by now on the run's clock; at "Massima velocità" the trip plays as fast as
// the engine ran it, a frame's worth of passes at each frame.
long PageTrip::duePass(double now) {
    Trip& trip = *trip_;
    const TripReplay& replay = *trip.replay;
    const double tp = trip.shown.work.predicted;
    if (!trip.clock.waits()) {
        const double frame = std::max(now - trip.lastFrame, 0.0);
        // The floor keeps a run too short to measure from dividing by zero. 60000 passes run in
        // 0.5 s give 120000 a second, about 1920 for a frame of 0.016 s.
        const double perSecond = static_cast<double>(replay.passes()) / std::max(trip.runSeconds, 1e-6);
        // Bounded before the conversion: a frame long after the last (a tab in the background)
        // would overflow a long, which is 32 bits in WebAssembly.
        const double ahead = std::min(frame * perSecond, static_cast<double>(replay.passes()));
        // At least one pass, or frames too short for a whole one would never advance. The result
        // may lie beyond the last pass; frame() caps it.
        return trip.shown.pass + std::max(1L, static_cast<long>(ahead));
    }
    const std::vector<double>& hours = replay.passHours();
    // Entry 0 holds the hours of pass 1, so the number of entries due is also the last pass due.
    // With passes due at 1.0, 1.5 and 2.0 s, now = 1.6 gives 2.
    const auto due = std::partition_point(hours.begin(), hours.end(),
                                          [&](double t) { return trip.clock.dueAt(t, tp) <= now; });
    return static_cast<long>(due - hours.begin());
}

// The first pass after `after` in which something happens; the last pass when none.
long PageTrip::nextEventPass(long after) const {
    const TripReplay& replay = *trip_->replay;
    const double from = replay.hoursAfter(after);
    for (const RunEvent& e : replay.events()) {
        if (e.hours <= from) continue;
        const std::vector<double>& hours = replay.passHours();
        // Finds the first pass that ends at or after the event; the 1 turns an index into a pass
        // number. With passes at 0.1, 0.2 and 0.3 hours, an event at 0.2 gives index 1, pass 2.
        return static_cast<long>(std::lower_bound(hours.begin(), hours.end(), e.hours) - hours.begin()) + 1;
    }
    return replay.passes();
}

bool PageTrip::frame(double now) {
    if (!trip_ || (phase_ != Phase::Running && phase_ != Phase::Stepping)) return false;
    Trip& trip = *trip_;
    // A run never plays backwards, even if the clock names a pass before the one shown.
    long target = std::max(duePass(now), trip.shown.pass);
    if (phase_ == Phase::Stepping) target = std::min(target, trip.stepTo);
    target = std::min(target, trip.replay->passes());
    // Set only after duePass() has measured the frame from the old value.
    trip.lastFrame = now;
    const bool moved = target != trip.shown.pass;
    if (moved) show(trip.replay->onFrom(trip.shown, target));
    // Tested before the step's end, so a step that stops on the last pass leaves the trip finished
    // and not suspended.
    if (trip.shown.pass == trip.replay->passes()) {
        phase_ = Phase::Finished;
        trip.stepTo = -1;
    } else if (phase_ == Phase::Stepping && trip.shown.pass >= trip.stepTo) {
        phase_ = Phase::Suspended;
        trip.suspendedAt = now;
        trip.stepTo = -1;
    }
    return moved;
}

void PageTrip::show(const TripMoment& moment) {
    track_.ShowCellsOf(*moment.track);
    showTexts(moment.texts);
    trip_->shown = moment;
    // Moving back from pass 900 to 300 leaves 900 reached, so the moves can still go forward to
    // it.
    trip_->reached = std::max(trip_->reached, moment.pass);
}

void PageTrip::showTexts(const RunTexts& texts) {
    texts_.run.elapsed = texts.elapsed;
    texts_.run.arrivals = texts.arrivals;
    // Rows beyond the group keep their cleared text.
    const int rows = state_.NumPart;
    for (int i = 1; i <= rows; ++i) texts_.run.impiegato[static_cast<std::size_t>(i)] = texts.impiegato[static_cast<std::size_t>(i)];
}

}  // namespace carovana::web
