/*
 * Ties the speed controls to their labels and to the speeds stored in the run state. Moving a
 * speed bar by itself only rewrites a label, while a mode change reloads the row labels from the
 * stored speeds. A new participant count puts those speeds back to their starting values and ends
 * in the first mode. Toggling manual editing locks or frees the other controls.
 */
#include "window/speed_definition.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "track/track_geometry.h"
#include "window/accessibility.h"
#include "window/carovana.h"
#include "window/label_text.h"

namespace carovana {

SpeedDefinition::SpeedDefinition(Carovana& window, RunState& state, Track& track)
    : window_(window), state_(state), track_(track) {
    // Switching mode toggles two buttons, the one left and the one chosen; without the check, the
    // mode being left would be applied too.
    QObject::connect(window_.velTypeGroup(), &QButtonGroup::idToggled, &window_, [this](int k, bool checked) {
        if (checked) clickVelType(k);
    });
    QObject::connect(window_.SetWalker(), &QScrollBar::valueChanged, &window_, [this] { changeSetWalker(); });
    QObject::connect(window_.ManOnOff(), &QPushButton::clicked, &window_, [this] { clickManOnOff(); });
    QObject::connect(window_.PathLen(), &QScrollBar::valueChanged, &window_, [this] { changePathLen(); });
    QObject::connect(window_.SetFix(), &QScrollBar::valueChanged, &window_, [this] { changeSetFix(); });
    QObject::connect(window_.SetRandom(), &QScrollBar::valueChanged, &window_, [this] { changeSetRandom(); });
    for (int i = 1; i <= kMaxParticipants; ++i) {
        QObject::connect(window_.SetManual(i), &QScrollBar::valueChanged, &window_, [this, i] { changeSetManual(i); });
    }
}

void SpeedDefinition::clickVelType(int k) {
    applyModeSettings(k);
    paintStartMarkersWhite();
    window_.showStoredFixedAndRandom();
}

void SpeedDefinition::applyModeSettings(int k) {
    RunState& s = state_;
    window_.SetFix()->setEnabled(k == 0);
    window_.SetRandom()->setEnabled(k == 1);
    window_.ManOnOff()->setEnabled(k == 2);
    for (int i = 1; i <= kMaxParticipants; ++i) {
        if (k == 0) window_.VelLabel(i)->setText(WrittenOut(s.VelFissa));
        if (k == 1) window_.VelLabel(i)->setText(WrittenOut(s.VelRnd[i]));
        if (k == 2) {
            window_.VelLabel(i)->setText(WrittenOut(s.VelMan[i]));
            // Where this moves the bar, changeSetManual runs at once and writes the bar's whole
            // number over the label set above.
            window_.SetManual(i)->setValue(static_cast<int>(s.VelMan[i]));
        }
    }
}

void SpeedDefinition::paintStartMarkersWhite() {
    RunState& s = state_;
    for (int i = 1; i <= kMaxParticipants; ++i) s.Colore[i] = kWhite;
    PaintStartMarkers(s, track_);
}

void SpeedDefinition::changeSetWalker() {
    RunState& s = state_;
    const int v = window_.SetWalker()->value();
    window_.NumWalker()->setText(QString::number(v));
    window_.Sfondo()->setFixedHeight(SfondoHeightFor(v));
    // A row past the participants shows nothing: no speed, no time, no legs beside an empty track.
    for (int i = 1; i <= kMaxParticipants; ++i) {
        for (QLabel* label : {window_.VelLabel(i), window_.Impiegato(i), window_.d0(i), window_.d1(i), window_.d2(i)}) {
            label->setVisible(i <= v);
        }
    }
    s.VelFissa = 10;
    window_.SetFix()->setValue(10);
    // A bar already at 10 sends no valueChanged, so the label is written here rather than left to
    // changeSetFix.
    window_.VelFix()->setText("10");
    window_.VelRandom()->setText("20");
    window_.SetRandom()->setValue(20);
    for (int i = 1; i <= kMaxParticipants; ++i) {
        window_.VelLabel(i)->setText("10");
        window_.SetManual(i)->setValue(10);
        s.VelRnd[i] = 10;
        s.VelMan[i] = 10;
    }
    // The stored speeds must be set before the mode changes below, because clickVelType(0) copies
    // VelFissa into the row labels.
    s.VelRnd[0] = 20;
    // Runs the Click of VelType(0) when another mode was selected.
    window_.VelType(0)->setChecked(true);
}

// Up to the flip, ManEdit holds the old state: when editing starts it is false, so the caption
// becomes Off and the frames are disabled; after the flip it is true and the row bars appear.
void SpeedDefinition::clickManOnOff() {
    RunState& s = state_;
    window_.ManOnOff()->setText(s.ManEdit ? "On" : "Off");
    // Editing on locks everything but Frame1's own controls; editing off unlocks them.
    window_.Frame2()->setEnabled(s.ManEdit);
    window_.Frame3()->setEnabled(s.ManEdit);
    window_.ManValida()->setEnabled(s.ManEdit);
    for (int k = 0; k < 3; ++k) window_.VelType(k)->setEnabled(s.ManEdit);
    s.ManEdit = !s.ManEdit;
    window_.ManOnOff()->setAccessibleDescription(ManualEditDescription(s.ManEdit));
    for (int i = 1; i <= kMaxParticipants; ++i) window_.SetManual(i)->setVisible(s.ManEdit);
}

void SpeedDefinition::changePathLen() { window_.Path()->setText(QString::number(window_.PathLen()->value())); }

void SpeedDefinition::changeSetFix() { window_.VelFix()->setText(QString::number(window_.SetFix()->value())); }

void SpeedDefinition::changeSetRandom() {
    window_.VelRandom()->setText(QString::number(window_.SetRandom()->value()));
}

// Only the label follows the bar: with VelMan[i] at 10, a bar moved to 30 shows 30, and choosing
// the manual mode anew brings back the stored 10.
void SpeedDefinition::changeSetManual(int i) {
    window_.VelLabel(i)->setText(QString::number(window_.SetManual(i)->value()));
}

}  // namespace carovana
