#include "window/keyboard_access.h"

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

#include "window/carovana.h"
#include "window/diagram_window.h"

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
        {"Esci", {QKeySequence(Qt::CTRL | Qt::Key_Q)}, &K::esci},
        {"avanti", {Key(Qt::Key_PageDown)}, &K::forward},
        {"Evento precedente", {Key(Qt::Key_I)}, &K::previousEvent},
        {"Evento successivo", {Key(Qt::Key_A)}, &K::nextEvent},
        {"più veloce", {Key(Qt::Key_Plus)}, &K::faster, true},
        {"più lenta", {Key(Qt::Key_Minus)}, &K::slower, true},
    };
    return bindings;
}

KeyboardAccess::KeyboardAccess(Carovana& window) : QObject(&window), window_(window) {
    // The same keys in the diagram's window: a teacher who has just stepped back there resumes
    // from there.
    for (const Binding& binding : Bindings()) {
        bind(binding, &window_);
        bind(binding, window_.diagram());
    }
    describeCommands();

    // The scroll bars and Durata use Page Up and Page Down themselves; they keep them while focused.
    std::vector<QScrollBar*> bars = {window_.SetWalker(), window_.PathLen(), window_.SetFix(), window_.SetRandom()};
    for (int i = 1; i <= kMaxParticipants; ++i) bars.push_back(window_.SetManual(i));
    for (QScrollBar* bar : bars) {
        // Reached by Tab, not by a click: the mouse leaves the focus where it was, as before.
        bar->setFocusPolicy(Qt::TabFocus);
        bar->installEventFilter(this);
    }
    window_.Durata()->installEventFilter(this);
    window_.diagram()->Cursore()->installEventFilter(this);
    // The rows past the participants lie below the edge of the track, where a focus would not show.
    connect(window_.SetWalker(), &QScrollBar::valueChanged, this, [this](int rows) {
        for (int i = 1; i <= kMaxParticipants; ++i) window_.SetManual(i)->setFocusPolicy(i <= rows ? Qt::TabFocus : Qt::NoFocus);
    });
    // Only controls that take the focus find their place in the chain.
    orderTab();

    ring_ = new QFocusFrame(&window_);
    QPalette ring = ring_->palette();
    ring.setColor(QPalette::WindowText, ring.color(QPalette::Highlight));
    ring_->setPalette(ring);
    window_.SetWalker()->setFocus(Qt::OtherFocusReason);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (now == nullptr && old != nullptr && old->window() == &window_) {
            QTimer::singleShot(0, this, [this, from = QPointer<QWidget>(old)] { focusOnFrom(from); });
        }
    });
}

