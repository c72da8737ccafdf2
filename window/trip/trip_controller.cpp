// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/trip/trip_controller.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <sys/resource.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QLocale>

#include "simulation/case_validation.h"
#include "simulation/cleared_texts.h"
#include "simulation/leg_text.h"
#include "simulation/simula.h"
#include "simulation/trip_lines.h"
#include "window/trip/event_pump.h"

namespace carovana {

namespace {

// The soft limit, which is what the main thread's stack may grow to; 0 when there is none.
std::uint64_t MainStackLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_STACK, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 0;
    return limit.rlim_cur;
}

// The legs are written with the user's decimal separator; one outside ASCII falls back to a point.
char LocaleDecimalSeparator() {
    const QString point = QLocale::system().decimalPoint();
    if (point.size() == 1 && point.at(0).unicode() < 0x80) return point.at(0).toLatin1();
    return '.';
}

}  // namespace

int TripController::MaxRunsFor(std::uint64_t stackLimit) {
    if (stackLimit == 0) return kMaxRuns;
    if (stackLimit <= kStackReserve) return 1;
    const std::uint64_t levels = (stackLimit - kStackReserve) / kStackPerRun;
    return static_cast<int>(std::clamp<std::uint64_t>(levels, 1, kMaxRuns));
}

TripController::TripController(QObject* parent)
    : QObject(parent), pace_(state_, runs_, tick_),
      texts_(tick_, [this](const std::vector<ShownText>& texts) { emit textsShown(texts); }),
      decimalSeparator_(LocaleDecimalSeparator()), maxRuns_(MaxRunsFor(MainStackLimit())) {
    listeners_.add(*this, false);
    // The controller hears the track with or without a view: the latest trip records its cells.
    track_.setObserver(this);
    connect(&tick_, &FrameTick::ticked, this, &TripController::tick);
}

void TripController::tick() {
    texts_.flush();
    emit frameShown();
}

TripController::~TripController() = default;

void TripController::load() {
    random_ = RandomSource::FromClock();
    nextRandom_ = [this] { return random_->next(); };
    // Linea(0), the template, is cell 0 of the model, which the view never draws.
    track_.BuildTrack([] { QCoreApplication::processEvents(); });
    SetLoadDefaults(state_);
}

bool TripController::can(Command command) const {
    if (!Allows(phase_, command, editing())) return false;
    switch (command) {
        case Command::Move: return movable();
        case Command::PreviousEvent:
            return movable() && replay() != nullptr && replay()->eventBefore(shownHours()).has_value();
        case Command::NextEvent:
            return movable() && replay() != nullptr &&
                   replay()->eventAfter(shownHours(), reachedHours()).has_value();
        default: return true;
    }
}

// The trip can be moved once it has ended, or while it waits suspended at the end of a pass as
// the innermost run; and not once cleared.
bool TripController::movable() const {
    if (!trip_ || trip_->cleared() || !RowOf(phase_).move) return false;
    return trip_->ended() || (trip_->live() && runs_.depth() == trip_->depth());
}

ShownMoment TripController::moment() const {
    ShownMoment shown;
    if (!trip_) return shown;
    shown.hours = trip_->shownHours();
    shown.reached = trip_->reachedHours();
    shown.endHours = replay() != nullptr ? replay()->endHours() : 0;
    const std::vector<RunEvent>& log = trip_->events();
    shown.log = log;
    // Times only grow along a trip: the events up to the moment are the log's first ones.
    const auto end = std::upper_bound(log.begin(), log.end(), shown.hours,
                                      [](double h, const RunEvent& e) { return h < e.hours; });
    shown.events = shown.log.first(static_cast<std::size_t>(end - log.begin()));
    shown.movable = movable();
    shown.previous = can(Command::PreviousEvent);
    shown.next = can(Command::NextEvent);
    return shown;
}

const std::vector<RunEvent>& TripController::events() const {
    static const std::vector<RunEvent> none;
    return trip_ ? trip_->events() : none;
}

int TripController::shownLength() const {
    // A run goes on over the path it was validated with, whatever the settings show meanwhile.
    return showsTrip() ? schedule_.lengthKm : pathLength_;
}

std::vector<RowPlace> TripController::places(int rows) const {
    std::vector<RowPlace> places(static_cast<std::size_t>(std::max(rows, 0)));
    if (!showsTrip() || !plan_) return places;
    const double hours = shownHours();
    std::vector<double> speeds;
    for (int i = 1; i <= plan_->state.NumPart; ++i) speeds.push_back(plan_->state.Vel[i]);
    const TripLines lines = RunLines(schedule_, speeds, events(), hours);
    for (std::size_t k = 0; k < places.size() && k < lines.participants.size(); ++k) {
        const std::vector<TripSegment>& segments = lines.participants[k];
        if (segments.empty()) continue;
        places[k].km = segments.back().to.km;
        places[k].riding = segments.back().riding;
    }
    for (const RunEvent& e : events()) {
        const auto k = static_cast<std::size_t>(e.participant - 1);
        if (e.kind == RunEvent::Kind::Arrival && e.hours <= hours && k < places.size()) {
            places[k].arrived = true;
            places[k].riding = false;
        }
    }
    return places;
}

