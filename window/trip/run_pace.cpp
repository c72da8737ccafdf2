// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/trip/run_pace.h"

#include <cmath>

#include <QCoreApplication>
#include <QEventLoop>

namespace carovana {

RunPace::RunPace(const RunState& state, RunStack& runs, FrameTick& frames)
    : state_(state), runs_(runs), frames_(frames) {
    wall_.start();
    wake_.setSingleShot(true);
    wake_.setTimerType(Qt::PreciseTimer);
}

void RunPace::setEntry(int entry) {
    if (entry < 0 || entry >= kEntries) return;
    entry_ = entry;
    const double d = duration();
    for (RunStack::Run& run : runs_.all()) run.clock.setDuration(now(), run.lastT, d);
    awakeUntil_ = -1;
}

// A pass due within the refresh the run last woke for is shown at that refresh anyway, so it runs
// at once; only a pass due later makes the run wait, and from then on it is awake for one refresh.
// What the run did while awake is shown as the wait begins: one frame per wake, as soon as it is
// complete.
void RunPace::passEnded(double t, double tp) {
    RunStack::Run* run = runs_.at(runs_.innermost());
    if (run == nullptr) return;
    run->lastT = t;
    if (!run->clock.waits() || run->clock.dueAt(t, tp) <= awakeUntil_) return;
    // The wait ends early for a suspension: the pause that follows is left out of the schedule.
    bool waited = false;
    if (frames_.requested()) frames_.now();
    while (state_.Pausa != kSuspended && run->clock.waits()) {
        const double left = run->clock.dueAt(t, tp) - now();
        if (left <= 0) break;
        wake_.start(static_cast<int>(std::ceil(left * 1000)));
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        waited = true;
    }
    wake_.stop();
    if (waited) awakeUntil_ = now() + kFrameSeconds;
}

void RunPace::leaveOut(int run, double from) {
    if (RunStack::Run* waiting = runs_.at(run)) waiting->clock.leaveOut(from, now());
    awakeUntil_ = -1;  // the schedule has moved: the next due pass is waited for afresh
}

void RunPace::startAfreshFrom(double t) {
    RunStack::Run* run = runs_.at(runs_.innermost());
    if (run == nullptr) return;
    run->clock.setDuration(now(), t, duration());
    run->lastT = t;
    awakeUntil_ = -1;
}

}  // namespace carovana
