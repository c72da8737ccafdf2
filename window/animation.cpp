#include "window/animation.h"

#include <cmath>

#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QPushButton>

namespace carovana {

Animation::Animation(QComboBox* durata, QPushButton* passo, QPushButton* ripristina, RunState& state,
                     RunStack& runs)
    : durata_(durata), passo_(passo), ripristina_(ripristina), state_(state), runs_(runs) {
    wall_.start();
    wake_.setSingleShot(true);
    wake_.setTimerType(Qt::PreciseTimer);
    QObject::connect(passo_, &QPushButton::clicked, passo_, [this] { clickPasso(); });
    QObject::connect(durata_, &QComboBox::currentIndexChanged, durata_, [this](int entry) { changeDurata(entry); });
}

double Animation::duration() const {
    const int entry = durata_->currentIndex();
    return entry >= 0 ? kDurations[entry] : 0;
}

// A pass due within the refresh the run last woke for is shown at that refresh anyway, so it runs
// at once; only a pass due later makes the run wait, and from then on it is awake for one refresh.
void Animation::passEnded(double t, double tp) {
    RunStack::Run* run = runs_.at(runs_.innermost());
    if (run == nullptr) return;
    run->lastT = t;
    if (!run->clock.waits() || run->clock.dueAt(t, tp) <= awakeUntil_) return;
    // The wait ends early for a suspension: the pause that follows is left out of the schedule.
    bool waited = false;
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

void Animation::leaveOut(int run, double from) {
    if (RunStack::Run* waiting = runs_.at(run)) waiting->clock.leaveOut(from, now());
    awakeUntil_ = -1;  // the schedule has moved: the next due pass is waited for afresh
}

// The rest of every trip, the waiting ones too, plays at the new pace from now on.
void Animation::changeDurata(int entry) {
    const double d = entry >= 0 ? kDurations[entry] : 0;
    for (RunStack::Run& run : runs_.all()) run.clock.setDuration(now(), run.lastT, d);
    awakeUntil_ = -1;
}

void Animation::startAfreshFrom(double t) {
    RunStack::Run* run = runs_.at(runs_.innermost());
    if (run == nullptr) return;
    run->clock.setDuration(now(), t, duration());
    run->lastT = t;
    awakeUntil_ = -1;
}

void Animation::clickPasso() {
    stepping_ = true;
    passo_->setEnabled(false);
    ripristina_->setEnabled(false);
    SetPausa(state_, false);
}

void Animation::eventHappened(const RunEvent&) {
    if (!stepping_) return;
    stepping_ = false;
    SetPausa(state_, true);
    ripristina_->setEnabled(true);
    passo_->setEnabled(true);
}

}  // namespace carovana
