// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/access/accessibility.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "window/main/main_controls.h"
#include "window/main/track_view.h"
#include "window/readable_text.h"
#include "window/trip/trip_controller.h"

namespace carovana {

namespace {

// The context must be the one in the QT_TRANSLATE_NOOP marks below, or the translations are not
// found and the source text comes back. The marks stand at the literals because Qt's extraction
// tool reads only literals.
QString Text(const char* text) { return QCoreApplication::translate("carovana::Access", text); }

// Without a description, the one the control already has is left untouched, not emptied.
void Name(QWidget* control, const char* name, const char* description = nullptr) {
    control->setAccessibleName(Text(name));
    if (description != nullptr) control->setAccessibleDescription(Text(description));
}

void NameRows(const MainControls& w) {
    // One entry for each kind of control in a row. The arrays hold different widget classes, so
    // each entry has a small function that returns its member as a plain QWidget; having no
    // captures, the lambdas convert to ordinary function pointers. A new kind of row control needs
    // only another entry here.
    const struct {
        QWidget* (*member)(const MainControls&, int);
        const char* name;
        const char* description;
    } sets[] = {
        {[](const MainControls& c, int i) -> QWidget* { return c.VelLabel[i]; },
         QT_TRANSLATE_NOOP("carovana::Access", "Velocità partecipante"), "km/h"},
        {[](const MainControls& c, int i) -> QWidget* { return c.Impiegato[i]; },
         QT_TRANSLATE_NOOP("carovana::Access", "Tempo partecipante"),
         QT_TRANSLATE_NOOP("carovana::Access", "Tempo in moto, o tempo complessivo di chi va solo a piedi")},
        {[](const MainControls& c, int i) -> QWidget* { return c.d0[i]; },
         QT_TRANSLATE_NOOP("carovana::Access", "Tratto d0 partecipante"),
         QT_TRANSLATE_NOOP("carovana::Access", "Km a piedi prima di salire in moto")},
        {[](const MainControls& c, int i) -> QWidget* { return c.d1[i]; },
         QT_TRANSLATE_NOOP("carovana::Access", "Tratto d1 partecipante"),
         QT_TRANSLATE_NOOP("carovana::Access", "Km in moto")},
        {[](const MainControls& c, int i) -> QWidget* { return c.d2[i]; },
         QT_TRANSLATE_NOOP("carovana::Access", "Tratto d2 partecipante"),
         QT_TRANSLATE_NOOP("carovana::Access", "Km a piedi dopo la moto")},
        {[](const MainControls& c, int i) -> QWidget* { return c.SetManual[i]; },
         QT_TRANSLATE_NOOP("carovana::Access", "Velocità manuale partecipante"),
         QT_TRANSLATE_NOOP("carovana::Access", "Velocità in km/h, da 1 a 99")},
    };
    for (const auto& set : sets) {
        // Runs from 0 to kMaxParticipants inclusive, so each array must hold one more widget than
        // there are participants, and all of them must exist by now, including those of rows not
        // in use.
        for (int i = 0; i <= kMaxParticipants; ++i) {
            QWidget* control = set.member(w, i);
            // Member 0 is the hidden template the rows are copied from.
            const QString who = i == 0 ? Text(QT_TRANSLATE_NOOP("carovana::Access", "(modello)")) : QString::number(i);
            // The number follows the translated name, as in "Velocità partecipante 5", so a
            // translation has to make sense with the number at its end.
            control->setAccessibleName(Text(set.name) + ' ' + who);
            control->setAccessibleDescription(Text(set.description));
            // Applies to the labels only; for a control of another class the cast gives null and
            // the step is skipped.
            if (auto* label = qobject_cast<QLabel*>(control)) ReadAsText(label);
        }
    }
}

// ManOnOff's description, which follows its caption: what the next click does.
QString ManualEditDescription(bool editing) {
    // Each whole sentence is marked on its own, so a translator never has to join parts.
    return editing ? Text(QT_TRANSLATE_NOOP("carovana::Access",
                                            "Termina la modifica delle velocità riga per riga sulla pista"))
                   : Text(QT_TRANSLATE_NOOP("carovana::Access",
                                            "Avvia la modifica delle velocità riga per riga sulla pista"));
}

}  // namespace

// To be called once, when the controls exist: the names could be set again without harm, but each
// call would add another connection to phaseChanged.
void NameControls(const MainControls& w, const TripController& trip) {
    Name(w.Sfondo, QT_TRANSLATE_NOOP("carovana::Access", "Riquadro della pista"));
    Name(w.trackView, QT_TRANSLATE_NOOP("carovana::Access", "Pista"), nullptr);
    NameRows(w);

    // The range is written out in the text and not taken from the control, so a change of the
    // limits has to be made here as well, and likewise in the other descriptions that give one.
    Name(w.SetWalker, QT_TRANSLATE_NOOP("carovana::Access", "Numero partecipanti"),
         QT_TRANSLATE_NOOP("carovana::Access", "Da 2 a 32"));
    Name(w.NumWalker, QT_TRANSLATE_NOOP("carovana::Access", "Numero partecipanti scelto"));
    Name(w.PathLen, QT_TRANSLATE_NOOP("carovana::Access", "Lunghezza percorso in km"),
         QT_TRANSLATE_NOOP("carovana::Access", "Da 1 a 50 km"));
    Name(w.Path, QT_TRANSLATE_NOOP("carovana::Access", "Lunghezza percorso scelta in km"));

    Name(w.VelType[0], QT_TRANSLATE_NOOP("carovana::Access", "Velocità fissa"),
         QT_TRANSLATE_NOOP("carovana::Access", "Tutti i partecipanti alla stessa velocità"));
    Name(w.VelType[1], QT_TRANSLATE_NOOP("carovana::Access", "Velocità casuali"),
         QT_TRANSLATE_NOOP("carovana::Access", "Velocità estratte a caso fino al massimo scelto"));
    Name(w.VelType[2], QT_TRANSLATE_NOOP("carovana::Access", "Velocità manuali"),
         QT_TRANSLATE_NOOP("carovana::Access", "Velocità scelte riga per riga sulla pista"));
    Name(w.VelFix, QT_TRANSLATE_NOOP("carovana::Access", "Velocità fissa scelta in km/h"));
    Name(w.SetFix, QT_TRANSLATE_NOOP("carovana::Access", "Velocità fissa in km/h"),
         QT_TRANSLATE_NOOP("carovana::Access", "Da 1 a 99 km/h"));
    Name(w.VelRandom, QT_TRANSLATE_NOOP("carovana::Access", "Velocità massima casuale scelta in km/h"));
    Name(w.SetRandom, QT_TRANSLATE_NOOP("carovana::Access", "Velocità massima casuale in km/h"),
         QT_TRANSLATE_NOOP("carovana::Access", "Da 1 a 99 km/h"));
    Name(w.ManOnOff, QT_TRANSLATE_NOOP("carovana::Access", "Modifica manuale delle velocità"));
    // The signal reports only later changes, so the first description has to be set here.
    w.ManOnOff->setAccessibleDescription(ManualEditDescription(trip.editing()));
    // The lambda asks trip.editing() afresh at each signal. The button is the connection's
    // context, so Qt drops the connection when either the button or the controller is destroyed,
    // and neither captured object is used after its end.
    QObject::connect(&trip, &TripController::phaseChanged, w.ManOnOff, [button = w.ManOnOff, &trip] {
        button->setAccessibleDescription(ManualEditDescription(trip.editing()));
    });

    // The index tells the two apart: 0 is the time elapsed and 1 the time predicted. The captions
    // below are paired with them in the same way.
    Name(w.Tempo[0], QT_TRANSLATE_NOOP("carovana::Access", "Tempo impiegato"));
    Name(w.Tempo[1], QT_TRANSLATE_NOOP("carovana::Access", "Tempo previsto"));
    Name(w.Giunti, QT_TRANSLATE_NOOP("carovana::Access", "Giunti alla meta"),
         QT_TRANSLATE_NOOP("carovana::Access", "Arrivati del gruppo in moto, più gli altri, uguale al totale"));

    // The commands' buttons are named as they are made, from the list of commands.
    Name(w.Durata, QT_TRANSLATE_NOOP("carovana::Access", "Durata dell'animazione"));

    // A caption beside a control labels it for a screen reader; none has a mnemonic to show.
    for (const auto& [caption, control] : {std::pair<const char*, QWidget*>{"Label1", w.SetWalker},
                                           {"Label2", w.PathLen},
                                           {"Label3", w.Tempo[0]},
                                           {"Label5", w.Tempo[1]},
                                           {"Label4", w.Giunti},
                                           {"LabelDurata", w.Durata}}) {
        // Captions are looked up by object name in the whole window, not through MainControls. A
        // name that matches no label gives null and is passed over silently, so renaming a caption
        // loses its link without any error. The pairs do not follow the numbers: Label5 belongs to
        // Tempo[1] and Label4 to Giunti.
        if (auto* label = w.Sfondo->window()->findChild<QLabel*>(QLatin1String(caption))) label->setBuddy(control);
    }

    // The legends that are symbols on the screen.
    for (const auto& [object, name] : {std::pair{"Label6", QT_TRANSLATE_NOOP("carovana::Access", "Velocità in km/h")},
                                       std::pair{"Label7", QT_TRANSLATE_NOOP("carovana::Access", "Tratto d0")},
                                       std::pair{"Label8", QT_TRANSLATE_NOOP("carovana::Access", "Tratto d1")},
                                       std::pair{"Label9", QT_TRANSLATE_NOOP("carovana::Access", "Tratto d2")}}) {
        // Only the accessible name is set: the symbol stays on the screen while a screen reader
        // gets the words. These legends head the rows and get no buddy, as no single control
        // belongs to them.
        if (auto* legend = w.Sfondo->window()->findChild<QLabel*>(QLatin1String(object))) legend->setAccessibleName(Text(name));
    }
}

}  // namespace carovana
