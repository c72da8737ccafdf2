// Animation: the pace at which a run plays ("Durata") and the step to its next event ("Passo").
#pragma once

#include <vector>

#include <QElapsedTimer>
#include <QTimer>

#include "simulation/pace_clock.h"
#include "simulation/run_listener.h"

namespace carovana {

class Carovana;

class Animation : public RunListener {
public:
    // The entries of Durata, in seconds of wall time for the whole predicted trip; 0 is
    // "Massima velocità", the run as fast as the drawing and the pump allow.
    static constexpr int kDurations[] = {0, 5, 10, 20, 60, 120};
    static constexpr int kDefaultEntry = 3;  // "20 s"

    explicit Animation(Carovana& window);

    // A run's own pace clock lives from its start to its end; runs nest as the run commands do.
    void runStarting();
    void runEnded();

    // Waits, letting events run, until the pass that reached elapsed time t is due.
    void passEnded(double t, double tp);
    // A run waited suspended from wall time from until now, which its schedule leaves out.
    void leaveOut(int run, double from);
    int innermostRun() const { return static_cast<int>(runs_.size()) - 1; }

    void phaseChanged(const PhaseChange& change) override;
    void clickPasso();
    void changeDurata(int entry);
    bool stepping() const { return stepping_; }
    // Riprendi during a step: the run goes on without stopping at the next event.
    void cancelStep() { stepping_ = false; }

    double now() const { return static_cast<double>(wall_.nsecsElapsed()) * 1e-9; }

private:
    struct RunPace {
        PaceClock clock;
        double lastT = 0;
    };
    double duration() const;

    Carovana& w_;
    std::vector<RunPace> runs_;
    QElapsedTimer wall_;
    QTimer wake_;  // ends the wait for the next event when a pass falls due
    bool stepping_ = false;
};

}  // namespace carovana
