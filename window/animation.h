// Animation: the pace at which a run plays ("Durata") and the step to its next event ("Passo").
#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include "simulation/pace_clock.h"
#include "simulation/run_listener.h"
#include "simulation/run_state.h"
#include "window/run_stack.h"

class QComboBox;
class QPushButton;
class QWidget;

namespace carovana {

class Animation : public RunListener {
public:
    // The entries of Durata, in seconds of wall time for the whole predicted trip; 0 is
    // "Massima velocità", the run as fast as the drawing and the pump allow.
    static constexpr int kDurations[] = {0, 5, 10, 20, 60, 120};
    static constexpr int kDefaultEntry = 3;  // "20 s"
    // A paced run wakes at most once a display refresh and carries out every pass due by then.
    static constexpr double kFrameSeconds = 0.016;

    // Binds the Change of Durata and the Click of Passo; Ripristina is enabled and disabled with
    // Passo around a step.
    Animation(QComboBox* durata, QPushButton* passo, QPushButton* ripristina, RunState& state,
              RunStack& runs);

    // The pace clock of a run starting now at the chosen duration.
    PaceClock startClock() const { return PaceClock(now(), duration()); }

    // Waits, letting events run, until the pass that reached elapsed time t is due.
    void passEnded(double t, double tp);
    // The run at place run waited suspended from wall time from until now, which its schedule
    // leaves out.
    void leaveOut(int run, double from);

    // The step ends with the pass in which somebody is picked up, dropped off or arrives.
    void eventHappened(const RunEvent& change) override;
    void clickPasso();
    void changeDurata(int entry);
    // The innermost run was set back or forward to elapsed time t: its pace starts afresh there.
    void startAfreshFrom(double t);
    bool stepping() const { return stepping_; }
    // Riprendi during a step: the run goes on without stopping at the next event.
    void cancelStep() { stepping_ = false; }

    double now() const { return static_cast<double>(wall_.nsecsElapsed()) * 1e-9; }

private:
    double duration() const;

    QComboBox* durata_;
    QPushButton* passo_;
    QPushButton* ripristina_;
    RunState& state_;
    RunStack& runs_;
    QElapsedTimer wall_;
    QTimer wake_;           // ends the wait for the next pass when it falls due
    double awakeUntil_ = -1;  // wall time: passes due before it run without a wait of their own
    bool stepping_ = false;
};

}  // namespace carovana
