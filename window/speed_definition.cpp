#include "window/speed_definition.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "track/track_geometry.h"
#include "window/carovana.h"

namespace carovana {

SpeedDefinition::SpeedDefinition(Carovana& window) : w_(window) {
    QObject::connect(w_.velTypeGroup(), &QButtonGroup::idToggled, &w_, [this](int k, bool checked) {
        if (checked) clickVelType(k);
    });
    QObject::connect(w_.SetWalker(), &QScrollBar::valueChanged, &w_, [this] { changeSetWalker(); });
    QObject::connect(w_.ManOnOff(), &QPushButton::clicked, &w_, [this] { clickManOnOff(); });
    QObject::connect(w_.PathLen(), &QScrollBar::valueChanged, &w_, [this] { changePathLen(); });
    QObject::connect(w_.SetFix(), &QScrollBar::valueChanged, &w_, [this] { changeSetFix(); });
    QObject::connect(w_.SetRandom(), &QScrollBar::valueChanged, &w_, [this] { changeSetRandom(); });
    for (int i = 1; i <= kMaxParticipants; ++i) {
        QObject::connect(w_.SetManual(i), &QScrollBar::valueChanged, &w_, [this, i] { changeSetManual(i); });
    }
}

void SpeedDefinition::clickVelType(int k) {
    applyModeSettings(k);
    paintStartMarkersWhite();
    w_.showStoredFixedAndRandom();
}

void SpeedDefinition::applyModeSettings(int k) {
    RunState& s = w_.state();
    w_.SetFix()->setEnabled(k == 0);
    w_.SetRandom()->setEnabled(k == 1);
    w_.ManOnOff()->setEnabled(k == 2);
    for (int i = 1; i <= kMaxParticipants; ++i) {
        if (k == 0) w_.VelLabel(i)->setText(WrittenOut(s.VelFissa));
        if (k == 1) w_.VelLabel(i)->setText(WrittenOut(s.VelRnd[i]));
        if (k == 2) {
            w_.VelLabel(i)->setText(WrittenOut(s.VelMan[i]));
            w_.SetManual(i)->setValue(static_cast<int>(s.VelMan[i]));
        }
    }
}

void SpeedDefinition::paintStartMarkersWhite() {
    RunState& s = w_.state();
    for (int i = 1; i <= kMaxParticipants; ++i) s.Colore[i] = kWhite;
    PaintStartMarkers(s, w_.track());
}

void SpeedDefinition::changeSetWalker() {
    RunState& s = w_.state();
    const int v = w_.SetWalker()->value();
    w_.NumWalker()->setText(QString::number(v));
    w_.Sfondo()->setFixedHeight(SfondoHeightFor(v));
    for (int i = 1; i <= kMaxParticipants; ++i) w_.VelLabel(i)->setVisible(i <= v);
    s.VelFissa = 10;
    w_.SetFix()->setValue(10);
    w_.VelFix()->setText("10");
    w_.VelRandom()->setText("20");
    w_.SetRandom()->setValue(20);
    for (int i = 1; i <= kMaxParticipants; ++i) {
        w_.VelLabel(i)->setText("10");
        w_.SetManual(i)->setValue(10);
        s.VelRnd[i] = 10;
        s.VelMan[i] = 10;
    }
    s.VelRnd[0] = 20;
    // Runs the Click of VelType(0) when another mode was selected.
    w_.VelType(0)->setChecked(true);
}

void SpeedDefinition::clickManOnOff() {
    RunState& s = w_.state();
    w_.ManOnOff()->setText(s.ManEdit ? "On" : "Off");
    // Editing on locks everything but Frame1's own controls; editing off unlocks them.
    w_.Frame2()->setEnabled(s.ManEdit);
    w_.Frame3()->setEnabled(s.ManEdit);
    w_.ManValida()->setEnabled(s.ManEdit);
    for (int k = 0; k < 3; ++k) w_.VelType(k)->setEnabled(s.ManEdit);
    s.ManEdit = !s.ManEdit;
    for (int i = 1; i <= kMaxParticipants; ++i) w_.SetManual(i)->setVisible(s.ManEdit);
}

void SpeedDefinition::changePathLen() { w_.Path()->setText(QString::number(w_.PathLen()->value())); }

void SpeedDefinition::changeSetFix() { w_.VelFix()->setText(QString::number(w_.SetFix()->value())); }

void SpeedDefinition::changeSetRandom() {
    w_.VelRandom()->setText(QString::number(w_.SetRandom()->value()));
}

void SpeedDefinition::changeSetManual(int i) {
    w_.VelLabel(i)->setText(QString::number(w_.SetManual(i)->value()));
}

}  // namespace carovana
