// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/main/main_keyboard.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

#include "window/command_keys.h"
#include "window/focus_ring.h"
#include "window/main/main_controls.h"
#include "window/trip/trip_controller.h"

namespace carovana {

namespace {

bool IsPageKey(const QKeyEvent* key) {
    return key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown;
}

bool IsReturnKey(const QKeyEvent* key) {
    const Qt::KeyboardModifiers m = key->modifiers() & ~Qt::KeypadModifier;
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && m == Qt::NoModifier;
}

// Controls where a remote's first press would go astray: a read-only field under texts that change,
// or a control that keeps the page keys for itself.
bool SwallowsTheRemote(const QWidget* w) {
    if (auto* box = qobject_cast<const QLineEdit*>(w)) return box->isReadOnly();
    return qobject_cast<const QAbstractSlider*>(w) != nullptr || qobject_cast<const QComboBox*>(w) != nullptr;
}

}  // namespace

MainKeyboard::MainKeyboard(TripController& trip, const MainControls& controls, const CommandButtons& commands,
                           QWidget* window, CommandKeys& keys)
    : QObject(window), trip_(trip), c_(controls), commands_(commands), window_(window), keys_(keys),
      placedFor_(trip.phase()) {
    defineKeys();
    keys_.bindIn(window_, CommandWindow::Main);
    describeCommands();

    // The scroll bars, Durata and the diagram's cursor use Page Up and Page Down themselves; they
    // keep them while focused (the filter on the application below).
    std::vector<QScrollBar*> bars = {c_.SetWalker, c_.PathLen, c_.SetFix, c_.SetRandom};
    for (int i = 1; i <= kMaxParticipants; ++i) bars.push_back(c_.SetManual[i]);
    for (QScrollBar* bar : bars) {
        // Reached by Tab, not by a click: the mouse leaves the focus where it was, as before.
        bar->setFocusPolicy(Qt::TabFocus);
    }
    // The rows past the participants lie below the edge of the track, where a focus would not show.
    connect(c_.SetWalker, &QScrollBar::valueChanged, this, [this](int rows) {
        for (int i = 1; i <= kMaxParticipants; ++i) c_.SetManual[i]->setFocusPolicy(i <= rows ? Qt::TabFocus : Qt::NoFocus);
    });
    // Only controls that take the focus find their place in the chain.
    orderTab();
    // Durata chosen with the mouse is no keyboard user's place: the focus goes on, as after a
    // command, and the remote's next Page Down is not taken for a longer pace.
    connect(c_.Durata, &QComboBox::activated, this, [this] {
        if (durataByMouse_) giveBackFromDurata();
    });

    RingTheFocus(window_);
    // A remote has no Tab: its first press must find Convalida.
    c_.ManValida->setFocus(Qt::OtherFocusReason);
    connect(&trip_, &TripController::phaseChanged, this, [this](Phase now) {
        if (now == placedFor_) return;  // the editing switched on or off: the focus stays on its button
        placedFor_ = now;
        placeFocus();
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (now == nullptr && old != nullptr && old->window() == window_) {
            QTimer::singleShot(0, this, [this, from = QPointer<QWidget>(old)] { focusOnFrom(from); });
        }
    });
    qApp->installEventFilter(this);
}

QWidget* MainKeyboard::nextControl(Phase p) const {
    switch (p) {
        case Phase::NotValidated:
        case Phase::Cleared: return c_.ManValida;
        case Phase::Validated: return c_.Via;
        case Phase::Running:
        case Phase::Stepping:
        case Phase::Suspending:
        case Phase::Suspended: return c_.Ferma;
        case Phase::Finished: return c_.Ripristina;
    }
    return nullptr;
}

bool MainKeyboard::placeFocus() {
    QWidget* next = nextControl(trip_.phase());
    if (next == nullptr || !next->isEnabled()) return false;
    next->setFocus(Qt::OtherFocusReason);
    return true;
}

// A frame disabled under the focused control takes the focus from the window altogether; the
// keyboard user finds it on the next control that can be used.
void MainKeyboard::focusOnFrom(QWidget* from) {
    if (from == nullptr || QApplication::focusWidget() != nullptr || !window_->isActiveWindow()) return;
    if (placeFocus()) return;
    for (QWidget* next = from->nextInFocusChain(); next != from; next = next->nextInFocusChain()) {
        if ((next->focusPolicy() & Qt::TabFocus) && next->isEnabled() && next->isVisible() && next->window() == window_ &&
            !SwallowsTheRemote(next)) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

// Once the popup has closed and the toolkit has put the focus back where the list was opened.
void MainKeyboard::giveBackFromDurata() {
    durataByMouse_ = false;
    QTimer::singleShot(0, this, [this] {
        if (QApplication::focusWidget() == c_.Durata) placeFocus();
    });
}

// Which hand chose Durata's entry: the mouse on the box or in its list, or a key.
void MainKeyboard::followDurata(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::KeyPress &&
        type != QEvent::Wheel) {
        return;
    }
    auto* w = qobject_cast<QWidget*>(watched);
    if (w == nullptr || (w != c_.Durata && w->window() != c_.Durata->view()->window())) return;
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease: durataByMouse_ = true; break;
        case QEvent::KeyPress: durataByMouse_ = false; break;
        // The wheel may leave the entry as it was, at an end of the list, and still take the focus.
        case QEvent::Wheel:
            if (w == c_.Durata) giveBackFromDurata();
            break;
        default: break;
    }
}

// Durata is no command's button: the pace's keys act on it.
void MainKeyboard::describeCommands() { DescribeControl(c_.Durata, Command::Faster); }

QList<QWidget*> MainKeyboard::tabOrder() const {
    QList<QWidget*> order;
    for (int i = 1; i <= kMaxParticipants; ++i) order << c_.SetManual[i];  // over the track, at the top
    order << c_.SetWalker << c_.PathLen;
    order << c_.VelType[0] << c_.SetFix << c_.VelType[1] << c_.SetRandom
          << c_.VelType[2] << c_.ManOnOff << c_.ManValida;
    order << c_.Tempo[0] << c_.Giunti << c_.Tempo[1];
    order << c_.Durata << c_.Passo << c_.Diagramma << c_.Esperimenti;
    order << c_.Via << c_.Ferma << c_.Ripristina << c_.Fine << c_.Guida;
    return order;
}

// Frames in rows, each row left to right: Dati generali, Definizione velocità, Esito; then
// Animazione and Comandi. Inside a frame, line by line. The boxes that repeat their scroll bar's
// value are left out: the scroll bar tells its value itself.
void MainKeyboard::orderTab() {
    const QList<QWidget*> order = tabOrder();
    for (qsizetype k = 1; k < order.size(); ++k) QWidget::setTabOrder(order[k - 1], order[k]);
    for (QLineEdit* echo : {c_.NumWalker, c_.Path, c_.VelFix, c_.VelRandom}) {
        echo->setFocusPolicy(Qt::ClickFocus);
    }
    // Tab enters the options at the chosen one, also before any of them has had the focus (the
    // toolkit makes the last focused option the group's stop, and until then every option is one).
    for (QRadioButton* option : c_.VelType) {
        if (!option->isChecked()) option->setFocusPolicy(Qt::FocusPolicy(option->focusPolicy() & ~Qt::TabFocus));
    }
}

// The scroll bars set a value, so their keys are a slider's: Right, Up and Page Up give more,
// Left, Down and Page Down less (a scroll bar of its own would take Right and Page Up for less).
bool MainKeyboard::stepByKey(QScrollBar* bar, const QKeyEvent* key) {
    if (key->modifiers() != Qt::NoModifier && key->modifiers() != Qt::KeypadModifier) return false;
    QAbstractSlider::SliderAction action = QAbstractSlider::SliderNoAction;
    switch (key->key()) {
        case Qt::Key_Right:
        case Qt::Key_Up: action = QAbstractSlider::SliderSingleStepAdd; break;
        case Qt::Key_Left:
        case Qt::Key_Down: action = QAbstractSlider::SliderSingleStepSub; break;
        case Qt::Key_PageUp: action = QAbstractSlider::SliderPageStepAdd; break;
        case Qt::Key_PageDown: action = QAbstractSlider::SliderPageStepSub; break;
        default: return false;
    }
    bar->triggerAction(action);
    return true;
}

bool MainKeyboard::pressFocusedButton(QObject* watched, QEvent* event) {
    auto* button = qobject_cast<QPushButton*>(watched);
    if (button == nullptr || button->autoDefault() || !button->hasFocus()) return false;
    QWidget* window = button->window();
    if (window != window_ && window->parentWidget() != window_) return false;
    if (!IsReturnKey(static_cast<QKeyEvent*>(event))) return false;
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();  // the focused button's, not Convalida's
        return false;
    }
    // A held key presses once, as a held Space does: its repeats would toggle or nest what it did.
    if (button->isEnabled() && !static_cast<QKeyEvent*>(event)->isAutoRepeat() && !returnRepeats_) button->click();
    return true;
}

