// SPDX-License-Identifier: GPL-3.0-or-later
// PageTrip: the browser page's owner of a trip's life, as the desktop's trip controller is the
// window's. The run cannot block inside a click, so Via runs the whole trip at once into its
// replay, and the page then shows the replay's moments at the pace, one animation frame at a
// time; Sospendi, Passo, Ripristina and the moves are moments of that replay. The commands are
// allowed by the desktop's own phase table. Wall time is the caller's, in seconds.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "simulation/pace_clock.h"
#include "simulation/run_state.h"
#include "simulation/schedule.h"
#include "simulation/trip_case.h"
#include "simulation/trip_replay.h"
#include "track/track.h"
#include "window/trip/phase.h"
#include "window/trip/shown_moment.h"
#include "web/engine/track_words.h"

namespace carovana::web {

// The texts of the window's result controls, as the page shows them now.
struct PageTexts {
    std::string predicted;  // Tempo(1)
    RunTexts run;           // Tempo(0), Giunti, Impiegato(i)
    std::array<std::array<std::string, 3>, kTableSize> legs{};  // d0(i), d1(i), d2(i)
    std::array<Colour, kTableSize> rowColour{};                 // the text colour of row i's labels
};

class PageTrip {
public:
    // The Load step's: the track built, the defaults given, the legs written with separator.
    explicit PageTrip(char decimalSeparator = ',');

    Phase phase() const { return phase_; }
    bool editing() const { return state_.ManEdit; }
    bool can(Command command) const;
    const RunState& state() const { return state_; }
    const Track& track() const { return track_; }
    const PageTexts& texts() const { return texts_; }
    // The plan of the case validated; null before a validation and once cleared.
    const PlanAhead* plan() const { return plan_ ? &*plan_ : nullptr; }
    const Schedule* schedule() const { return plan_ ? &schedule_ : nullptr; }
    const TripReplay* replay() const { return trip_ ? trip_->replay.get() : nullptr; }
    const TripCase& validatedCase() const { return validated_; }
    // The latest trip's moment, as the desktop hands it to its views.
    ShownMoment moment() const;
    // The pass shown and the furthest pass the run has reached.
    long shownPass() const { return trip_ ? trip_->shown.pass : 0; }
    long reachedPass() const { return trip_ ? trip_->reached : 0; }
    // The seconds the engine took to run the trip at Via.
    double runSeconds() const { return trip_ ? trip_->runSeconds : 0; }
    int paceEntry() const { return paceEntry_; }
    // Where participants 1..rows stand at the moment shown, from the trip's events; at the start
    // where no trip is shown. The path of the trip shown, or the one chosen when none is.
    std::vector<PlaceOfRow> places(int rows) const;
    int shownLength() const;

    // The settings and the commands; each does nothing where the phase table refuses it.
    void setPathLength(int km) { pathLength_ = km; }
    void resetSpeeds() { ResetSpeeds(state_); }
    void whitenStartMarkers();
    void toggleManualEdit() { state_.ManEdit = !state_.ManEdit; }
    // The random draw takes its numbers from a source of seed.
    void validate(const TripCase& settings, std::uint64_t seed);
    void start(double now);
    void suspendResume(double now);
    void step(double now);
    void clear();
    void setPace(int entry, double now);
    void moveTo(double hours, double now);
    void previousEvent(double now);
    void nextEvent(double now);
    // One animation frame at wall time now: a run shows every pass due by then. Returns whether
    // anything shown has changed.
    bool frame(double now);

private:
    struct Trip {
        std::unique_ptr<TripReplay> replay;
        TripMoment shown;
        long reached = 0;      // passes
        long stepTo = -1;      // the pass a step of Passo stops after
        double runSeconds = 0;
        bool cleared = false;
        PaceClock clock{0, 0};
        double suspendedAt = 0;  // wall time
        double lastFrame = 0;    // wall time, for a run as fast as it goes
    };
    bool movable() const;
    double duration() const;
    void show(const TripMoment& moment);
    void showTexts(const RunTexts& texts);
    long duePass(double now);
    long nextEventPass(long after) const;
    void clearRow(int i);

    RunState state_;
    Track track_;
    Phase phase_ = Phase::NotValidated;
    int pathLength_ = 10;
    int paceEntry_;
    char decimalSeparator_;
    TripCase validated_;
    std::optional<PlanAhead> plan_;
    Schedule schedule_;
    std::unique_ptr<Trip> trip_;
    PageTexts texts_;
};

}  // namespace carovana::web
