#include "window/validation.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "simulation/palette.h"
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

void Validation::takeFixedSpeed() {
    RunState& s = w_.state();
    s.VelFissa = w_.SetFix()->value();
    for (int i = 1; i <= kMaxParticipants; ++i) s.Vel[i] = s.VelFissa;
}

// All 32 rows are drawn, whatever the number of participants; only the first ones are sorted.
void Validation::drawRandomSpeeds() {
    RunState& s = w_.state();
    const int m = w_.SetRandom()->value();
    s.VelRnd[0] = m;
    for (int i = 1; i <= kMaxParticipants; ++i) {
        const double r = nextRandom_();
        s.VelRnd[i] = DrawSpeed(r, m);
        s.Vel[i] = s.VelRnd[i];
    }
    ExchangeSort(s, s.VelRnd, s.NumPart);
}

// The scroll bars are exchanged with the speeds, each assignment running its row's Change.
void Validation::takeManualSpeeds() {
    RunState& s = w_.state();
    for (int i = 1; i <= kMaxParticipants; ++i) {
        s.VelMan[i] = w_.SetManual(i)->value();
        s.Vel[i] = s.VelMan[i];
    }
    ExchangeSort(s, s.VelMan, s.NumPart, [this](int a, int b, double t) {
        w_.SetManual(a)->setValue(w_.SetManual(b)->value());
        w_.SetManual(b)->setValue(static_cast<int>(t));
    });
}

void Validation::colourRows() {
    RunState& s = w_.state();
    SetPalette(s, static_cast<std::uint8_t>(s.Vel[s.NumPart]), false);
    for (int i = 1; i <= kMaxParticipants; ++i) {
        w_.VelLabel(i)->setText(WrittenOut(s.Vel[i]));
        s.Colore[i] = s.Palette[static_cast<int>(s.Vel[i])];
        w_.track().PaintColumns(i, 0, kMarkerWidth - 1, s.Colore[i]);
    }
}

}  // namespace carovana
