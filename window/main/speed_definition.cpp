// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/main/speed_definition.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "track/track_geometry.h"
#include "window/main/label_text.h"
#include "window/main/main_controls.h"
#include "window/trip/trip_controller.h"

namespace carovana {

// The casts drop any fraction, since a scroll bar holds whole numbers. VelRnd[0] is the random
// maximum; the participants' own random speeds start at index 1. When setValue moves a bar, its
// Change handler writes the label again.
void ShowStoredFixedAndRandom(const MainControls& c, const RunState& state) {
    c.VelFix->setText(WrittenOut(state.VelFissa));
    c.SetFix->setValue(static_cast<int>(state.VelFissa));
    c.VelRandom->setText(WrittenOut(state.VelRnd[0]));
    c.SetRandom->setValue(static_cast<int>(state.VelRnd[0]));
}

// trip_ is the context of these connections, as this class is no QObject. They do not end with
// this object, so the controls must send no signals after it is gone.
SpeedDefinition::SpeedDefinition(const MainControls& controls, TripController& trip) : c_(controls), trip_(trip) {
    // Going from mode 0 to mode 2 sends (0, false) and (2, true); only the second runs
    // clickVelType. A setChecked from code arrives here too.
    QObject::connect(c_.velTypeGroup, &QButtonGroup::idToggled, &trip_, [this](int k, bool checked) {
        if (checked) clickVelType(k);
    });
    QObject::connect(c_.SetWalker, &QScrollBar::valueChanged, &trip_, [this] { changeSetWalker(); });
    QObject::connect(c_.ManOnOff, &QPushButton::clicked, &trip_, [this] { clickManOnOff(); });
    QObject::connect(c_.PathLen, &QScrollBar::valueChanged, &trip_, [this] { changePathLen(); });
    QObject::connect(c_.SetFix, &QScrollBar::valueChanged, &trip_, [this] { changeSetFix(); });
    QObject::connect(c_.SetRandom, &QScrollBar::valueChanged, &trip_, [this] { changeSetRandom(); });
    for (int i = 1; i <= kMaxParticipants; ++i) {
        QObject::connect(c_.SetManual[i], &QScrollBar::valueChanged, &trip_, [this, i] { changeSetManual(i); });
    }
}

// Moving SetFix or SetRandom changes only its label, so the last step puts both back to the stored
// values.
void SpeedDefinition::clickVelType(int k) {
    applyModeSettings(k);
    trip_.whitenStartMarkers();
    ShowStoredFixedAndRandom(c_, trip_.state());
}

// Only the chosen mode's control is enabled. With k = 1 that is SetRandom, and label 5 shows
// VelRnd[5].
void SpeedDefinition::applyModeSettings(int k) {
    const RunState& s = trip_.state();
    c_.SetFix->setEnabled(k == 0);
    c_.SetRandom->setEnabled(k == 1);
    c_.ManOnOff->setEnabled(k == 2);
    for (int i = 1; i <= kMaxParticipants; ++i) {
        if (k == 0) c_.VelLabel[i]->setText(WrittenOut(s.VelFissa));
        if (k == 1) c_.VelLabel[i]->setText(WrittenOut(s.VelRnd[i]));
        if (k == 2) {
            c_.VelLabel[i]->setText(WrittenOut(s.VelMan[i]));
            c_.SetManual[i]->setValue(static_cast<int>(s.VelMan[i]));
        }
    }
}

void SpeedDefinition::changeSetWalker() {
    const int v = c_.SetWalker->value();
    c_.NumWalker->setText(QString::number(v));
    c_.Sfondo->setFixedHeight(SfondoHeightFor(v));
    // A row past the participants shows nothing: no speed, no time, no legs beside an empty track.
    for (int i = 1; i <= kMaxParticipants; ++i) {
        for (QLabel* label : {c_.VelLabel[i], c_.Impiegato[i], c_.d0[i], c_.d1[i], c_.d2[i]}) {
            label->setVisible(i <= v);
        }
    }
    // The reset comes before the click of VelType(0) below, which copies the speeds from the
    // trip's state back to the controls; in the other order the old ones would return.
    trip_.resetSpeeds();
    const QString speed = QString::number(kDefaultSpeed);
    c_.SetFix->setValue(kDefaultSpeed);
    c_.VelFix->setText(speed);
    c_.VelRandom->setText(QString::number(kDefaultRandomMax));
    c_.SetRandom->setValue(kDefaultRandomMax);
    for (int i = 1; i <= kMaxParticipants; ++i) {
        // Set directly, because setValue sends no signal when the bar already holds the default.
        // In random mode the label can show another speed while its bar has not moved.
        c_.VelLabel[i]->setText(speed);
        c_.SetManual[i]->setValue(kDefaultSpeed);
    }
    // Runs the Click of VelType(0) when another mode was selected.
    c_.VelType[0]->setChecked(true);
}

// Editing on locks everything but Frame1's own controls, and every command; editing off unlocks
// them. The controller says which, as for every command.
void SpeedDefinition::clickManOnOff() {
    // Read before toggleManualEdit, so it is the state being entered. The caption names what the
    // next click does: Off while editing.
    const bool editing = !trip_.editing();
    c_.ManOnOff->setText(editing ? QCoreApplication::translate("carovana::MainWindow", "Off")
                                 : QCoreApplication::translate("carovana::MainWindow", "On"));
    trip_.toggleManualEdit();
    for (int i = 1; i <= kMaxParticipants; ++i) c_.SetManual[i]->setVisible(editing);
}

// Unlike the speed bars, the path length goes to the trip at every move.
void SpeedDefinition::changePathLen() {
    c_.Path->setText(QString::number(c_.PathLen->value()));
    trip_.setPathLength(c_.PathLen->value());
}

void SpeedDefinition::changeSetFix() { c_.VelFix->setText(QString::number(c_.SetFix->value())); }

void SpeedDefinition::changeSetRandom() { c_.VelRandom->setText(QString::number(c_.SetRandom->value())); }

// Also runs when applyModeSettings or changeSetWalker moves the bar. It changes the label only and
// stores nothing.
void SpeedDefinition::changeSetManual(int i) { c_.VelLabel[i]->setText(QString::number(c_.SetManual[i]->value())); }

}  // namespace carovana