// A Return pressed again with no release between is held down: the server's repeats of a key
// whose release went to a window since closed (a dialog that Return itself closed) are not all
// marked as repeats. Each press is seen once per widget it passes on its way up: its time tells.
void MainKeyboard::followReturn(QEvent* event) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return;
    if (event->type() == QEvent::KeyRelease) {
        if (!key->isAutoRepeat()) returnDown_ = false;
        return;
    }
    if (key->timestamp() == lastReturn_ && returnDown_) return;
    returnRepeats_ = returnDown_;
    returnDown_ = true;
    lastReturn_ = key->timestamp();
}

bool MainKeyboard::eventFilter(QObject* watched, QEvent* event) {
    followDurata(watched, event);
    switch (event->type()) {
        case QEvent::KeyRelease: followReturn(event); break;
        case QEvent::KeyPress:
            followReturn(event);
            if (pressFocusedButton(watched, event)) return true;
            if (auto* bar = qobject_cast<QScrollBar*>(watched); bar != nullptr && bar->window() == window_) {
                return stepByKey(bar, static_cast<QKeyEvent*>(event));
            }
            break;
        case QEvent::ShortcutOverride:
            pressFocusedButton(watched, event);
            // Accepted here, the key goes to the focused control instead of the window's shortcut.
            if (SwallowsTheRemote(qobject_cast<QWidget*>(watched)) && !qobject_cast<QLineEdit*>(watched) &&
                IsPageKey(static_cast<QKeyEvent*>(event))) {
                event->accept();
            }
            break;
        default: break;
    }
    return false;
}

