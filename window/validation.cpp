#include "window/validation.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "simulation/speed_setup.h"
#include "window/carovana.h"

namespace carovana {

Validation::Validation(Carovana& window)
    : w_(window), nextRandom_([&window] { return window.random().next(); }) {
    QObject::connect(w_.ManValida(), &QPushButton::clicked, &w_, [this] { clickManValida(); });
}

void Validation::clickManValida() {
    w_.state().NumPart = static_cast<std::uint8_t>(w_.SetWalker()->value());
    // Three separate tests, in this order; the options exclude each other, so one of them runs.
    if (w_.VelType(0)->isChecked()) takeFixedSpeed();
    if (w_.VelType(1)->isChecked()) drawRandomSpeeds();
    if (w_.VelType(2)->isChecked()) takeManualSpeeds();
    colourRows();
    w_.showStoredFixedAndRandom();
    w_.Frame1()->setEnabled(false);
    w_.Frame2()->setEnabled(false);
    w_.Via()->setEnabled(true);
    w_.Ripristina()->setEnabled(true);
}

void Validation::takeFixedSpeed() { TakeFixedSpeed(w_.state(), w_.SetFix()->value()); }

void Validation::drawRandomSpeeds() { DrawRandomSpeeds(w_.state(), w_.SetRandom()->value(), nextRandom_); }

// The scroll bars are exchanged with the speeds, each assignment running its row's Change.
void Validation::takeManualSpeeds() {
    RunState& s = w_.state();
    for (int i = 1; i <= kMaxParticipants; ++i) s.VelMan[i] = w_.SetManual(i)->value();
    TakeManualSpeeds(s, [this](int a, int b, double t) {
        w_.SetManual(a)->setValue(w_.SetManual(b)->value());
        w_.SetManual(b)->setValue(static_cast<int>(t));
    });
}

void Validation::colourRows() {
    RunState& s = w_.state();
    ColourRowsBySpeed(s);
    for (int i = 1; i <= kMaxParticipants; ++i) w_.VelLabel(i)->setText(WrittenOut(s.Vel[i]));
    PaintStartMarkers(s, w_.track());
}

}  // namespace carovana
