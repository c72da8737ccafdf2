// SPDX-License-Identifier: GPL-3.0-or-later
// TripController: the one owner of a trip's life, between the run and the windows. It holds the
// run state, the track, the runs in progress, the pace, the latest trip and the phase; commands
// come in as its methods, what there is to show goes out as its signals and through the track's
// observer and the run's listeners, which hear the run and never write into it. The latest trip's
// moment goes out as one snapshot (ShownMoment), which the views draw and keep no copy of.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <QObject>

#include "simulation/run_display.h"
#include "simulation/run_listener.h"
#include "simulation/run_state.h"
#include "simulation/schedule.h"
#include "simulation/speed_setup.h"
#include "simulation/trip_case.h"
#include "track/track.h"
#include "window/trip/frame_texts.h"
#include "window/trip/frame_tick.h"
#include "window/trip/latest_trip.h"
#include "window/trip/phase.h"
#include "window/trip/run_pace.h"
#include "window/trip/run_stack.h"
#include "window/trip/shown_moment.h"

namespace carovana {

// The case the main window shows now, the one every other window speaks of as the current case.
// While the settings are open (not validated, cleared) it is the one they are set to; while they
// are locked (validated, running, suspended, finished), the one validated, with its plan: the plan
// of a cleared trip is no longer any window's case.
struct ShownCase {
    TripCase settings;
    const PlanAhead* validated = nullptr;  // null while the settings are open
};

// Where a participant stands at the moment shown.
struct RowPlace {
    double km = 0;
    bool riding = false;
    bool arrived = false;
};

class TripController : public QObject, public RunDisplay, private RunListener, private TrackObserver {
    Q_OBJECT

public:
    // Nobody suspends and clears a hundred runs on purpose: past that, Via says why it starts
    // nothing. A run started under a suspended and cleared one runs inside that run's event pump,
    // so each level stays on the main thread's stack; each is allowed kStackPerRun bytes, and
    // kStackReserve is kept free of nesting for start-up, painting and fonts.
    static constexpr int kMaxRuns = 100;
    static constexpr std::uint64_t kStackPerRun = 16 * 1024;
    static constexpr std::uint64_t kStackReserve = 512 * 1024;
    // The most runs in progress at once with a main-thread stack limit of stackLimit bytes
    // (0: no limit); at least the one run that nests nothing.
    static int MaxRunsFor(std::uint64_t stackLimit);

    explicit TripController(QObject* parent = nullptr);
    ~TripController() override;

    // The Load step: seeds the generator, builds the track (letting events run as it goes) and
    // gives the run state its defaults.
    void load();
    // The numbers in [0, 1) the random mode draws; the seeded generator unless a test injects one.
    void useRandom(std::function<double()> next) { nextRandom_ = std::move(next); }
    RandomSource& random() { return *random_; }

    // The views: the track's cells go to observer, and each change asks for the next frame; view
    // hears every run, and its passes if it asks.
    void observeTrack(TrackObserver* observer) { trackView_ = observer; }
    void listen(RunListener& view, bool wantsPasses) { listeners_.add(view, wantsPasses); }

    // What the views read.
    const RunState& state() const { return state_; }
    const Track& track() const { return track_; }
    Phase phase() const { return phase_; }
    bool editing() const { return state_.ManEdit; }
    // The one test of every command, for the buttons and the keys alike.
    bool can(Command command) const;
    int runsInProgress() const { return runs_.depth(); }
    int maxRuns() const { return maxRuns_; }
    int paceEntry() const { return pace_.entry(); }
    // The seconds the innermost run's whole predicted trip plays in (0: as fast as it goes), as
    // its pace clock has them; -1 with no run in progress.
    double runPaceSeconds() const {
        const RunStack::Run* run = runs_.at(runs_.innermost());
        return run ? run->clock.duration() : -1;
    }
    // The plan of the next run, worked out at its validation; null before the first.
    const PlanAhead* plan() const { return plan_ ? &*plan_ : nullptr; }

    // The latest trip's moment in one snapshot, as the views draw and say it.
    ShownMoment moment() const;
    // The latest trip: whether it can be moved, the moment shown and the furthest one reached,
    // its events (the one log: the moment hands it to the views, and the places are read from it)
    // and its replay.
    bool movable() const;
    double shownHours() const { return trip_ ? trip_->shownHours() : 0; }
    double reachedHours() const { return trip_ ? trip_->reachedHours() : 0; }
    const std::vector<RunEvent>& events() const;
    const TripReplay* replay() const { return trip_ ? trip_->replay() : nullptr; }
    // A run has started since the last validation or clear: the track shows its trip.
    bool showsTrip() const { return trip_ && !trip_->cleared(); }
    // The path of the trip shown, or the one chosen when none is.
    int shownLength() const;
    // Where participants 1..rows stand at the moment shown, from the trip's events; at the start
    // when no trip is shown, or it does not hold that participant.
    std::vector<RowPlace> places(int rows) const;

