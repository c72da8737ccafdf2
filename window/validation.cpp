/*
 * Turns the speeds chosen in the window into the state the next run reads. A click stores the
 * participant count, lets the selected mode fill the speeds, then colours the rows and start
 * markers from them. Last, it locks both input frames and enables the start and reset buttons.
 */
#include "window/validation.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "simulation/speed_setup.h"
#include "window/carovana.h"
#include "window/label_text.h"

namespace carovana {

// The generator is held by reference, so it must outlive this object unless useRandom() replaces
// the source.
Validation::Validation(Carovana& window, RunState& state, Track& track, RandomSource& random)
    : window_(window), state_(state), track_(track), nextRandom_([&random] { return random.next(); }) {
    QObject::connect(window_.ManValida(), &QPushButton::clicked, &window_, [this] { clickManValida(); });
}

void Validation::clickManValida() {
    // Stored first, because the speed functions receive the state and not this control.
    state_.NumPart = static_cast<std::uint8_t>(window_.SetWalker()->value());
    // Three separate tests, in this order; the options exclude each other, so one of them runs.
    if (window_.VelType(0)->isChecked()) takeFixedSpeed();
    if (window_.VelType(1)->isChecked()) drawRandomSpeeds();
    if (window_.VelType(2)->isChecked()) takeManualSpeeds();
    colourRows();
    window_.showStoredFixedAndRandom();
    window_.Frame1()->setEnabled(false);
    window_.Frame2()->setEnabled(false);
    window_.Via()->setEnabled(true);
    window_.Ripristina()->setEnabled(true);
}

void Validation::takeFixedSpeed() { TakeFixedSpeed(state_, window_.SetFix()->value()); }

void Validation::drawRandomSpeeds() { DrawRandomSpeeds(state_, window_.SetRandom()->value(), nextRandom_); }

// The scroll bars are exchanged with the speeds, each assignment running its row's Change.
void Validation::takeManualSpeeds() {
    RunState& s = state_;
    for (int i = 1; i <= kMaxParticipants; ++i) s.VelMan[i] = window_.SetManual(i)->value();
    TakeManualSpeeds(s, [this](int a, int b, double t) {
        // Row a is overwritten here, so its old position can reach row b only through t.
        window_.SetManual(a)->setValue(window_.SetManual(b)->value());
        window_.SetManual(b)->setValue(static_cast<int>(t));
    });
}

void Validation::colourRows() {
    RunState& s = state_;
    ColourRowsBySpeed(s);
    // Every row's label is rewritten, including those beyond NumPart.
    for (int i = 1; i <= kMaxParticipants; ++i) window_.VelLabel(i)->setText(WrittenOut(s.Vel[i]));
    PaintStartMarkers(s, track_);
}

}  // namespace carovana