void MainKeyboard::press(Command command) {
    if (!trip_.can(command)) return;
    if (auto* button = qobject_cast<QAbstractButton*>(commands_[static_cast<std::size_t>(IndexOf(command))])) {
        button->click();
    }
}

void MainKeyboard::clickIfEnabled(QAbstractButton* button) {
    if (button != nullptr && button->isEnabled()) button->click();
}

void MainKeyboard::defineKeys() {
    for (int k = 0; k < kCommandCount; ++k) {
        const auto c = static_cast<Command>(k);
        if (commands_[static_cast<std::size_t>(k)] != nullptr) keys_.define(c, [this, c] { press(c); });
    }
    keys_.define(Command::Diagram, [this] { clickIfEnabled(c_.Diagramma); });
    keys_.define(Command::Experiments, [this] { clickIfEnabled(c_.Esperimenti); });
    keys_.define(Command::Guide, [this] { clickIfEnabled(c_.Guida); });
    keys_.define(Command::Forward, [this] { forward(); });
    keys_.define(Command::Faster, [this] { trip_.faster(); });
    keys_.define(Command::Slower, [this] { trip_.slower(); });
}

// Whichever step can be used, through the window that shows it: the next event is the diagram's.
void MainKeyboard::forward() {
    for (Command next : kForwardSteps) {
        if (trip_.can(next)) {
            keys_.press(next);
            return;
        }
    }
}

}  // namespace carovana