    // The settings, as the speed definition changes them.
    void setPathLength(int km) { pathLength_ = km; }
    // The number of participants has changed: every speed goes back to its default.
    void resetSpeeds() { ResetSpeeds(state_); }
    // Where the settings are read from as they are set now: the main view's one snapshot of its
    // controls, which it keeps to itself.
    void readSettingsWith(std::function<TripCase()> settings) { settings_ = std::move(settings); }
    // The case shown now: the settings, read when they are open, or the case validated.
    ShownCase shownCase() const;
    // The speed mode has changed: the start markers are white until the next validation.
    void whitenStartMarkers();
    // Row-by-row editing of the speeds on or off; while it is on, every command is refused.
    void toggleManualEdit();

    // The commands. Each does nothing where can() refuses it. A validation takes the number of
    // participants and the speeds from settings, a random draw from the seeded generator, and the
    // path from setPathLength, which the run reads as it goes.
    void validate(const TripCase& settings);
    void start();
    void suspendResume();
    void step();
    void clear();
    void quit();
    // Another X client has destroyed the window: nothing is left to show or to click, so the
    // program ends as Esci ends it, also where Esci cannot be used (during a run, while editing).
    void windowDestroyed();
    // A request from the window manager to close: taken as Esci where Esci can be used,
    // refused otherwise (while a run is in progress only Esci may end the program).
    bool acceptClose();
    void setPace(int entry);
    void faster();
    void slower();
    // To the last pass at or before hours, and to the previous or next event.
    void moveTo(double hours);
    void previousEvent();
    void nextEvent();

    // RunDisplay: what a run writes and how it lets the user in.
    int pathLength() const override { return pathLength_; }
    void showPredicted(std::string_view text) override;
    void showElapsed(std::string_view text) override;
    void showArrivals(std::string_view text) override;
    void showImpiegato(int i, std::string_view text) override;
    void showElapsedHours(double h) override;
    void showImpiegatoHours(int i, double h) override;
    void showLegs(int i, double d0, double d1, double d2) override;
    void setRowTextColour(int i, Colour c) override;
    void pumpEvents(PumpPoint point) override;
    void waitForEvents() override;
    void passEnded(double elapsedHours, double predictedHours) override;
    // What has changed reaches the screen once per frame tick; this is the tick now (at the end of
    // a command, and before the run blocks in a pause), so that what a command wrote is shown.
    void flushTexts() { tick_.now(); }
    // A view has more to show: the next frame tick comes within a frame.
    void requestFrame() { tick_.request(); }

signals:
    void phaseChanged(Phase phase);
    // A frame's texts, each under the name of its control.
    void textsShown(const std::vector<ShownText>& texts);
    // The text colour of row i's labels: Impiegato, VelLabel, d0, d1 and d2.
    void rowColourChanged(int row, Colour colour);
    // The manual sort of a validation has exchanged rows a and b, t being row a's old speed: the
    // rows' scroll bars follow, each exchange as it is made.
    void speedsExchanged(int a, int b, double t);
    // A validation has set the speeds, their colours and the plan.
    void validated();
    // "Ripristina": the display is cleared for the next try.
    void cleared();
    // The frame tick: every view hands what has changed since the last one to the screen.
    void frameShown();
    // A move has shown a moment of the latest trip: one snapshot per move.
    void momentShown(const ShownMoment& moment);
    // Without a move, whether the trip can be moved or the moment reached has changed.
    void movesChanged(const ShownMoment& moment);
    // Via refused: maxRuns runs wait already.
    void startRefused(int maxRuns);
    void paceChanged(int entry);

private:
    // RunListener: the controller hears the run first, before every view.
    void eventHappened(const RunEvent& event) override;
    void runEnded() override;
    // TrackObserver: the cells go on to the track's view, and into the latest trip's record.
    void cellChanged(int index, Colour colour) override {
        if (trip_) trip_->cellChanged(index, colour);
        if (trackView_ == nullptr) return;
        trackView_->cellChanged(index, colour);
        tick_.request();
    }
    void tick();
    // The final picture reaches the screen before anything else is done at a run's end.
    void showFinalPicture();

    void setPhase(Phase phase);
    void clearRow(int i);
    // The latest trip's moves follow whether it can be moved; its replay is made the first time.
    void refreshMoves();
    // Sets the latest trip, and the run if it is still in progress, to a moment of its replay.
    void setBack(const TripMoment& moment);
    // The latest trip's record while it records the run in progress; null otherwise.
    TripRecord* recordOfRun() { return trip_ ? trip_->record() : nullptr; }

    RunState state_;
    FrameTick tick_;
    Track track_;
    TrackObserver* trackView_ = nullptr;
    std::optional<RandomSource> random_;  // seeded by the Load step
    std::function<double()> nextRandom_;
    RunListeners listeners_;
    RunStack runs_;
    RunPace pace_;
    FrameTexts texts_;
    char decimalSeparator_;
    int pathLength_ = 10;
    Phase phase_ = Phase::NotValidated;
    std::function<TripCase()> settings_;
    TripCase validated_;  // the settings of the last validation, its path as the plan's
    std::optional<PlanAhead> plan_;
    Schedule schedule_;  // the plan's, for the places of its trip
    std::unique_ptr<LatestTrip> trip_;
    int maxRuns_;
    bool ending_ = false;  // Esci was pressed: the close requests that ending sends are granted
};

}  // namespace carovana
