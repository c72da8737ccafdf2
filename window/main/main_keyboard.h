// SPDX-License-Identifier: GPL-3.0-or-later
// MainKeyboard: the main window without a mouse. A key for each of its commands, which clicks
// its button only where a click would reach it; the focus on the control that comes next after
// each command; the order of Tab, frame by frame as laid out; and a ring around the focused control.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include "window/command_buttons.h"
#include "window/trip/phase.h"

class QAbstractButton;
class QKeyEvent;
class QScrollBar;
class QWidget;

namespace carovana {

class CommandKeys;
struct MainControls;
class TripController;

class MainKeyboard : public QObject {
public:
    // Says what the keys of the main window's commands do and binds them in the window, sets every
    // button's tooltip and description with its keys, puts the controls in the order of Tab and
    // gives the scroll bars keyboard focus and a ring. A key acts where the trip's controller
    // allows its command, through the command's button.
    MainKeyboard(TripController& trip, const MainControls& controls, const CommandButtons& commands, QWidget* window,
                 CommandKeys& keys);

    // The controls in the order Tab visits them when all are shown and enabled.
    QList<QWidget*> tabOrder() const;
    // The control that comes next in phase p: Convalida, Via, Sospendi/Riprendi, then Ripristina.
    QWidget* nextControl(Phase p) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void defineKeys();
    void describeCommands();
    void orderTab();
    static bool stepByKey(QScrollBar* bar, const QKeyEvent* key);
    void focusOnFrom(QWidget* from);
    // After a command, the focus goes to the control that comes next, if it can be used.
    bool placeFocus();
    // After Durata is chosen with the mouse, the focus leaves it for the control that comes next.
    void followDurata(QObject* watched, QEvent* event);
    void giveBackFromDurata();
    // Return and Enter press a focused button that does not answer them itself.
    bool pressFocusedButton(QObject* watched, QEvent* event);
    void followReturn(QEvent* event);

    // A command's key clicks its button where the command can be used.
    void press(Command command);
    // Diagramma, Esperimenti and "?" are no commands of the trip: they only open a window, and
    // can be used wherever their button can.
    static void clickIfEnabled(QAbstractButton* button);
    // The next step forward, for a remote's one "next" key.
    void forward();

    TripController& trip_;
    const MainControls& c_;
    CommandButtons commands_;
    QWidget* window_;
    CommandKeys& keys_;
    Phase placedFor_;
    bool returnDown_ = false;
    bool returnRepeats_ = false;
    quint64 lastReturn_ = 0;
    bool durataByMouse_ = false;
};

}  // namespace carovana
