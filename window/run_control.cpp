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
#include "window/label_text.h"
#include "window/window_display.h"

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

RunControl::RunControl(Carovana& window, RunState& state, Track& track, WindowDisplay& display, RunStack& runs,
                       Animation& animation, const RunListeners& listeners)
    : window_(window), state_(state), track_(track), display_(display), runs_(runs), animation_(animation),
      listeners_(listeners), maxRuns_(MaxRunsFor(MainStackLimit())) {
    QObject::connect(window_.Via(), &QPushButton::clicked, &window_, [this] { clickVia(); });
    QObject::connect(window_.Ferma(), &QPushButton::clicked, &window_, [this] { clickFerma(); });
    QObject::connect(window_.Ripristina(), &QPushButton::clicked, &window_, [this] { clickRipristina(); });
    QObject::connect(window_.Fine(), &QPushButton::clicked, &window_, [this] { clickFine(); });
}

void RunControl::clickVia() {
    if (runs_.depth() >= maxRuns_) {
        refuseVia();
        return;
    }
    window_.Via()->setEnabled(false);
    window_.Ferma()->setEnabled(true);
    window_.Ripristina()->setEnabled(false);
    window_.Fine()->setEnabled(false);
    {
        const RunStack::Scope run(runs_, animation_.startClock());
        Simula(state_, track_, display_, listeners_);
    }
    display_.flushTexts();
    window_.Ferma()->setEnabled(false);
    window_.Ripristina()->setEnabled(true);
    window_.Fine()->setEnabled(true);
    window_.Passo()->setEnabled(false);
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
            QMessageBox::Ok, &window_);
        tooManyRuns_->setObjectName("TroppeSimulazioni");
        tooManyRuns_->setInformativeText(QString::fromUtf8(
            "Premere «Esci» per chiudere il programma, poi avviarlo di nuovo."));
    }
    tooManyRuns_->open();
}

void RunControl::clickFerma() {
    if (animation_.stepping()) {
        // "Riprendi" during a step: the run simply goes on.
        animation_.cancelStep();
        window_.Ferma()->setText("Sospendi");
        return;
    }
    const bool suspended = TogglePausa(state_);
    window_.Ferma()->setText(suspended ? "Riprendi" : "Sospendi");
    window_.Ripristina()->setEnabled(suspended);
    window_.Passo()->setEnabled(suspended);
}

void RunControl::clickRipristina() {
    window_.Frame1()->setEnabled(true);
    window_.Frame2()->setEnabled(true);
    window_.Ripristina()->setEnabled(false);
    window_.Ferma()->setEnabled(false);
    window_.Ferma()->setText("Sospendi");
    window_.Passo()->setEnabled(false);
    window_.Via()->setEnabled(false);
    window_.Fine()->setEnabled(true);
    for (int i = 1; i <= kMaxParticipants; ++i) clearRow(i);
    display_.showElapsed(kClearedTime);
    display_.showPredicted(kClearedTime);
    display_.showArrivals(kClearedArrivals);
    display_.flushTexts();
}

void RunControl::clearRow(int i) {
    track_.ResetRow(i, state_.Colore[i]);
    display_.showImpiegato(i, kClearedTime);
    SetTextColour(window_.Impiegato(i), kBlack);
    display_.showLegCaptions(i, kClearedLeg);
    for (QLabel* leg : {window_.d0(i), window_.d1(i), window_.d2(i)}) SetTextColour(leg, kBlack);
    SetTextColour(window_.VelLabel(i), kBlack);
}

void RunControl::clickFine() {
    ending_ = true;
    if (runs_.depth() == 0) {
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
    if (runs_.depth() == 0) {
        QCoreApplication::exit(0);
        return;
    }
    std::fflush(nullptr);
    std::_Exit(0);
}

bool RunControl::acceptClose() {
    if (ending_) return true;
    if (!window_.Fine()->isEnabled()) return false;
    clickFine();
    return true;
}

}  // namespace carovana
