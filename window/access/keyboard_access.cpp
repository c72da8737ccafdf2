// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/access/keyboard_access.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>

#include "window/diagram/diagram_window.h"
#include "window/main/main_controls.h"
#include "window/trip/trip_controller.h"

namespace carovana {

namespace {

QKeySequence Key(int key) { return QKeySequence(key); }

// The tooltip says what the button does and which keys do the same; a screen reader reads it
// as the button's description.
void Describe(QWidget* control, const char* what, const char* keys) {
    const QString text = QString::fromUtf8(what) + QString::fromUtf8(" (") + QString::fromUtf8(keys) + ')';
    control->setToolTip(text);
    control->setAccessibleDescription(text);
}

bool IsPageKey(const QKeyEvent* key) {
    return key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown;
}

}  // namespace

const QList<KeyboardAccess::Binding>& KeyboardAccess::Bindings() {
    using K = KeyboardAccess;
    static const QList<Binding> bindings = {
        {"Convalida", {Key(Qt::Key_C), Key(Qt::Key_Return), Key(Qt::Key_Enter)}, &K::convalida},
        {"Via", {Key(Qt::Key_V), Key(Qt::Key_F5)}, &K::via},
        {"Sospendi/Riprendi", {Key(Qt::Key_S), Key(Qt::Key_B), Key(Qt::Key_Period)}, &K::ferma},
        {"Passo", {Key(Qt::Key_P)}, &K::passo},
        {"Ripristina", {Key(Qt::Key_R), Key(Qt::Key_PageUp)}, &K::ripristina},
        {"Diagramma", {Key(Qt::Key_D)}, &K::diagramma},
        {"Esperimenti", {Key(Qt::Key_E)}, &K::esperimenti},
        {"Esci", {QKeySequence(Qt::CTRL | Qt::Key_Q)}, &K::esci},
        {"avanti", {Key(Qt::Key_PageDown)}, &K::forward},
        {"Evento precedente", {Key(Qt::Key_I)}, &K::previousEvent},
        {"Evento successivo", {Key(Qt::Key_A)}, &K::nextEvent},
        {"più veloce", {Key(Qt::Key_Plus)}, &K::faster, true},
        {"più lenta", {Key(Qt::Key_Minus)}, &K::slower, true},
    };
    return bindings;
}

KeyboardAccess::KeyboardAccess(TripController& trip, const MainControls& controls, const CommandButtons& commands,
                               QWidget* window, QWidget* diagramWindow, const DiagramControls& diagram)
    : QObject(window), trip_(trip), c_(controls), commands_(commands), window_(window) {
    // The same keys in the diagram's window: a teacher who has just stepped back there resumes
    // from there.
    for (const Binding& binding : Bindings()) {
        bind(binding, window_);
        bind(binding, diagramWindow);
    }
    // The moves click the diagram window's buttons, also while that window is closed.
    commands_[static_cast<std::size_t>(IndexOf(Command::PreviousEvent))] = diagram.EventoPrecedente;
    commands_[static_cast<std::size_t>(IndexOf(Command::NextEvent))] = diagram.EventoSuccessivo;
    describeCommands();
    Describe(diagram.EventoPrecedente, "Mostra il viaggio all'evento precedente", "I");
    Describe(diagram.EventoSuccessivo, "Mostra il viaggio all'evento successivo", "A");

    // The scroll bars and Durata use Page Up and Page Down themselves; they keep them while focused.
    std::vector<QScrollBar*> bars = {c_.SetWalker, c_.PathLen, c_.SetFix, c_.SetRandom};
    for (int i = 1; i <= kMaxParticipants; ++i) bars.push_back(c_.SetManual[i]);
    for (QScrollBar* bar : bars) {
        // Reached by Tab, not by a click: the mouse leaves the focus where it was, as before.
        bar->setFocusPolicy(Qt::TabFocus);
        bar->installEventFilter(this);
    }
    c_.Durata->installEventFilter(this);
    diagram.Cursore->installEventFilter(this);
    // The rows past the participants lie below the edge of the track, where a focus would not show.
    connect(c_.SetWalker, &QScrollBar::valueChanged, this, [this](int rows) {
        for (int i = 1; i <= kMaxParticipants; ++i) c_.SetManual[i]->setFocusPolicy(i <= rows ? Qt::TabFocus : Qt::NoFocus);
    });
    // Only controls that take the focus find their place in the chain.
    orderTab();

    ring_ = new QFocusFrame(window_);
    QPalette ring = ring_->palette();
    ring.setColor(QPalette::WindowText, ring.color(QPalette::Highlight));
    ring_->setPalette(ring);
    c_.SetWalker->setFocus(Qt::OtherFocusReason);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (now == nullptr && old != nullptr && old->window() == window_) {
            QTimer::singleShot(0, this, [this, from = QPointer<QWidget>(old)] { focusOnFrom(from); });
        }
    });
}

