// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/access/accessibility.h"

#include <QComboBox>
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

QString Text(const char* text) { return QString::fromUtf8(text); }

void Name(QWidget* control, const char* name, const char* description = nullptr) {
    control->setAccessibleName(Text(name));
    if (description != nullptr) control->setAccessibleDescription(Text(description));
}

void NameRows(const MainControls& w) {
    const struct {
        QWidget* (*member)(const MainControls&, int);
        const char* name;
        const char* description;
    } sets[] = {
        {[](const MainControls& c, int i) -> QWidget* { return c.VelLabel[i]; }, "Velocità partecipante", "km/h"},
        {[](const MainControls& c, int i) -> QWidget* { return c.Impiegato[i]; }, "Tempo partecipante",
         "Tempo in moto, o tempo complessivo di chi va solo a piedi"},
        {[](const MainControls& c, int i) -> QWidget* { return c.d0[i]; }, "Tratto d0 partecipante",
         "Km a piedi prima di salire in moto"},
        {[](const MainControls& c, int i) -> QWidget* { return c.d1[i]; }, "Tratto d1 partecipante", "Km in moto"},
        {[](const MainControls& c, int i) -> QWidget* { return c.d2[i]; }, "Tratto d2 partecipante",
         "Km a piedi dopo la moto"},
        {[](const MainControls& c, int i) -> QWidget* { return c.SetManual[i]; }, "Velocità manuale partecipante",
         "Velocità in km/h, da 1 a 99"},
    };
    for (const auto& set : sets) {
        for (int i = 0; i <= kMaxParticipants; ++i) {
            QWidget* control = set.member(w, i);
            // Member 0 is the hidden template the rows are copied from.
            const QString who = i == 0 ? Text("(modello)") : QString::number(i);
            control->setAccessibleName(Text(set.name) + ' ' + who);
            control->setAccessibleDescription(Text(set.description));
            if (auto* label = qobject_cast<QLabel*>(control)) ReadAsText(label);
        }
    }
}

// ManOnOff's description, which follows its caption: what the next click does.
QString ManualEditDescription(bool editing) {
    return editing ? Text("Termina la modifica delle velocità riga per riga sulla pista")
                   : Text("Avvia la modifica delle velocità riga per riga sulla pista");
}

}  // namespace

void NameControls(const MainControls& w, const TripController& trip) {
    Name(w.Sfondo, "Riquadro della pista");
    Name(w.trackView, "Pista", nullptr);
    NameRows(w);

    Name(w.SetWalker, "Numero partecipanti", "Da 2 a 32");
    Name(w.NumWalker, "Numero partecipanti scelto");
    Name(w.PathLen, "Lunghezza percorso in km", "Da 1 a 50 km");
    Name(w.Path, "Lunghezza percorso scelta in km");

    Name(w.VelType[0], "Velocità fissa", "Tutti i partecipanti alla stessa velocità");
    Name(w.VelType[1], "Velocità casuali", "Velocità estratte a caso fino al massimo scelto");
    Name(w.VelType[2], "Velocità manuali", "Velocità scelte riga per riga sulla pista");
    Name(w.VelFix, "Velocità fissa scelta in km/h");
    Name(w.SetFix, "Velocità fissa in km/h", "Da 1 a 99 km/h");
    Name(w.VelRandom, "Velocità massima casuale scelta in km/h");
    Name(w.SetRandom, "Velocità massima casuale in km/h", "Da 1 a 99 km/h");
    Name(w.ManOnOff, "Modifica manuale delle velocità");
    w.ManOnOff->setAccessibleDescription(ManualEditDescription(trip.editing()));
    QObject::connect(&trip, &TripController::phaseChanged, w.ManOnOff, [button = w.ManOnOff, &trip] {
        button->setAccessibleDescription(ManualEditDescription(trip.editing()));
    });

    Name(w.Tempo[0], "Tempo impiegato");
    Name(w.Tempo[1], "Tempo previsto");
    Name(w.Giunti, "Giunti alla meta", "Arrivati del gruppo in moto, più gli altri, uguale al totale");

    // The commands' buttons are named as they are made, from the list of commands.
    Name(w.Durata, "Durata dell'animazione");

    // A caption beside a control labels it for a screen reader; none has a mnemonic to show.
    for (const auto& [caption, control] : {std::pair<const char*, QWidget*>{"Label1", w.SetWalker},
                                           {"Label2", w.PathLen},
                                           {"Label3", w.Tempo[0]},
                                           {"Label5", w.Tempo[1]},
                                           {"Label4", w.Giunti},
                                           {"LabelDurata", w.Durata}}) {
        if (auto* label = w.Sfondo->window()->findChild<QLabel*>(QLatin1String(caption))) label->setBuddy(control);
    }

    // The legends that are symbols on the screen.
    for (const auto& [object, name] : {std::pair{"Label6", "Velocità in km/h"}, std::pair{"Label7", "Tratto d0"},
                                        std::pair{"Label8", "Tratto d1"}, std::pair{"Label9", "Tratto d2"}}) {
        if (auto* legend = w.Sfondo->window()->findChild<QLabel*>(QLatin1String(object))) legend->setAccessibleName(Text(name));
    }
}

}  // namespace carovana
