#include "window/run_control.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <sys/resource.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "simulation/cleared_texts.h"
#include "simulation/simula.h"
#include "window/animation.h"
#include "window/carovana.h"

namespace carovana {

namespace {

// The soft limit, which is what the main thread's stack may grow to; 0 when there is none.
std::uint64_t MainStackLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_STACK, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 0;
    return limit.rlim_cur;
}

}  // namespace

int RunControl::MaxRunsFor(std::uint64_t stackLimit) {
    if (stackLimit == 0) return kMaxRuns;
    if (stackLimit <= kStackReserve) return 1;
    const std::uint64_t levels = (stackLimit - kStackReserve) / kStackPerRun;
    return static_cast<int>(std::clamp<std::uint64_t>(levels, 1, kMaxRuns));
}

RunControl::RunControl(Carovana& window) : w_(window), maxRuns_(MaxRunsFor(MainStackLimit())) {
    QObject::connect(w_.Via(), &QPushButton::clicked, &w_, [this] { clickVia(); });
    QObject::connect(w_.Ferma(), &QPushButton::clicked, &w_, [this] { clickFerma(); });
    QObject::connect(w_.Ripristina(), &QPushButton::clicked, &w_, [this] { clickRipristina(); });
    QObject::connect(w_.Fine(), &QPushButton::clicked, &w_, [this] { clickFine(); });
}

void RunControl::clickVia() {
    if (runs_ >= maxRuns_) {
        refuseVia();
        return;
    }
    w_.Via()->setEnabled(false);
    w_.Ferma()->setEnabled(true);
    w_.Ripristina()->setEnabled(false);
    w_.Fine()->setEnabled(false);
    ++runs_;
    w_.animation().runStarting();
    Simula(w_.state(), w_.track(), w_, w_.runListeners());
    w_.animation().runEnded();
    --runs_;
    w_.flushTexts();
    w_.Ferma()->setEnabled(false);
    w_.Ripristina()->setEnabled(true);
    w_.Fine()->setEnabled(true);
    w_.Passo()->setEnabled(false);
}

// The window stays validated, so that Esci and Ripristina can be used. The notice is window-modal
// and opened, not executed: no event loop of its own on top of the waiting runs, and a click on
// its button closes it. Later refusals show the same notice again.
void RunControl::refuseVia() {
    if (tooManyRuns_ == nullptr) {
        tooManyRuns_ = new QMessageBox(
            QMessageBox::Warning, QString::fromUtf8("Carovana - Almanacco"),
            QString::fromUtf8("Ci sono già %1 simulazioni sospese in attesa: "
                              "«Via» non può avviarne un'altra.").arg(maxRuns_),
            QMessageBox::Ok, &w_);
        tooManyRuns_->setObjectName("TroppeSimulazioni");
        tooManyRuns_->setInformativeText(QString::fromUtf8(
            "Premere «Esci» per chiudere il programma, poi avviarlo di nuovo."));
    }
    tooManyRuns_->open();
}

void RunControl::clickFerma() {
    if (w_.animation().stepping()) {
        // "Riprendi" during a step: the run simply goes on.
        w_.animation().cancelStep();
        w_.Ferma()->setText("Sospendi");
        return;
    }
    RunState& s = w_.state();
    s.Pausa = static_cast<std::int16_t>(~s.Pausa);
    const bool suspended = s.Pausa == kSuspended;
    w_.Ferma()->setText(suspended ? "Riprendi" : "Sospendi");
    w_.Ripristina()->setEnabled(suspended);
    w_.Passo()->setEnabled(suspended);
}

void RunControl::clickRipristina() {
    w_.Frame1()->setEnabled(true);
    w_.Frame2()->setEnabled(true);
    w_.Ripristina()->setEnabled(false);
    w_.Ferma()->setEnabled(false);
    w_.Ferma()->setText("Sospendi");
    w_.Passo()->setEnabled(false);
    w_.Via()->setEnabled(false);
    w_.Fine()->setEnabled(true);
    for (int i = 1; i <= kMaxParticipants; ++i) clearRow(i);
    w_.showElapsed(kClearedTime);
    w_.showPredicted(kClearedTime);
    w_.showArrivals(kClearedArrivals);
    w_.flushTexts();
}

void RunControl::clearRow(int i) {
    w_.track().ResetRow(i, w_.state().Colore[i]);
    w_.showImpiegato(i, kClearedTime);
    w_.setLabelColour(w_.Impiegato(i), kBlack);
    w_.showLegCaptions(i, kClearedLeg);
    for (QLabel* leg : {w_.d0(i), w_.d1(i), w_.d2(i)}) w_.setLabelColour(leg, kBlack);
    w_.setLabelColour(w_.VelLabel(i), kBlack);
}

void RunControl::clickFine() {
    ending_ = true;
    if (runs_ == 0) {
        QApplication::quit();
        return;
    }
    // Runs wait under this click, each in its own event pump: none of them may go on, so the
    // program ends here, at once, rather than unwinding through them.
    std::fflush(nullptr);
    std::_Exit(0);
}

// As clickFine, but the event loop is left at once: quit() would first close the window, which
// the X server no longer knows.
void RunControl::windowDestroyed() {
    ending_ = true;
    if (runs_ == 0) {
        QCoreApplication::exit(0);
        return;
    }
    std::fflush(nullptr);
    std::_Exit(0);
}

bool RunControl::acceptClose() {
    if (ending_) return true;
    if (!w_.Fine()->isEnabled()) return false;
    clickFine();
    return true;
}

}  // namespace carovana
