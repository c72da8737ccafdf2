// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/access/keyboard_access.h"

#include <QAbstractItemView>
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

#include <string_view>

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

const QList<KeyboardAccess::Binding>& KeyboardAccess::Bindings() {
    using K = KeyboardAccess;
    static const QList<Binding> bindings = {
        {"Convalida", {Key(Qt::Key_C), Key(Qt::Key_Return), Key(Qt::Key_Enter)}, &K::convalida},
        {"Via", {Key(Qt::Key_V), Key(Qt::Key_F5)}, &K::via},
        {"Sospendi/Riprendi", {Key(Qt::Key_S), Key(Qt::Key_B), Key(Qt::Key_Period)}, &K::ferma},
        {"Passo", {Key(Qt::Key_P)}, &K::passo},
        {"Ripristina", {Key(Qt::Key_R)}, &K::ripristina},
        {"Diagramma", {Key(Qt::Key_D)}, &K::diagramma},
        {"Esperimenti", {Key(Qt::Key_E)}, &K::esperimenti},
        {"Esci", {QKeySequence(Qt::CTRL | Qt::Key_Q)}, &K::esci},
        {"avanti", {Key(Qt::Key_PageDown)}, &K::forward},
        {"Evento precedente", {Key(Qt::Key_I), Key(Qt::Key_PageUp)}, &K::previousEvent},
        {"Evento successivo", {Key(Qt::Key_A)}, &K::nextEvent},
        {"più veloce", {Key(Qt::Key_Plus)}, &K::faster, true},
        {"più lenta", {Key(Qt::Key_Minus)}, &K::slower, true},
        {"Guida", {Key(Qt::Key_F1)}, &K::guida},
        {"Chiudi diagramma", {Key(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}, &K::closeDiagram, false, true},
    };
    return bindings;
}

QString KeyboardAccess::ItalianName(const QKeySequence& key) {
    switch (key[0].key()) {
        // The main keyboard's Return and the keypad's Enter are one key to a reader, as the tooltips name them.
        case Qt::Key_Return:
        case Qt::Key_Enter: return QString::fromUtf8("Invio");
        case Qt::Key_PageDown: return QString::fromUtf8("Pagina giù");
        case Qt::Key_PageUp: return QString::fromUtf8("Pagina su");
        case Qt::Key_Period: return QString::fromUtf8("punto");
        case Qt::Key_Escape: return QString::fromUtf8("Esc");
        default: return key.toString(QKeySequence::PortableText);
    }
}

QList<std::pair<QString, QString>> KeyboardAccess::KeysInWords() {
    static const std::pair<const char*, const char*> actions[] = {
        {"Convalida", "«Convalida»: fissa le velocità scelte (Invio dove nessun pulsante ha il fuoco)"},
        {"Via", "«Via»: avvia la simulazione"},
        {"Sospendi/Riprendi", "«Sospendi» e «Riprendi»: sospende la simulazione o la riprende"},
        {"Passo", "«Passo»: la simulazione sospesa va avanti fino al prossimo evento"},
        {"Ripristina", "«Ripristina»: cancella la pista e i risultati per una nuova prova"},
        {"Diagramma", "«Diagramma»: apre il diagramma spazio-tempo"},
        {"Esperimenti", "«Esperimenti»: apre gli esperimenti sul caso attuale"},
        {"Esci", "«Esci»: chiude il programma"},
        {"avanti", "il prossimo passo avanti: «Convalida», «Via» o «Passo», quello che si può usare; "
                   "a viaggio finito, «Evento successivo»"},
        {"Evento precedente", "«Evento precedente»: riporta il viaggio all'evento precedente, dove si può "
                              "spostare (sospeso o finito)"},
        {"Evento successivo", "«Evento successivo»: porta il viaggio all'evento successivo"},
        {"più veloce", "«Durata» più breve: la simulazione più veloce"},
        {"più lenta", "«Durata» più lunga: la simulazione più lenta"},
        {"Guida", "apre questa guida («?»)"},
        {"Chiudi diagramma", "chiude la finestra del diagramma"},
    };
    QList<std::pair<QString, QString>> out;
    for (const Binding& binding : Bindings()) {
        QStringList keys;
        for (const QKeySequence& key : binding.keys) {
            if (!keys.contains(ItalianName(key))) keys << ItalianName(key);
        }
        QString action = QString::fromUtf8(binding.command);
        for (const auto& [command, words] : actions) {
            if (std::string_view(command) == binding.command) action = QString::fromUtf8(words);
        }
        out.push_back({keys.join(", "), action});
    }
    return out;
}

KeyboardAccess::KeyboardAccess(TripController& trip, const MainControls& controls, const CommandButtons& commands,
                               QWidget* window, QWidget* diagramWindow, const DiagramControls& diagram)
    : QObject(window), trip_(trip), c_(controls), commands_(commands), window_(window),
      diagramWindow_(diagramWindow), placedFor_(trip.phase()) {
    // The same keys in the diagram's window: a teacher who has just stepped back there resumes
    // from there.
    for (const Binding& binding : Bindings()) {
        if (!binding.diagramOnly) bind(binding, window_);
        bind(binding, diagramWindow);
    }
    // The moves click the diagram window's buttons, also while that window is closed.
    commands_[static_cast<std::size_t>(IndexOf(Command::PreviousEvent))] = diagram.EventoPrecedente;
    commands_[static_cast<std::size_t>(IndexOf(Command::NextEvent))] = diagram.EventoSuccessivo;
    describeCommands();
    Describe(diagram.EventoPrecedente, "Mostra il viaggio all'evento precedente", "I o Pagina su");
    Describe(diagram.EventoSuccessivo, "Mostra il viaggio all'evento successivo; Pagina giù solo a viaggio finito",
             "A o Pagina giù");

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

    // A ring as strong on every control as on a scroll bar, which the style draws no focus for.
    for (QPointer<QFocusFrame>* ring : {&ring_, &diagramRing_}) {
        *ring = new QFocusFrame(ring == &ring_ ? window_ : diagramWindow_);
        QPalette colours = (*ring)->palette();
        colours.setColor(QPalette::WindowText, colours.color(QPalette::Highlight));
        (*ring)->setPalette(colours);
    }
    // A remote has no Tab: its first press must find Convalida.
    c_.ManValida->setFocus(Qt::OtherFocusReason);
    connect(&trip_, &TripController::phaseChanged, this, [this](Phase now) {
        if (now == placedFor_) return;  // the editing switched on or off: the focus stays on its button
        placedFor_ = now;
        placeFocus();
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        ringAround(now);
        if (now == nullptr && old != nullptr && old->window() == window_) {
            QTimer::singleShot(0, this, [this, from = QPointer<QWidget>(old)] { focusOnFrom(from); });
        }
    });
    qApp->installEventFilter(this);
}

QWidget* KeyboardAccess::nextControl(Phase p) const {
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

bool KeyboardAccess::placeFocus() {
    QWidget* next = nextControl(trip_.phase());
    if (next == nullptr || !next->isEnabled()) return false;
    next->setFocus(Qt::OtherFocusReason);
    return true;
}

void KeyboardAccess::ringAround(QWidget* now) {
    for (QFocusFrame* ring : {ring_.data(), diagramRing_.data()}) {
        if (ring == nullptr) continue;
        const bool here = now != nullptr && now->window() == ring->window() && !now->isWindow();
        ring->setWidget(here ? now : nullptr);
    }
}

// A frame disabled under the focused control takes the focus from the window altogether; the
// keyboard user finds it on the next control that can be used.
void KeyboardAccess::focusOnFrom(QWidget* from) {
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
void KeyboardAccess::giveBackFromDurata() {
    durataByMouse_ = false;
    QTimer::singleShot(0, this, [this] {
        if (QApplication::focusWidget() == c_.Durata) placeFocus();
    });
}

// Which hand chose Durata's entry: the mouse on the box or in its list, or a key.
void KeyboardAccess::followDurata(QObject* watched, QEvent* event) {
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
    Describe(c_.Ripristina, "Cancella la pista e i risultati per una nuova prova", "R");
    Describe(c_.Fine, "Chiude il programma", "Ctrl+Q");
    Describe(c_.Diagramma, "Apre il diagramma spazio-tempo", "D");
    Describe(c_.Esperimenti, "Apre gli esperimenti sul caso attuale", "E");
    Describe(c_.Durata, "Quanto dura la simulazione sullo schermo", "+ più veloce, - più lenta");
    Describe(c_.Guida, "Apre la guida al problema e al programma", "F1");
}

QList<QWidget*> KeyboardAccess::tabOrder() const {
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
void KeyboardAccess::orderTab() {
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

bool KeyboardAccess::pressFocusedButton(QObject* watched, QEvent* event) {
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
void KeyboardAccess::followReturn(QEvent* event) {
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

bool KeyboardAccess::eventFilter(QObject* watched, QEvent* event) {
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
    for (Command next : {Command::Validate, Command::Start, Command::Step, Command::NextEvent}) {
        if (trip_.can(next)) {
            press(next);
            return;
        }
    }
}

void KeyboardAccess::guida() {
    if (c_.Guida != nullptr && c_.Guida->isEnabled()) c_.Guida->click();
}

void KeyboardAccess::closeDiagram() { diagramWindow_->close(); }

void KeyboardAccess::faster() { trip_.faster(); }
void KeyboardAccess::slower() { trip_.slower(); }

}  // namespace carovana
