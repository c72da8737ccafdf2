// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/main/validation.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "window/main/label_text.h"
#include "window/main/main_controls.h"
#include "window/main/speed_definition.h"
#include "window/trip/trip_controller.h"

namespace carovana {

// The connections have trip_ as their context, so they end with it and not with this object, which
// must therefore stay alive as long as the signals can arrive.
Validation::Validation(const MainControls& controls, TripController& trip) : c_(controls), trip_(trip) {
    QObject::connect(c_.ManValida, &QPushButton::clicked, &trip_, [this] { clickManValida(); });
    QObject::connect(&trip_, &TripController::speedsExchanged, &trip_,
                     [this](int a, int b, double t) { exchangeScrollBars(a, b, t); });
    QObject::connect(&trip_, &TripController::validated, &trip_, [this] { showValidatedSpeeds(); });
}

TripCase SettingsOf(const MainControls& c) {
    constexpr SpeedMode kModes[] = {SpeedMode::Fixed, SpeedMode::Random, SpeedMode::Manual};
    TripCase settings;
    settings.count = c.SetWalker->value();
    settings.lengthKm = c.PathLen->value();
    // VelType and kModes are paired by index, so VelType[1] checked gives Random; with none
    // checked, the mode stays as TripCase starts it.
    for (int k = 0; k < 3; ++k) {
        if (c.VelType[static_cast<std::size_t>(k)]->isChecked()) settings.mode = kModes[k];
    }
    settings.fixedSpeed = c.SetFix->value();
    settings.randomMax = c.SetRandom->value();
    // Rows count from 1 and manualSpeeds from 0: row 1 goes to element 0.
    for (int i = 1; i <= kMaxParticipants; ++i) {
        settings.manualSpeeds[static_cast<std::size_t>(i - 1)] = c.SetManual[i]->value();
    }
    return settings;
}

void Validation::clickManValida() { trip_.validate(SettingsOf(c_)); }

// The scroll bars are exchanged with the speeds, each assignment running its row's Change.
void Validation::exchangeScrollBars(int a, int b, double t) {
    // Row a's bar is overwritten first, so its old speed has to come from t: with a at 30, b at 50
    // and t at 30, a moves to 50 and b then to 30. The cast drops any fraction of t.
    c_.SetManual[a]->setValue(c_.SetManual[b]->value());
    c_.SetManual[b]->setValue(static_cast<int>(t));
}

// Each row's label shows its speed.
void Validation::showValidatedSpeeds() {
    const RunState& s = trip_.state();
    for (int i = 1; i <= kMaxParticipants; ++i) c_.VelLabel[i]->setText(WrittenOut(s.Vel[i]));
    ShowStoredFixedAndRandom(c_, s);
}

}  // namespace carovana
