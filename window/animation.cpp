#include "window/animation.h"

#include <cmath>

#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QPushButton>

#include "window/carovana.h"

namespace carovana {

Animation::Animation(Carovana& window) : w_(window) {
    wall_.start();
    wake_.setSingleShot(true);
    wake_.setTimerType(Qt::PreciseTimer);
    QObject::connect(w_.Passo(), &QPushButton::clicked, &w_, [this] { clickPasso(); });
    QObject::connect(w_.Durata(), &QComboBox::currentIndexChanged, &w_, [this](int entry) { changeDurata(entry); });
}

double Animation::duration() const {
    const int entry = w_.Durata()->currentIndex();
    return entry >= 0 ? kDurations[entry] : 0;
}

void Animation::runStarting() { runs_.push_back({PaceClock(now(), duration())}); }

void Animation::runEnded() { runs_.pop_back(); }

void Animation::passEnded(double t, double tp) {
    const int run = innermostRun();
    if (run < 0) return;
    runs_[run].lastT = t;
    if (!runs_[run].clock.waits()) return;
    // The wait ends early for a suspension: the pause that follows is left out of the schedule.
    while (w_.state().Pausa != kSuspended && runs_[run].clock.waits()) {
        const double left = runs_[run].clock.dueAt(t, tp) - now();
        if (left <= 0) break;
        wake_.start(static_cast<int>(std::ceil(left * 1000)));
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    wake_.stop();
}

void Animation::leaveOut(int run, double from) {
    if (run >= 0 && run < static_cast<int>(runs_.size())) runs_[run].clock.leaveOut(from, now());
}

// The rest of every trip, the waiting ones too, plays at the new pace from now on.
void Animation::changeDurata(int entry) {
    const double d = entry >= 0 ? kDurations[entry] : 0;
    for (RunPace& run : runs_) run.clock.setDuration(now(), run.lastT, d);
}

void Animation::clickPasso() {
    stepping_ = true;
    w_.Passo()->setEnabled(false);
    w_.Ripristina()->setEnabled(false);
    w_.state().Pausa = kRunning;
}

// The step ends with the pass in which somebody is picked up, dropped off or arrives.
void Animation::phaseChanged(const PhaseChange&) {
    if (!stepping_) return;
    stepping_ = false;
    w_.state().Pausa = kSuspended;
    w_.Ripristina()->setEnabled(true);
    w_.Passo()->setEnabled(true);
}

}  // namespace carovana
