#include "window/run_control.h"

#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "simulation/simula.h"
#include "window/animation.h"
#include "window/carovana.h"

namespace carovana {

RunControl::RunControl(Carovana& window) : w_(window) {
    QObject::connect(w_.Via(), &QPushButton::clicked, &w_, [this] { clickVia(); });
    QObject::connect(w_.Ferma(), &QPushButton::clicked, &w_, [this] { clickFerma(); });
    QObject::connect(w_.Ripristina(), &QPushButton::clicked, &w_, [this] { clickRipristina(); });
    QObject::connect(w_.Fine(), &QPushButton::clicked, &w_, [this] { clickFine(); });
}

void RunControl::clickVia() {
    w_.Via()->setEnabled(false);
    w_.Ferma()->setEnabled(true);
    w_.Ripristina()->setEnabled(false);
    w_.Fine()->setEnabled(false);
    ++runs_;
    w_.animation().runStarting();
    Simula(w_.state(), w_.track(), w_);
    w_.animation().runEnded();
    --runs_;
    w_.flushTexts();
    w_.Ferma()->setEnabled(false);
    w_.Ripristina()->setEnabled(true);
    w_.Fine()->setEnabled(true);
    w_.Passo()->setEnabled(false);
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
    w_.showElapsed("0h00m00s");
    w_.showPredicted("0h00m00s");
    w_.showArrivals("0/0 + 0/0 = 0/0");
    w_.flushTexts();
}

void RunControl::clearRow(int i) {
    w_.track().ResetRow(i, w_.state().Colore[i]);
    w_.showImpiegato(i, "0h00m00s");
    w_.setLabelColour(w_.Impiegato(i), kBlack);
    w_.showLegCaptions(i, "0,000");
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

bool RunControl::acceptClose() {
    if (ending_) return true;
    if (!w_.Fine()->isEnabled()) return false;
    clickFine();
    return true;
}

}  // namespace carovana
