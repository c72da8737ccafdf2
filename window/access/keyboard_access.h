// SPDX-License-Identifier: GPL-3.0-or-later
// KeyboardAccess: the main window without a mouse. A key for each command, which clicks its
// button only where a click would reach it; the focus on the control that comes next after each
// command; the order of Tab, frame by frame as laid out; and a ring around the focused control.
#pragma once

#include <QList>
#include <utility>
#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <QString>

#include "window/command_buttons.h"
#include "window/trip/phase.h"

class QAbstractButton;
class QFocusFrame;
class QKeyEvent;
class QScrollBar;
class QShortcut;
class QWidget;

namespace carovana {

struct DiagramControls;
struct MainControls;
class TripController;

class KeyboardAccess : public QObject {
public:
    // Letters are the captions' initials; F5, Page Down, Page Up, B and the full stop are what a
    // presenter's remote and presentation programs use; + and - are the pace, as in media
    // players. Space, Tab and the arrows stay with the focused control: Space clicks the focused
    // button, the arrows move a scroll bar or the options of a group.
    struct Binding {
        const char* command;  // for the tests' messages
        QList<QKeySequence> keys;
        void (KeyboardAccess::*act)();
        // A held key repeats only the pace: a repeated toggle or start would undo or nest what
        // the first press did.
        bool repeats = false;
        // Bound in the diagram's window alone: closing it means nothing in the main one.
        bool diagramOnly = false;
    };
    static const QList<Binding>& Bindings();
    // How the tooltips and the guide write a key: "Invio", "Pagina giù", "punto".
    static QString ItalianName(const QKeySequence& key);
    // Each binding's keys and what they do, in Italian, as the guide lists them.
    static QList<std::pair<QString, QString>> KeysInWords();

    // Binds the keys in both windows, sets every button's tooltip and description with its keys,
    // puts the controls in the order of Tab and gives the scroll bars keyboard focus and a ring.
    // A key acts where the trip's controller allows its command, through the command's button.
    KeyboardAccess(TripController& trip, const MainControls& controls, const CommandButtons& commands,
                   QWidget* window, QWidget* diagramWindow, const DiagramControls& diagram);

    // The controls in the order Tab visits them when all are shown and enabled.
    QList<QWidget*> tabOrder() const;
    // The control that comes next in phase p: Convalida, Via, Sospendi/Riprendi, then Ripristina.
    QWidget* nextControl(Phase p) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void bind(const Binding& binding, QWidget* window);
    void describeCommands();
    void orderTab();
    static bool stepByKey(QScrollBar* bar, const QKeyEvent* key);
    void focusOnFrom(QWidget* from);
    // After a command, the focus goes to the control that comes next, if it can be used.
    bool placeFocus();
    void ringAround(QWidget* now);
    // After Durata is chosen with the mouse, the focus leaves it for the control that comes next.
    void followDurata(QObject* watched, QEvent* event);
    void giveBackFromDurata();
    // Return and Enter press a focused button that does not answer them itself.
    bool pressFocusedButton(QObject* watched, QEvent* event);
    void followReturn(QEvent* event);

    // A command's key clicks its button where the command can be used.
    void press(Command command);
    void convalida();
    void via();
    void ferma();
    void passo();
    void ripristina();
    void diagramma();
    void esperimenti();
    void esci();
    // The moves through a trip act also while the diagram's window is closed: what they move is
    // the main window's track.
    void previousEvent();
    void nextEvent();
    // The next step forward, for a remote's one "next" key: Convalida, Via or Passo, whichever
    // can be used (no state has two of them usable at once); once the trip has ended, the next
    // event, so that it walks the trip forward where Page Up walks it back.
    void forward();
    void faster();
    void slower();
    void guida();
    void closeDiagram();

    TripController& trip_;
    const MainControls& c_;
    CommandButtons commands_;
    QWidget* window_;
    QWidget* diagramWindow_;
    Phase placedFor_;
    // One ring per window; it goes with the parent of the control it surrounds, so it may be
    // deleted, while the window's controls are, before a control that still hears its focus leave.
    QPointer<QFocusFrame> ring_;
    QPointer<QFocusFrame> diagramRing_;
    bool returnDown_ = false;
    bool returnRepeats_ = false;
    quint64 lastReturn_ = 0;
    bool durataByMouse_ = false;
};

}  // namespace carovana