// A frame disabled under the focused control takes the focus from the window altogether; the
// keyboard user finds it on the next control that can be used.
void KeyboardAccess::focusOnFrom(QWidget* from) {
    if (from == nullptr || QApplication::focusWidget() != nullptr || !window_->isActiveWindow()) return;
    for (QWidget* next = from->nextInFocusChain(); next != from; next = next->nextInFocusChain()) {
        if ((next->focusPolicy() & Qt::TabFocus) && next->isEnabled() && next->isVisible() && next->window() == window_) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void KeyboardAccess::bind(const Binding& binding, QWidget* window) {
    auto* shortcut = new QShortcut(window);
    shortcut->setKeys(binding.keys);
    shortcut->setContext(Qt::WindowShortcut);
    shortcut->setAutoRepeat(binding.repeats);
    connect(shortcut, &QShortcut::activated, this, binding.act);
}

void KeyboardAccess::describeCommands() {
    Describe(c_.ManValida, "Convalida le velocità scelte", "C, Invio o Pagina giù");
    Describe(c_.Via, "Avvia la simulazione", "V, F5 o Pagina giù");
    Describe(c_.Ferma, "Sospende la simulazione o la riprende", "S, B o punto");
    Describe(c_.Passo, "Porta la simulazione sospesa al prossimo evento", "P o Pagina giù");
    Describe(c_.Ripristina, "Cancella la pista e i risultati per una nuova prova", "R o Pagina su");
    Describe(c_.Fine, "Chiude il programma", "Ctrl+Q");
    Describe(c_.Diagramma, "Apre il diagramma spazio-tempo", "D");
    Describe(c_.Esperimenti, "Apre gli esperimenti sul caso attuale", "E");
    Describe(c_.Durata, "Quanto dura la simulazione sullo schermo", "+ più veloce, - più lenta");
}

QList<QWidget*> KeyboardAccess::tabOrder() const {
    QList<QWidget*> order;
    for (int i = 1; i <= kMaxParticipants; ++i) order << c_.SetManual[i];  // over the track, at the top
    order << c_.SetWalker << c_.PathLen;
    order << c_.VelType[0] << c_.SetFix << c_.VelType[1] << c_.SetRandom
          << c_.VelType[2] << c_.ManOnOff << c_.ManValida;
    order << c_.Tempo[0] << c_.Giunti << c_.Tempo[1];
    order << c_.Durata << c_.Passo << c_.Diagramma << c_.Esperimenti;
    order << c_.Via << c_.Ferma << c_.Ripristina << c_.Fine;
    return order;
}

// Frames in rows, each row left to right: Dati generali, Definizione velocità, Esito; then
// Animazione and Comandi. Inside a frame, line by line. The boxes that repeat their scroll bar's
// value are left out: the scroll bar tells its value itself.
void KeyboardAccess::orderTab() {
    const QList<QWidget*> order = tabOrder();
    for (qsizetype k = 1; k < order.size(); ++k) QWidget::setTabOrder(order[k - 1], order[k]);
    for (QLineEdit* echo : {c_.NumWalker, c_.Path, c_.VelFix, c_.VelRandom}) {
        echo->setFocusPolicy(Qt::ClickFocus);
    }
}

// The scroll bars set a value, so their keys are a slider's: Right, Up and Page Up give more,
// Left, Down and Page Down less (a scroll bar of its own would take Right and Page Up for less).
bool KeyboardAccess::stepByKey(QScrollBar* bar, const QKeyEvent* key) {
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

bool KeyboardAccess::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
            if (auto* bar = qobject_cast<QScrollBar*>(watched)) return stepByKey(bar, static_cast<QKeyEvent*>(event));
            break;
        case QEvent::ShortcutOverride:
            // Accepted here, the key goes to the focused control instead of the window's shortcut.
            if (IsPageKey(static_cast<QKeyEvent*>(event))) event->accept();
            break;
        case QEvent::FocusIn:
            if (auto* bar = qobject_cast<QScrollBar*>(watched); bar != nullptr && ring_) ring_->setWidget(bar);
            break;
        case QEvent::FocusOut:
            if (ring_ && ring_->widget() == watched) ring_->setWidget(nullptr);
            break;
        default: break;
    }
    return false;
}

void KeyboardAccess::press(Command command) {
    if (!trip_.can(command)) return;
    if (auto* button = qobject_cast<QAbstractButton*>(commands_[static_cast<std::size_t>(IndexOf(command))])) {
        button->click();
    }
}

void KeyboardAccess::convalida() { press(Command::Validate); }
void KeyboardAccess::via() { press(Command::Start); }
void KeyboardAccess::ferma() { press(Command::SuspendResume); }
void KeyboardAccess::passo() { press(Command::Step); }
void KeyboardAccess::ripristina() { press(Command::Clear); }
void KeyboardAccess::esci() { press(Command::Quit); }

// "Diagramma" is no command of the trip: it only opens a window, and can always be used.
void KeyboardAccess::diagramma() {
    if (c_.Diagramma->isEnabled()) c_.Diagramma->click();
}

void KeyboardAccess::esperimenti() {
    if (c_.Esperimenti->isEnabled()) c_.Esperimenti->click();
}

void KeyboardAccess::previousEvent() { press(Command::PreviousEvent); }
void KeyboardAccess::nextEvent() { press(Command::NextEvent); }

void KeyboardAccess::forward() {
    for (Command next : {Command::Validate, Command::Start, Command::Step}) {
        if (trip_.can(next)) {
            press(next);
            return;
        }
    }
}

void KeyboardAccess::faster() { trip_.faster(); }
void KeyboardAccess::slower() { trip_.slower(); }

}  // namespace carovana