void TripController::setPhase(Phase phase) {
    phase_ = phase;
    emit phaseChanged(phase_);
}

void TripController::whitenStartMarkers() {
    for (int i = 1; i <= kMaxParticipants; ++i) state_.Colore[i] = kWhite;
    PaintStartMarkers(state_, track_);
}

void TripController::toggleManualEdit() {
    state_.ManEdit = !state_.ManEdit;
    emit phaseChanged(phase_);
}

ShownCase TripController::shownCase() const {
    ShownCase shown;
    if (!RowOf(phase_).settings && plan_) {
        shown.settings = validated_;
        shown.validated = &*plan_;
    } else if (settings_) {
        shown.settings = settings_();
    }
    return shown;
}

void TripController::validate(const TripCase& settings) {
    if (!can(Command::Validate)) return;
    RunState& s = state_;
    ValidateCase(settings, s, nextRandom_, [this](int a, int b, double t) { emit speedsExchanged(a, b, t); });
    ColourRowsBySpeed(s);
    PaintStartMarkers(s, track_);
    validated_ = settings;
    validated_.lengthKm = pathLength_;
    plan_ = PlanBeforeTheRun(s, pathLength_);
    schedule_ = PlanSchedule(plan_->plan, plan_->state);
    setPhase(Phase::Validated);
    emit validated();
}

void TripController::start() {
    if (!can(Command::Start)) return;
    if (runs_.depth() >= maxRuns_) {
        emit startRefused(maxRuns_);
        return;
    }
    setPhase(Phase::Running);
    {
        const RunStack::Scope run(runs_, pace_.startClock());
        // Only the latest run can be moved: a newer one starts under an older one only once that
        // one has been cleared, and ends it.
        Simula(state_, track_, *this, listeners_, [this](WorkingState& work) {
            trip_ = std::make_unique<LatestTrip>(state_, work, track_, runs_.depth());
        });
    }
    // The last texts are handed over before the phase changes, so that the end is told with them.
    tick_.now();
    setPhase(Phase::Finished);
    showFinalPicture();
    // The replay, which the moves need, is made only now: it would delay the final picture.
    refreshMoves();
}

// The windows' repaints, posted to the event queue by the last tick and the new phase, are
// carried out here, all in one, rather than after the work that follows.
void TripController::showFinalPicture() { QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest); }

void TripController::suspendResume() {
    if (!can(Command::SuspendResume)) return;
    if (phase_ == Phase::Stepping) {
        // "Riprendi" during a step: the run simply goes on.
        setPhase(Phase::Running);
        return;
    }
    const bool suspended = TogglePausa(state_);
    setPhase(suspended ? Phase::Suspending : Phase::Running);
}

void TripController::step() {
    if (!can(Command::Step)) return;
    setPhase(Phase::Stepping);
    SetPausa(state_, false);
}

// The step ends with the pass in which somebody is picked up, dropped off or arrives.
void TripController::eventHappened(const RunEvent& event) {
    if (trip_) trip_->heard(event);
    if (phase_ != Phase::Stepping) return;
    SetPausa(state_, true);
    setPhase(Phase::Suspending);
}

void TripController::runEnded() {
    if (trip_) trip_->end(runs_.depth());
}

void TripController::clear() {
    if (!can(Command::Clear)) return;
    setPhase(Phase::Cleared);
    for (int i = 1; i <= kMaxParticipants; ++i) clearRow(i);
    showElapsed(kClearedTime);
    showPredicted(kClearedTime);
    showArrivals(kClearedArrivals);
    tick_.now();
    if (trip_) trip_->clear();
    emit cleared();
    refreshMoves();
}

void TripController::clearRow(int i) {
    track_.ResetRow(i, state_.Colore[i]);
    showImpiegato(i, kClearedTime);
    for (TextPlace leg : {TextPlace::D0, TextPlace::D1, TextPlace::D2}) texts_.show(leg, i, kClearedLeg);
    emit rowColourChanged(i, kBlack);
}

void TripController::quit() {
    if (!can(Command::Quit)) return;
    ending_ = true;
    if (runs_.depth() == 0) {
        QCoreApplication::quit();
        return;
    }
    // Runs wait under this command, each in its own event pump: none of them may go on, so the
    // program ends here, at once, rather than unwinding through them.
    std::fflush(nullptr);
    std::_Exit(0);
}