// A frame disabled under the focused control takes the focus from the window altogether; the
// keyboard user finds it on the next control that can be used.
void KeyboardAccess::focusOnFrom(QWidget* from) {
    if (from == nullptr || QApplication::focusWidget() != nullptr || !window_.isActiveWindow()) return;
    for (QWidget* next = from->nextInFocusChain(); next != from; next = next->nextInFocusChain()) {
        if ((next->focusPolicy() & Qt::TabFocus) && next->isEnabled() && next->isVisible() && next->window() == &window_) {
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
    Describe(window_.ManValida(), "Convalida le velocità scelte", "C, Invio o Pagina giù");
    Describe(window_.Via(), "Avvia la simulazione", "V, F5 o Pagina giù");
    Describe(window_.Ferma(), "Sospende la simulazione o la riprende", "S, B o punto");
    Describe(window_.Passo(), "Porta la simulazione sospesa al prossimo evento", "P o Pagina giù");
    Describe(window_.Ripristina(), "Cancella la pista e i risultati per una nuova prova", "R o Pagina su");
    Describe(window_.Fine(), "Chiude il programma", "Ctrl+Q");
    Describe(window_.Diagramma(), "Apre il diagramma spazio-tempo", "D");
    Describe(window_.diagram()->EventoPrecedente(), "Mostra il viaggio all'evento precedente", "I");
    Describe(window_.diagram()->EventoSuccessivo(), "Mostra il viaggio all'evento successivo", "A");
    Describe(window_.Durata(), "Quanto dura la simulazione sullo schermo", "+ più veloce, - più lenta");
}

QList<QWidget*> KeyboardAccess::tabOrder() const {
    QList<QWidget*> order;
    for (int i = 1; i <= kMaxParticipants; ++i) order << window_.SetManual(i);  // over the track, at the top
    order << window_.SetWalker() << window_.PathLen();
    order << window_.VelType(0) << window_.SetFix() << window_.VelType(1) << window_.SetRandom()
          << window_.VelType(2) << window_.ManOnOff() << window_.ManValida();
    order << window_.Tempo(0) << window_.Giunti() << window_.Tempo(1);
    order << window_.Durata() << window_.Passo() << window_.Diagramma();
    order << window_.Via() << window_.Ferma() << window_.Ripristina() << window_.Fine();
    return order;
}

// Frames in rows, each row left to right: Dati generali, Definizione velocità, Esito; then
// Animazione and Comandi. Inside a frame, line by line. The boxes that repeat their scroll bar's
// value are left out: the scroll bar tells its value itself.
void KeyboardAccess::orderTab() {
    const QList<QWidget*> order = tabOrder();
    for (qsizetype k = 1; k < order.size(); ++k) QWidget::setTabOrder(order[k - 1], order[k]);
    for (QLineEdit* echo : {window_.NumWalker(), window_.Path(), window_.VelFix(), window_.VelRandom()}) {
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
            if (auto* bar = qobject_cast<QScrollBar*>(watched)) ring_->setWidget(bar);
            break;
        case QEvent::FocusOut:
            if (ring_->widget() == watched) ring_->setWidget(nullptr);
            break;
        default: break;
    }
    return false;
}

// isEnabled() is false also for an enabled button inside a disabled frame.
void KeyboardAccess::press(QAbstractButton* button) {
    if (button->isEnabled() && button->isVisible()) button->click();
}

void KeyboardAccess::convalida() { press(window_.ManValida()); }
void KeyboardAccess::via() { press(window_.Via()); }
void KeyboardAccess::ferma() { press(window_.Ferma()); }
void KeyboardAccess::passo() { press(window_.Passo()); }
void KeyboardAccess::ripristina() { press(window_.Ripristina()); }
void KeyboardAccess::diagramma() { press(window_.Diagramma()); }
void KeyboardAccess::esci() { press(window_.Fine()); }

void KeyboardAccess::previousEvent() {
    if (QPushButton* move = window_.diagram()->EventoPrecedente(); move->isEnabled()) move->click();
}

void KeyboardAccess::nextEvent() {
    if (QPushButton* move = window_.diagram()->EventoSuccessivo(); move->isEnabled()) move->click();
}

void KeyboardAccess::forward() {
    for (QAbstractButton* next : {static_cast<QAbstractButton*>(window_.ManValida()),
                                  static_cast<QAbstractButton*>(window_.Via()),
                                  static_cast<QAbstractButton*>(window_.Passo())}) {
        if (next->isEnabled() && next->isVisible()) {
            next->click();
            return;
        }
    }
}

// Durata's entries run from the fastest ("Massima velocità") to the slowest ("120 s").
void KeyboardAccess::faster() {
    QComboBox* durata = window_.Durata();
    if (durata->isEnabled() && durata->currentIndex() > 0) durata->setCurrentIndex(durata->currentIndex() - 1);
}

void KeyboardAccess::slower() {
    QComboBox* durata = window_.Durata();
    if (durata->isEnabled() && durata->currentIndex() + 1 < durata->count()) {
        durata->setCurrentIndex(durata->currentIndex() + 1);
    }
}

}  // namespace carovana
