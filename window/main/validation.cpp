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

Validation::Validation(const MainControls& controls, TripController& trip) : c_(controls), trip_(trip) {
    QObject::connect(c_.ManValida, &QPushButton::clicked, &trip_, [this] { clickManValida(); });
    QObject::connect(&trip_, &TripController::validated, &trip_, [this] { showValidatedSpeeds(); });
}

TripController::Choice ChoiceOf(const MainControls& c) {
    TripController::Choice choice;
    choice.participants = c.SetWalker->value();
    for (int k = 0; k < 3; ++k) {
        if (c.VelType[static_cast<std::size_t>(k)]->isChecked()) choice.mode = k;
    }
    choice.fixed = c.SetFix->value();
    choice.randomMax = c.SetRandom->value();
    for (int i = 1; i <= kMaxParticipants; ++i) choice.manual[static_cast<std::size_t>(i)] = c.SetManual[i]->value();
    return choice;
}

void Validation::clickManValida() { trip_.validate(ChoiceOf(c_)); }

// The manual scroll bars follow their rows through the sort; each row's label shows its speed.
void Validation::showValidatedSpeeds() {
    const RunState& s = trip_.state();
    if (c_.VelType[2]->isChecked()) {
        for (int i = 1; i <= kMaxParticipants; ++i) c_.SetManual[i]->setValue(static_cast<int>(s.VelMan[i]));
    }
    for (int i = 1; i <= kMaxParticipants; ++i) c_.VelLabel[i]->setText(WrittenOut(s.Vel[i]));
    ShowStoredFixedAndRandom(c_, s);
}

}  // namespace carovana
