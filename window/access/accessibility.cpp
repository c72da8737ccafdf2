// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/access/accessibility.h"

#include <algorithm>

#include <QAccessible>
#include <QAccessibleWidget>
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
#include "window/trip/trip_controller.h"

namespace carovana {

namespace {

QString Text(const char* text) { return QString::fromUtf8(text); }

// Marks the labels whose name is fixed and whose caption is read as their text.
constexpr const char* kReadableLabel = "carovanaReadableLabel";

// A control read as a text: its name stays what it was given, and the text it shows is exposed
// as its content (and, for the track, as its description), asked for afresh each time. A label
// given a name would otherwise hide its caption from the screen reader.
class ReadableText : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    ReadableText(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    QString text(QAccessible::Text t) const override {
        switch (t) {
            case QAccessible::Name:
                return widget()->accessibleName().isEmpty() ? content() : widget()->accessibleName();
            case QAccessible::Value: return content();
            case QAccessible::Description:
                if (qobject_cast<const TrackView*>(widget()) != nullptr) return content();
                return QAccessibleWidget::text(t);
            default: return QAccessibleWidget::text(t);
        }
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // Read only: no selection, no cursor, no geometry of characters.
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override {
        const QString all = content();
        const int end = endOffset < 0 ? static_cast<int>(all.size()) : std::min(endOffset, static_cast<int>(all.size()));
        const int start = std::clamp(startOffset, 0, end);
        return all.mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(content().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    QString content() const {
        if (auto* view = qobject_cast<const TrackView*>(widget())) return view->narration();
        if (auto* label = qobject_cast<const QLabel*>(widget())) return label->text();
        return {};
    }
};

QAccessibleInterface* ReadableFactory(const QString& className, QObject* object) {
    if (className == QLatin1String(TrackView::staticMetaObject.className())) {
        return new ReadableText(static_cast<TrackView*>(object), QAccessible::Canvas);
    }
    if (className == QLatin1String("QLabel") && object->property(kReadableLabel).toBool()) {
        return new ReadableText(static_cast<QLabel*>(object), QAccessible::StaticText);
    }
    return nullptr;
}

// A label's text written while it was made had its interface made then, before it was marked
// (the toolkit makes one for every change it reports): that one is dropped, and the next request
// makes a readable one.
void RenewInterface(QWidget* control) {
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(control);
    if (made != nullptr && dynamic_cast<ReadableText*>(made) == nullptr) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
}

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
            if (qobject_cast<QLabel*>(control) != nullptr) {
                control->setProperty(kReadableLabel, true);
                RenewInterface(control);
            }
        }
    }
}

// ManOnOff's description, which follows its caption: what the next click does.
QString ManualEditDescription(bool editing) {
    return editing ? Text("Termina la modifica delle velocità riga per riga sulla pista")
                   : Text("Avvia la modifica delle velocità riga per riga sulla pista");
}

}  // namespace

void InstallAccessibleInterfaces() { QAccessible::installFactory(&ReadableFactory); }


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
    Name(w.ManValida, "Convalida");

    Name(w.Tempo[0], "Tempo impiegato");
    Name(w.Tempo[1], "Tempo previsto");
    Name(w.Giunti, "Giunti alla meta", "Arrivati del gruppo in moto, più gli altri, uguale al totale");

    Name(w.Via, "Via");
    Name(w.Ripristina, "Ripristina");
    Name(w.Fine, "Esci");
    Name(w.Durata, "Durata dell'animazione");
    Name(w.Passo, "Passo");
    Name(w.Diagramma, "Diagramma");
    Name(w.Esperimenti, "Esperimenti");
    // Ferma's name is its caption, "Sospendi" or "Riprendi", whichever it shows.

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
