// SPDX-License-Identifier: GPL-3.0-or-later
// KeyboardAccess: the main window without a mouse. A key for each command, which clicks its
// button only where a click would reach it; the order of Tab, frame by frame as laid out; and a
// ring around the focused scroll bar, which the style draws no focus for.
#pragma once

#include <QList>
#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <QString>

#include "window/command_buttons.h"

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
    };
    static const QList<Binding>& Bindings();

    // Binds the keys in both windows, sets every button's tooltip and description with its keys,
    // puts the controls in the order of Tab and gives the scroll bars keyboard focus and a ring.
    // A key acts where the trip's controller allows its command, through the command's button.
    KeyboardAccess(TripController& trip, const MainControls& controls, const CommandButtons& commands,
                   QWidget* window, QWidget* diagramWindow, const DiagramControls& diagram);

    // The controls in the order Tab visits them when all are shown and enabled.
    QList<QWidget*> tabOrder() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void bind(const Binding& binding, QWidget* window);
    void describeCommands();
    void orderTab();
    static bool stepByKey(QScrollBar* bar, const QKeyEvent* key);
    void focusOnFrom(QWidget* from);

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
    // can be used; no state has two of them usable at once.
    void forward();
    void faster();
    void slower();

    TripController& trip_;
    const MainControls& c_;
    CommandButtons commands_;
    QWidget* window_;
    // The ring goes with the parent of the scroll bar it surrounds, so it may be deleted, while
    // the window's controls are, before a bar that still hears its focus leave.
    QPointer<QFocusFrame> ring_;
};

}  // namespace carovana