// As quit, but the event loop is left at once: quitting would first close the window, which the
// X server no longer knows.
void TripController::windowDestroyed() {
    ending_ = true;
    if (runs_.depth() == 0) {
        QCoreApplication::exit(0);
        return;
    }
    std::fflush(nullptr);
    std::_Exit(0);
}

bool TripController::acceptClose() {
    if (ending_) return true;
    if (!can(Command::Quit)) return false;
    quit();
    return true;
}

void TripController::setPace(int entry) {
    if (entry == pace_.entry() || entry < 0 || entry >= RunPace::kEntries) return;
    pace_.setEntry(entry);
    emit paceChanged(entry);
}

// Durata's entries run from the fastest ("Massima velocità") to the slowest ("120 s").
void TripController::faster() { setPace(pace_.entry() - 1); }
void TripController::slower() { setPace(pace_.entry() + 1); }

void TripController::refreshMoves() {
    if (movable()) trip_->catchUp();
    emit movesChanged(moment());
}

// The move is told once, when the trip stands at its new moment.
void TripController::moveTo(double hours) {
    if (!can(Command::Move)) return;
    const TripReplay& replay = trip_->catchUp();
    setBack(replay.momentAt(std::clamp(hours, 0.0, trip_->reachedHours())));
    emit momentShown(moment());
}

void TripController::previousEvent() {
    if (!can(Command::Move)) return;
    if (const auto at = trip_->catchUp().eventBefore(shownHours())) moveTo(*at);
}

void TripController::nextEvent() {
    if (!can(Command::Move)) return;
    if (const auto at = trip_->catchUp().eventAfter(shownHours(), trip_->reachedHours())) moveTo(*at);
}

// The track from the model and the texts the run had written there (the diagram draws the
// moment from the snapshot the move then sends); a run still in progress is set back (or
// forward) to the moment, and goes on from it when resumed.
void TripController::setBack(const TripMoment& moment) {
    track_.ShowCellsOf(*moment.track);
    showElapsed(moment.texts.elapsed);
    showArrivals(moment.texts.arrivals);
    for (int i = 1; i <= trip_->participants(); ++i) showImpiegato(i, moment.texts.impiegato[static_cast<std::size_t>(i)]);
    // A moment is shown at once, in one repaint: there is nothing more to wait for.
    tick_.now();
    const bool live = trip_->live();
    const double at = trip_->setBackTo(moment, state_);
    if (live) pace_.startAfreshFrom(at);
}

// The texts a run writes go into the latest trip's record too, while it records the run.
void TripController::showPredicted(std::string_view text) { texts_.show(TextPlace::Predicted, 0, text); }
void TripController::showElapsed(std::string_view text) {
    texts_.show(TextPlace::Elapsed, 0, text);
    if (TripRecord* record = recordOfRun()) record->showElapsed(text);
}
void TripController::showArrivals(std::string_view text) {
    texts_.show(TextPlace::Arrivals, 0, text);
    if (TripRecord* record = recordOfRun()) record->showArrivals(text);
}
void TripController::showImpiegato(int i, std::string_view text) {
    texts_.show(TextPlace::Impiegato, i, text);
    if (TripRecord* record = recordOfRun()) record->showImpiegato(i, text);
}
void TripController::showElapsedHours(double h) {
    texts_.showHours(TextPlace::Elapsed, 0, h);
    if (TripRecord* record = recordOfRun()) record->showElapsedHours(h);
}
void TripController::showImpiegatoHours(int i, double h) {
    texts_.showHours(TextPlace::Impiegato, i, h);
    if (TripRecord* record = recordOfRun()) record->showImpiegatoHours(i, h);
}

void TripController::showLegs(int i, double d0, double d1, double d2) {
    texts_.show(TextPlace::D0, i, LegText(d0, decimalSeparator_));
    texts_.show(TextPlace::D1, i, LegText(d1, decimalSeparator_));
    texts_.show(TextPlace::D2, i, LegText(d2, decimalSeparator_));
}

void TripController::setRowTextColour(int i, Colour c) { emit rowColourChanged(i, c); }

void TripController::pumpEvents(PumpPoint) { MainEventPump().pump(); }

// A suspended run shows its last pass in full before it blocks until the next event; its first
// wait is where the trip can first be moved.
void TripController::waitForEvents() {
    tick_.now();
    // The run waiting here is the innermost one now, but not once a nested run has started: it
    // is known by its place, which a run nested in this wait grows the stack over.
    const int run = runs_.innermost();
    if (phase_ == Phase::Suspending) {
        setPhase(Phase::Suspended);
        refreshMoves();
    }
    const double from = pace_.now();
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    pace_.leaveOut(run, from);
}

void TripController::passEnded(double elapsedHours, double predictedHours) {
    if (trip_) trip_->passEnded(elapsedHours);
    pace_.passEnded(elapsedHours, predictedHours);
}

}  // namespace carovana
