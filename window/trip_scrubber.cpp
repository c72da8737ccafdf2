#include "window/trip_scrubber.h"

#include <algorithm>
#include <cmath>

#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

#include "simulation/tempo_str.h"
#include "window/animation.h"
#include "window/diagram_window.h"
#include "window/run_stack.h"
#include "window/track_view.h"
#include "window/window_display.h"

namespace carovana {

TripScrubber::TripScrubber(RunState& state, Track& track, TrackView& view, WindowDisplay& display, RunStack& runs,
                           Animation& animation, DiagramWindow& diagram)
    : state_(state), track_(track), view_(view), display_(display), runs_(runs), animation_(animation), diagram_(diagram) {
    QObject::connect(diagram_.EventoPrecedente(), &QPushButton::clicked, &diagram_, [this] { previousEvent(); });
    QObject::connect(diagram_.EventoSuccessivo(), &QPushButton::clicked, &diagram_, [this] { nextEvent(); });
    QObject::connect(diagram_.Cursore(), &QSlider::valueChanged, &diagram_, [this](int position) { slideTo(position); });
    diagram_.view()->onTimePicked([this](double hours) { moveTo(hours); });
}

// What the run starts from is kept, not replayed yet: a run nobody moves costs one copy.
void TripScrubber::runStarted(WorkingState& work) {
    trip_ = std::make_unique<Trip>();
    trip_->planned = state_;
    trip_->start = work;
    trip_->startTrack = track_;
    trip_->depth = runs_.depth();
    trip_->live = &work;
    diagram_.setCursorSpan(0);
    showCursor(0);
    refresh();
}

// A run that waited under a cleared one ends right after the nested one: it is not the trip.
void TripScrubber::runEnded() {
    if (!trip_ || trip_->live == nullptr || runs_.depth() != trip_->depth) return;
    trip_->reached = std::max(trip_->reached, trip_->live->Trascorso);
    trip_->shown = trip_->live->Trascorso;
    trip_->live = nullptr;
    trip_->ended = true;
    refresh();
}

void TripScrubber::clear() {
    if (trip_) trip_->cleared = true;
    refresh();
}

bool TripScrubber::movable() const {
    if (!trip_ || trip_->cleared) return false;
    if (trip_->ended) return true;
    if (trip_->live == nullptr || runs_.depth() != trip_->depth) return false;
    const RunStack::Run* run = runs_.at(runs_.innermost());
    return run != nullptr && run->waiting && state_.Pausa == kSuspended && !animation_.stepping();
}

double TripScrubber::shownHours() const {
    if (!trip_) return 0;
    return trip_->live != nullptr ? trip_->live->Trascorso : trip_->shown;
}

double TripScrubber::reachedHours() const {
    if (!trip_) return 0;
    return trip_->live != nullptr ? std::max(trip_->reached, trip_->live->Trascorso) : trip_->reached;
}

// The replay is made the first time the trip can be moved; the furthest moment follows the run.
void TripScrubber::catchUp() {
    if (!trip_->replay) {
        trip_->replay = std::make_unique<const TripReplay>(trip_->planned, trip_->start, trip_->startTrack);
    }
    trip_->reached = reachedHours();
}

void TripScrubber::refresh() {
    const bool can = movable();
    if (can) catchUp();
    const double shown = shownHours();
    diagram_.Cursore()->setEnabled(can);
    diagram_.EventoPrecedente()->setEnabled(can && trip_->replay->eventBefore(shown).has_value());
    diagram_.EventoSuccessivo()->setEnabled(can && trip_->replay->eventAfter(shown, trip_->reached).has_value());
    diagram_.MomentoMostrato()->setText(can ? QString::fromUtf8("Momento mostrato: %1 di %2")
                                                 .arg(QString::fromStdString(TempoStr(shown)),
                                                      QString::fromStdString(TempoStr(trip_->reached)))
                                           : QString());
    if (can) {
        diagram_.setCursorSpan(trip_->reached);
        showCursor(shown);
    }
}

void TripScrubber::moveTo(double hours) {
    if (!movable()) return;
    catchUp();
    show(trip_->replay->momentAt(std::clamp(hours, 0.0, trip_->reached)));
    refresh();
}

void TripScrubber::previousEvent() {
    if (!movable()) return;
    catchUp();
    if (const auto at = trip_->replay->eventBefore(shownHours())) moveTo(*at);
}

void TripScrubber::nextEvent() {
    if (!movable()) return;
    catchUp();
    if (const auto at = trip_->replay->eventAfter(shownHours(), trip_->reached)) moveTo(*at);
}

// The cursor's last position is the furthest moment itself, not a time rounded near it.
double TripScrubber::hoursOfPosition(int position) const {
    const double reached = reachedHours();
    if (position >= DiagramWindow::kCursorSteps) return reached;
    return reached * position / DiagramWindow::kCursorSteps;
}

void TripScrubber::slideTo(int position) {
    if (!movable()) return;
    catchUp();
    show(trip_->replay->momentAt(hoursOfPosition(position)));
    refresh();
    // The cursor stays where the hand put it, not at the moment's own time rounded to a step.
    const QSignalBlocker quiet(diagram_.Cursore());
    diagram_.Cursore()->setValue(position);
}

void TripScrubber::showCursor(double hours) {
    const double reached = reachedHours();
    const int position =
        reached > 0 ? static_cast<int>(std::lround(hours / reached * DiagramWindow::kCursorSteps)) : 0;
    const QSignalBlocker quiet(diagram_.Cursore());
    diagram_.Cursore()->setValue(std::clamp(position, 0, DiagramWindow::kCursorSteps));
}

// The track from the model, the texts the run had written, the diagram's lines up to there; a
// run still in progress is set back (or forward) to the moment, and goes on from it when resumed.
void TripScrubber::show(const TripMoment& moment) {
    const TripReplay& replay = *trip_->replay;
    track_.ShowCellsOf(*moment.track);
    view_.repaintNow();
    display_.showElapsed(moment.texts.elapsed);
    display_.showArrivals(moment.texts.arrivals);
    for (int i = 1; i <= trip_->planned.NumPart; ++i) display_.showImpiegato(i, moment.texts.impiegato[i]);
    display_.flushTexts();
    const double at = replay.hoursAfter(moment.pass);
    diagram_.showMoment(replay.events(), at, replay.endHours());
    if (trip_->live != nullptr) {
        // The moment reached is kept by catchUp(), which every move calls first.
        *trip_->live = moment.work;
        // A run suspended after its last pass has concluded; set back, it has not yet.
        state_.Concluso = moment.pass == replay.passes();
        animation_.startAfreshFrom(at);
    } else {
        trip_->shown = at;
    }
}

}  // namespace carovana
