// SPDX-License-Identifier: GPL-3.0-or-later
// The window without a mouse: each key clicks its button exactly where a click would reach it,
// also during a run; the focused control keeps its own keys; Tab follows the layout; the focus shows.
#include <memory>
#include <set>

#include <QElapsedTimer>
#include <QFocusFrame>
#include <QAbstractItemView>
#include <QSignalSpy>
#include <QWheelEvent>

#include "tests/support/worked_trips.h"
#include "tests/support/pixels.h"
#include "tests/window/readme_keys.h"
#include "tests/window/handlers_fixture.h"
#include "window/diagram/diagram_window.h"
#include "window/guide/guide_window.h"
#include "window/command_keys.h"

namespace carovana::testing {
namespace {

bool Usable(const QWidget* w) { return w->isEnabled() && w->isVisible(); }

// A window of the program made the one the keys go to. A window over the main one counts as active
// for the toolkit's own wait as soon as the main one is, so the wait is for the application's word.
bool Activate(QWidget* top) {
    if (!QTest::qWaitForWindowExposed(top)) return false;
    top->activateWindow();
    return QTest::qWaitFor([top] { return QApplication::activeWindow() == top; });
}

class KeyboardTest : public HandlersTest {
protected:
    void SetUp() override {
        HandlersTest::SetUp();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) { Press(&window, k, m); }
    QString focused() const {
        QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QString("(none)");
    }
};

// Where a key is tried: the states of the run commands, the manual editing, and a run suspended
// and then cleared (Convalida usable again while a run waits).
enum class Where { NotValidated, Validated, Finished, Cleared, Editing, Running, Suspended, SuspendedCleared };

const char* NameOf(Where s) {
    switch (s) {
        case Where::NotValidated: return "not validated";
        case Where::Validated: return "validated";
        case Where::Finished: return "finished";
        case Where::Cleared: return "cleared";
        case Where::Editing: return "editing";
        case Where::Running: return "running";
        case Where::Suspended: return "suspended";
        case Where::SuspendedCleared: return "suspended and cleared";
    }
    return "?";
}

constexpr Where kPlaces[] = {Where::NotValidated, Where::Validated, Where::Finished, Where::Cleared,
                             Where::Editing,      Where::Running,   Where::Suspended, Where::SuspendedCleared};

// A window of its own for each case, shown and active, two participants at the fastest pace.
struct Fresh {
    Carovana w;
    Fresh() {
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        w.controls().Durata->setCurrentIndex(0);
        w.controls().SetWalker->setValue(2);
    }
};

// Brings the runs of w to their end from inside them: resumes a suspended one, validates and
// starts a run over a cleared one, so that the Via that started them returns.
class WindDown {
public:
    explicit WindDown(Carovana& w) : w_(w) {
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, &w_, [this] { next(); });
        timer_.start();
    }

private:
    void next() {
        if (w_.trip().state().ManEdit) Click(w_.controls().ManOnOff);
        if (Usable(w_.controls().Ferma) && w_.controls().Ferma->text() == "Riprendi") {
            Click(w_.controls().Ferma);
        } else if (Usable(w_.controls().ManValida)) {
            Click(w_.controls().ManValida);
        } else if (Usable(w_.controls().Via)) {
            Click(w_.controls().Via);
        }
    }
    Carovana& w_;
    QTimer timer_;
};

// Puts w in setup s, then runs check; inside a run, check runs at one of its pumps and the run is
// then brought to its end.
void Reach(Carovana& w, Where s, const std::function<void()>& check) {
    switch (s) {
        case Where::NotValidated: break;
        case Where::Validated: Click(w.controls().ManValida); break;
        case Where::Finished:
            Click(w.controls().ManValida);
            Click(w.controls().Via);
            break;
        case Where::Cleared:
            Click(w.controls().ManValida);
            Click(w.controls().Ripristina);
            break;
        case Where::Editing:
            Click(w.controls().VelType[2]);
            Click(w.controls().ManOnOff);
            break;
        case Where::Running:
        case Where::Suspended:
        case Where::SuspendedCleared: {
            Click(w.controls().ManValida);
            std::unique_ptr<WindDown> down;
            Later([&] {
                if (s != Where::Running) Click(w.controls().Ferma);
                if (s == Where::SuspendedCleared) Click(w.controls().Ripristina);
                check();
                down = std::make_unique<WindDown>(w);
            });
            Click(w.controls().Via);
            EXPECT_EQ(w.trip().runsInProgress(), 0) << NameOf(s);
            return;
        }
    }
    check();
}

// The buttons a key may click, by the name its binding gives them.
struct Commands {
    explicit Commands(Carovana& w)
        : buttons{{"Convalida", w.controls().ManValida}, {"Via", w.controls().Via},         {"Sospendi/Riprendi", w.controls().Ferma},
                  {"Passo", w.controls().Passo},         {"Ripristina", w.controls().Ripristina}, {"Diagramma", w.controls().Diagramma},
                  {"Esci", w.controls().Fine},                  {"Guida", w.controls().Guida},
                  {"Evento precedente", w.diagram()->controls().EventoPrecedente},
                  {"Evento successivo", w.diagram()->controls().EventoSuccessivo}} {}
    QPushButton* of(const std::string& command) const {
        for (const auto& [name, button] : buttons) {
            if (name == command) return button;
        }
        return nullptr;
    }
    std::vector<std::pair<std::string, QPushButton*>> buttons;
};

// The one button a key clicks in the window as it stands, or null for none: its own where it can
// be used; for "avanti", the first usable of Convalida, Via and Passo, or once the trip has ended
// Evento successivo.
QPushButton* Expected(Carovana& w, const std::string& command, const QKeySequence& sequence) {
    // A focused scroll bar or Durata keeps Page Up and Page Down for its own steps.
    const int k = sequence[0].key();
    QWidget* focus = QApplication::focusWidget();
    if ((k == Qt::Key_PageUp || k == Qt::Key_PageDown) &&
        (qobject_cast<QScrollBar*>(focus) != nullptr || qobject_cast<QComboBox*>(focus) != nullptr)) {
        return nullptr;
    }
    // Return and Enter are the focused button's own, Convalida only where no button has the focus.
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        if (auto* button = qobject_cast<QPushButton*>(focus); button != nullptr && !button->autoDefault()) {
            return button->isEnabled() ? button : nullptr;
        }
    }
    if (command == "avanti") {
        for (QPushButton* next : {w.controls().ManValida, w.controls().Via, w.controls().Passo}) {
            if (Usable(next)) return next;
        }
        // Once the trip has ended, on to the next event, where Page Up went back.
        QPushButton* next = w.diagram()->controls().EventoSuccessivo;
        return w.trip().phase() == Phase::Finished && next->isEnabled() ? next : nullptr;
    }
    QPushButton* own = Commands(w).of(command);
    // The moves through a trip work on the main window's track, also with the diagram's window closed.
    if (command == "Evento precedente" || command == "Evento successivo") return own->isEnabled() ? own : nullptr;
    return own != nullptr && Usable(own) ? own : nullptr;
}

TEST(KeyboardKeys, EachKeyClicksItsButtonExactlyWhereAClickWouldReachIt) {
    int clicked = 0, ignored = 0;
    for (const Where setup : kPlaces) {
        for (const ReadmeKey& row : ReadmeKeys()) {
            const std::string command = row.command;
            if (command == "più veloce" || command == "più lenta") continue;  // the pace has a test of its own
            for (const QKeySequence& sequence : row.keys) {
                auto fresh = std::make_unique<Fresh>();
                Carovana& w = fresh->w;
                const QKeyCombination combination = sequence[0];
                const std::string what = std::string(NameOf(setup)) + ", key " + sequence.toString().toStdString();
                Reach(w, setup, [&] {
                    QPushButton* expected = Expected(w, command, sequence);
                    // Esci would end the test program: it is pressed only where it must do nothing.
                    if (expected == w.controls().Fine) return;
                    const Commands commands(w);
                    std::vector<std::unique_ptr<QSignalSpy>> spies;
                    for (const auto& entry : commands.buttons) {
                        spies.push_back(std::make_unique<QSignalSpy>(entry.second, &QPushButton::clicked));
                    }
                    Press(&w, combination.key(), combination.keyboardModifiers());
                    for (std::size_t k = 0; k < commands.buttons.size(); ++k) {
                        const int want = commands.buttons[k].second == expected ? 1 : 0;
                        EXPECT_EQ(spies[k]->count(), want) << what << ": clicks of " << commands.buttons[k].first;
                    }
                    ++(expected != nullptr ? clicked : ignored);
                });
            }
        }
    }
    // Both outcomes occur many times, or the table above has lost its point.
    EXPECT_GT(clicked, 20);
    EXPECT_GT(ignored, 40);
}

// Page Down is one key for the whole way forward, so no state may offer two ways; once the trip
// has ended it is the next event, where Page Up went back.
TEST(KeyboardKeys, PageDownGoesOnWithTheOneStepForwardThatCanBeTaken) {
    const struct {
        Where setup;
        int back;            // Page Up presses first
        const char* clicks;  // the caption of the button Page Down clicks, "" for none
    } cases[] = {
        {Where::NotValidated, 0, "Convalida"}, {Where::Validated, 0, "Via"},   {Where::Finished, 0, ""},
        {Where::Finished, 1, "Evento successivo"}, {Where::Finished, 3, "Evento successivo"},
        {Where::Cleared, 0, "Convalida"},      {Where::Editing, 0, ""},        {Where::Running, 0, ""},
        {Where::Suspended, 0, "Passo"},        {Where::SuspendedCleared, 0, "Convalida"},
    };
    for (const auto& c : cases) {
        Fresh fresh;
        Carovana& w = fresh.w;
        Reach(w, c.setup, [&] {
            for (int k = 0; k < c.back; ++k) Press(&w, Qt::Key_PageUp);
            w.controls().Diagramma->setFocus();  // a control that has no use for Page Down
            QPushButton* const forward[] = {w.controls().ManValida, w.controls().Via, w.controls().Passo,
                                            w.diagram()->controls().EventoSuccessivo};
            int usable = 0;
            for (QPushButton* b : {w.controls().ManValida, w.controls().Via, w.controls().Passo}) usable += Usable(b) ? 1 : 0;
            EXPECT_LE(usable, 1) << NameOf(c.setup);
            QString got;
            std::vector<QMetaObject::Connection> heard;
            for (QPushButton* b : forward) {
                heard.push_back(QObject::connect(b, &QPushButton::clicked, &w, [&got, b] { got += b->text(); }));
            }
            const double shown = w.trip().shownHours();
            Press(&w, Qt::Key_PageDown);
            for (const auto& connection : heard) QObject::disconnect(connection);
            EXPECT_EQ(got.toStdString(), c.clicks) << NameOf(c.setup) << ", " << c.back << " back";
            if (c.setup == Where::Finished && c.back > 0) EXPECT_GT(w.trip().shownHours(), shown) << c.back << " back";
        });
    }
}

TEST_F(KeyboardTest, AWholeTrialCanBeMadeWithKeysAlone) {
    chooseTwoWalkers();
    key(Qt::Key_C);
    ASSERT_TRUE(inState(Phase::Validated));
    std::vector<std::string> seen;
    later([&] {
        EXPECT_TRUE(inState(Phase::Running));
        key(Qt::Key_B);
        EXPECT_TRUE(inState(Phase::Suspended)) << "B suspends";
        later([&] {
            key(Qt::Key_P);
            EXPECT_FALSE(window.controls().Passo->isEnabled()) << "P steps";
            seen.push_back("stepping");
            later([&] {
                key(Qt::Key_Period);
                EXPECT_TRUE(inState(Phase::Running)) << "the full stop resumes";
                key(Qt::Key_F5);
                key(Qt::Key_V);
                EXPECT_EQ(window.trip().runsInProgress(), 1) << "no run starts during a run";
                seen.push_back("resumed");
            });
        });
    });
    key(Qt::Key_F5);
    EXPECT_EQ(seen, (std::vector<std::string>{"stepping", "resumed"}));
    EXPECT_TRUE(inState(Phase::Finished));
    EXPECT_EQ(text(window.controls().Tempo[0]), TwoAtTen().elapsed);
    key(Qt::Key_R);
    EXPECT_TRUE(inState(Phase::Cleared));
    key(Qt::Key_Return);
    EXPECT_TRUE(inState(Phase::Validated)) << "Invio on the focused Convalida validates";
    key(Qt::Key_PageUp);
    EXPECT_TRUE(inState(Phase::Validated)) << "Page Up clears nothing";
    key(Qt::Key_R);
    EXPECT_TRUE(inState(Phase::Cleared)) << "R clears";
}

// Calls fn once, from the event loop, as soon as w's trip is in phase p: inside a run, at a pump.
void WhenIn(Carovana& w, Phase p, std::function<void()> fn) {
    auto* poll = new QTimer(&w);
    poll->setInterval(1);
    QObject::connect(poll, &QTimer::timeout, &w, [poll, &w, p, fn = std::move(fn)] {
        if (w.trip().phase() != p) return;
        poll->stop();
        poll->deleteLater();
        fn();
    });
    poll->start();
}

// A remote has no Tab: from start-up on, the focus is where the next press of Return or Space is
// wanted, and never on a read-only field or a control that keeps the page keys.
TEST_F(KeyboardTest, EachCommandLeavesTheFocusOnTheControlThatComesNext) {
    chooseTwoWalkers();
    std::vector<std::pair<std::string, std::string>> seen;  // after what, the focus
    auto note = [&](const char* after) {
        QTest::qWait(0);
        seen.emplace_back(after, focused().toStdString());
    };
    note("start-up");
    window.controls().SetFix->setFocus(Qt::TabFocusReason);  // in the frame that C disables
    key(Qt::Key_C);
    note("C");
    later([&] {
        note("the run's start");
        key(Qt::Key_B);
        WhenIn(window, Phase::Suspended, [&] {
            note("B");
            key(Qt::Key_P);
            note("P");
            WhenIn(window, Phase::Suspended, [&] {
                note("the step's end");
                key(Qt::Key_Period);
                note("the full stop");
            });
        });
    });
    key(Qt::Key_Space);
    note("the run's end");
    key(Qt::Key_R);
    note("R");
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"start-up", "ManValida"}, {"C", "Via"},           {"the run's start", "Ferma"}, {"B", "Ferma"},
        {"P", "Ferma"},            {"the step's end", "Ferma"}, {"the full stop", "Ferma"},   {"the run's end", "Ripristina"},
        {"R", "ManValida"},
    };
    EXPECT_EQ(seen, expected);
}

// The remote's first press: Page Down validates the case as the window opened, instead of taking
// 10 participants off the scroll bar that used to have the focus.
TEST_F(KeyboardTest, TheFirstPageDownAfterStartUpValidates) {
    key(Qt::Key_PageDown);
    EXPECT_TRUE(inState(Phase::Validated));
    EXPECT_EQ(window.controls().SetWalker->value(), 32);
    EXPECT_EQ(window.trip().state().NumPart, 32);
}

// Back from Convalida at start-up, Shift+Tab meets the chosen option only, as Tab does: no option
// is passed through before one of them has had the focus.
TEST_F(KeyboardTest, ShiftTabFromConvalidaAtStartUpMeetsOnlyTheChosenOption) {
    std::vector<std::string> back;
    for (int k = 0; k < 4; ++k) {
        key(Qt::Key_Backtab, Qt::ShiftModifier);
        back.push_back(focused().toStdString());
    }
    EXPECT_EQ(back, (std::vector<std::string>{"SetFix", "VelType(0)", "PathLen", "SetWalker"}));
}

// Return and Enter are the focused button's; on any other control Return stays Convalida.
TEST_F(KeyboardTest, ReturnAndEnterPressTheFocusedButton) {
    const struct {
        const char* focus;
        bool validateFirst;
        int key;
        Phase after;
        bool diagramOpen;
    } cases[] = {
        {"Diagramma", false, Qt::Key_Return, Phase::NotValidated, true},
        {"Diagramma", false, Qt::Key_Enter, Phase::NotValidated, true},
        {"Via", true, Qt::Key_Return, Phase::Finished, false},
        {"Ripristina", true, Qt::Key_Enter, Phase::Cleared, false},
        {"Tempo(0)", false, Qt::Key_Return, Phase::Validated, false},
        {"VelType(0)", false, Qt::Key_Return, Phase::Validated, false},
        {"Durata", false, Qt::Key_Enter, Phase::Validated, false},
    };
    for (const auto& c : cases) {
        auto fresh = std::make_unique<Fresh>();
        Carovana& w = fresh->w;
        if (c.validateFirst) Click(w.controls().ManValida);
        auto* focus = w.findChild<QWidget*>(QString::fromUtf8(c.focus));
        ASSERT_NE(focus, nullptr) << c.focus;
        focus->setFocus(Qt::TabFocusReason);
        Press(&w, c.key, c.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_EQ(w.trip().phase(), c.after) << c.focus << ": " << NameOf(w.trip().phase());
        EXPECT_EQ(w.diagram()->isVisible(), c.diagramOpen) << c.focus;
    }
}

// A Return held down, or left down by a window that closed under it, presses its button once.
TEST_F(KeyboardTest, AHeldReturnPressesTheFocusedButtonOnce) {
    chooseTwoWalkers();
    click(window.controls().ManValida);
    bool checked = false;
    later([&] {
        QWidget* ferma = window.controls().Ferma;
        ferma->setFocus(Qt::TabFocusReason);
        QKeyEvent first(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", false);
        QApplication::sendEvent(ferma, &first);
        EXPECT_TRUE(inState(Phase::Suspending) || inState(Phase::Suspended)) << "the first press suspends";
        for (int k = 0; k < 5; ++k) {
            QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", true);
            QApplication::sendEvent(ferma, &repeat);
        }
        EXPECT_EQ(window.controls().Ferma->text().toStdString(), "Riprendi") << "the repeats toggle nothing";
        // Presses the server repeats without saying so: no release came between them.
        for (int k = 1; k <= 5; ++k) {
            QKeyEvent again(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", false);
            again.setTimestamp(static_cast<quint64>(1000 + 30 * k));
            QApplication::sendEvent(ferma, &again);
        }
        EXPECT_EQ(window.controls().Ferma->text().toStdString(), "Riprendi") << "a key still down toggles nothing";
        click(window.controls().Ferma);
        checked = true;
    });
    click(window.controls().Via);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(inState(Phase::Finished));
}

// Page Up is a remote's "back": the previous event where the trip can be moved, nothing elsewhere;
// it no longer clears a run.
TEST(KeyboardKeys, PageUpGoesBackOneEventWhereTheTripCanBeMovedAndDoesNothingElsewhere) {
    const struct {
        Where setup;
        bool moves;
    } cases[] = {
        {Where::NotValidated, false}, {Where::Validated, false}, {Where::Running, false}, {Where::Cleared, false},
        {Where::Suspended, false},  // suspended at once: no event yet to go back to
        {Where::SuspendedCleared, false}, {Where::Finished, true},
    };
    for (const auto& c : cases) {
        Fresh fresh;
        Carovana& w = fresh.w;
        Reach(w, c.setup, [&] {
            const Phase phase = w.trip().phase();
            const double shown = w.trip().shownHours();
            QSignalSpy clears(w.controls().Ripristina, &QPushButton::clicked);
            Press(&w, Qt::Key_PageUp);
            EXPECT_EQ(w.trip().phase(), phase) << NameOf(c.setup);
            EXPECT_EQ(clears.count(), 0) << NameOf(c.setup);
            if (c.moves) {
                EXPECT_LT(w.trip().shownHours(), shown) << NameOf(c.setup);
            } else {
                EXPECT_EQ(w.trip().shownHours(), shown) << NameOf(c.setup);
            }
        });
    }
}

// A suspended run two events on: Page Up shows the first event again, and the full stop resumes
// from there to the figures of an undisturbed run.
TEST_F(KeyboardTest, PageUpStepsBackASuspendedRunThatThenEndsAsIfUndisturbed) {
    chooseTwoWalkers();
    std::vector<double> moments;
    key(Qt::Key_PageDown);
    later([&] {
        key(Qt::Key_B);
        WhenIn(window, Phase::Suspended, [&] {
            key(Qt::Key_P);
            WhenIn(window, Phase::Suspended, [&] {
                moments.push_back(window.trip().shownHours());
                key(Qt::Key_P);
                WhenIn(window, Phase::Suspended, [&] {
                    moments.push_back(window.trip().shownHours());
                    key(Qt::Key_PageUp);
                    moments.push_back(window.trip().shownHours());
                    key(Qt::Key_Period);
                });
            });
        });
    });
    key(Qt::Key_PageDown);
    ASSERT_EQ(moments.size(), 3u);
    EXPECT_LT(moments[0], moments[1]);
    EXPECT_EQ(moments[2], moments[0]) << "back to the first step's event";
    EXPECT_TRUE(inState(Phase::Finished));
    EXPECT_EQ(text(window.controls().Tempo[0]), "0h14m18s");
}

TEST_F(KeyboardTest, EscAndCtrlWCloseTheDiagramsWindowAndTheGuide) {
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{Qt::Key_Escape, Qt::NoModifier}, {Qt::Key_W, Qt::ControlModifier}};
    for (const auto& k : keys) {
        for (QWidget* other : {static_cast<QWidget*>(window.diagram()), static_cast<QWidget*>(window.guide())}) {
            key(other == window.diagram() ? Qt::Key_D : Qt::Key_F1);
            ASSERT_TRUE(Activate(other)) << qPrintable(other->objectName());
            Press(other, k.key, k.modifiers);
            EXPECT_FALSE(other->isVisible()) << qPrintable(other->objectName()) << " " << k.key;
            ASSERT_TRUE(Activate(&window));
        }
        key(k.key, k.modifiers);
        EXPECT_TRUE(window.isVisible()) << "the main window stays";
    }
}

TEST_F(KeyboardTest, EsciIsNotTakenFromTheKeyboardWhileARunGoesOn) {
    chooseTwoWalkers();
    click(window.controls().ManValida);
    bool checked = false;
    later([&] {
        key(Qt::Key_Q, Qt::ControlModifier);
        EXPECT_TRUE(inState(Phase::Running));
        click(window.controls().Ferma);
        key(Qt::Key_Q, Qt::ControlModifier);
        EXPECT_TRUE(inState(Phase::Suspended));
        click(window.controls().Ferma);
        checked = true;
    });
    click(window.controls().Via);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(window.isVisible());
}

TEST_F(KeyboardTest, PlusAndMinusMoveThePaceOneEntryAndStopAtTheEnds) {
    const struct {
        int from;
        int key;
        Qt::KeyboardModifiers modifiers;
        int to;
    } cases[] = {
        {3, Qt::Key_Plus, Qt::NoModifier, 2},       {1, Qt::Key_Plus, Qt::NoModifier, 0},
        {0, Qt::Key_Plus, Qt::NoModifier, 0},       {3, Qt::Key_Minus, Qt::NoModifier, 4},
        {4, Qt::Key_Minus, Qt::NoModifier, 5},      {5, Qt::Key_Minus, Qt::NoModifier, 5},
        {2, Qt::Key_Plus, Qt::KeypadModifier, 1},   {2, Qt::Key_Minus, Qt::KeypadModifier, 3},
    };
    for (const auto& c : cases) {
        window.controls().Durata->setCurrentIndex(c.from);
        key(c.key, c.modifiers);
        EXPECT_EQ(window.controls().Durata->currentIndex(), c.to) << "from entry " << c.from << " with " << c.key;
    }
}

// A run set to two minutes, made the fastest from the keyboard as soon as it starts.
TEST_F(KeyboardTest, APaceChangedFromTheKeyboardTakesEffectDuringTheRun) {
    chooseTwoWalkers();
    window.controls().Durata->setCurrentIndex(5);
    click(window.controls().ManValida);
    later([&] {
        for (int k = 0; k < 5; ++k) key(Qt::Key_Plus);
        EXPECT_EQ(window.controls().Durata->currentIndex(), 0);
    });
    QElapsedTimer clock;
    clock.start();
    click(window.controls().Via);
    EXPECT_LT(clock.elapsed(), 20'000) << "the run kept the two-minute pace";
    EXPECT_TRUE(inState(Phase::Finished));
}

TEST_F(KeyboardTest, AFocusedScrollBarOrDurataKeepsPageUpAndPageDown) {
    drop(window.controls().SetWalker, 12);
    window.controls().SetWalker->setFocus(Qt::TabFocusReason);
    key(Qt::Key_PageDown);
    EXPECT_EQ(window.controls().SetWalker->value(), 2) << "the scroll bar's large step";
    EXPECT_TRUE(inState(Phase::NotValidated)) << "not Convalida";

    key(Qt::Key_C);
    ASSERT_TRUE(inState(Phase::Validated));
    window.controls().Durata->setFocus(Qt::TabFocusReason);
    key(Qt::Key_PageDown);
    EXPECT_GT(window.controls().Durata->currentIndex(), 0) << "Durata moves down its list";
    EXPECT_TRUE(inState(Phase::Validated)) << "not Via";
    key(Qt::Key_PageUp);
    EXPECT_EQ(window.controls().Durata->currentIndex(), 0);
    EXPECT_TRUE(inState(Phase::Validated)) << "not Ripristina";

    window.controls().Tempo[0]->setFocus(Qt::TabFocusReason);
    key(Qt::Key_PageDown);
    EXPECT_TRUE(inState(Phase::Finished)) << "elsewhere Page Down is Via";
}

// Durata chosen with the mouse, in its list or with the wheel, gives the focus on to the control
// that comes next: the remote's next Page Down validates and the pace stays as chosen. Reached with
// Tab, Durata keeps its keys; a mouse choice made then gives the focus on as well.
TEST(KeyboardKeys, DurataChosenWithTheMouseLeavesThePageKeysToTheRemote) {
    enum class Hand { List, Wheel, TabThenList };
    for (const Hand hand : {Hand::List, Hand::Wheel, Hand::TabThenList}) {
        const char* what = hand == Hand::List ? "a click in the list" : hand == Hand::Wheel ? "the wheel" : "Tab, then the list";
        Fresh fresh;
        Carovana& w = fresh.w;
        QComboBox* durata = w.controls().Durata;
        durata->setCurrentIndex(3);  // 20 s
        if (hand == Hand::TabThenList) {
            w.controls().Tempo[1]->setFocus(Qt::TabFocusReason);
            Press(&w, Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), durata) << what;
            Press(&w, Qt::Key_PageDown);
            EXPECT_EQ(durata->currentIndex(), 4) << what << ": reached with Tab, Durata keeps Page Down";
            EXPECT_EQ(w.trip().phase(), Phase::NotValidated) << what;
            Press(&w, Qt::Key_PageUp);
            Press(&w, Qt::Key_Down);
            Press(&w, Qt::Key_Up);
            ASSERT_EQ(durata->currentIndex(), 3) << what;
            QTest::qWait(0);
            EXPECT_EQ(QApplication::focusWidget(), durata) << what << ": a choice by key leaves the focus there";
        }
        if (hand == Hand::Wheel) {
            durata->setFocus(Qt::MouseFocusReason);  // as an earlier click on it leaves it
            const QPointF at = QRectF(durata->rect()).center();
            QWheelEvent down(at, durata->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                             Qt::NoScrollPhase, false);
            QApplication::sendEvent(durata, &down);
        } else {
            QTest::mouseClick(durata, Qt::LeftButton, {}, durata->rect().center());
            QAbstractItemView* list = durata->view();
            ASSERT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); })) << what << ": the list did not open";
            // A release soon after the press that opened the list is taken for that press's own.
            QTest::qWait(QApplication::doubleClickInterval() + 50);
            const QRect entry = list->visualRect(list->model()->index(4, 0));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry.center());
        }
        EXPECT_EQ(durata->currentIndex(), 4) << what << ": 60 s chosen";
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == w.controls().ManValida; }, 2000))
            << what << ": the focus is on " << (QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName()) : "nothing");
        Press(&w, Qt::Key_PageDown);
        EXPECT_EQ(w.trip().phase(), Phase::Validated) << what << ": Page Down validates";
        EXPECT_EQ(durata->currentIndex(), 4) << what << ": the pace stays 60 s";
    }
}

// The scroll bars set values: their keys are a slider's, more to the right and up.
TEST_F(KeyboardTest, AFocusedScrollBarStepsItsValueWithTheArrowsAndPageKeys) {
    const struct {
        int key;
        int to;  // from 25 on PathLen, 1..50 in steps of 1 and 10
    } cases[] = {{Qt::Key_Right, 26}, {Qt::Key_Left, 24},   {Qt::Key_Up, 26},    {Qt::Key_Down, 24},
                 {Qt::Key_PageUp, 35}, {Qt::Key_PageDown, 15}, {Qt::Key_Home, 1}, {Qt::Key_End, 50}};
    for (const auto& c : cases) {
        drop(window.controls().PathLen, 25);
        window.controls().PathLen->setFocus(Qt::TabFocusReason);
        key(c.key);
        EXPECT_EQ(window.controls().PathLen->value(), c.to) << QKeySequence(c.key).toString().toStdString();
        EXPECT_EQ(text(window.controls().Path), std::to_string(c.to)) << "the Change of PathLen ran";
    }
    EXPECT_TRUE(inState(Phase::NotValidated));
}

TEST_F(KeyboardTest, TheArrowsChooseHowTheSpeedsAreSet) {
    window.controls().VelType[0]->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Down);
    EXPECT_TRUE(window.controls().VelType[1]->isChecked());
    EXPECT_TRUE(window.controls().SetRandom->isEnabled()) << "the Click of VelType(1) ran";
    key(Qt::Key_Down);
    EXPECT_TRUE(window.controls().VelType[2]->isChecked());
    EXPECT_TRUE(window.controls().ManOnOff->isEnabled());
    key(Qt::Key_Tab);
    EXPECT_EQ(focused(), "ManOnOff");
    key(Qt::Key_Space);
    EXPECT_TRUE(window.trip().state().ManEdit) << "Space on On starts the editing";
    EXPECT_TRUE(window.controls().SetManual[1]->isVisible());
}

// Space stays the focused button's own key, so it is no command's shortcut.
TEST_F(KeyboardTest, SpaceClicksTheFocusedButtonAndNothingElse) {
    chooseTwoWalkers();
    window.controls().Tempo[0]->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Space);
    EXPECT_TRUE(inState(Phase::NotValidated));
    window.controls().ManValida->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Space);
    ASSERT_TRUE(inState(Phase::Validated));
    later([&] {
        window.controls().Tempo[0]->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Space);
        EXPECT_TRUE(inState(Phase::Running));
        window.controls().Ferma->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Space);
        EXPECT_TRUE(inState(Phase::Suspended));
        key(Qt::Key_Space);
        EXPECT_TRUE(inState(Phase::Running));
    });
    window.controls().Via->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Space);
    EXPECT_TRUE(inState(Phase::Finished));
}

TEST_F(KeyboardTest, DOpensTheDiagram) {
    ASSERT_FALSE(window.diagram()->isVisible());
    key(Qt::Key_D);
    EXPECT_TRUE(window.diagram()->isVisible());
    window.diagram()->close();
}

// The keys of a tooltip: the list in its closing brackets, "A, B o C".
std::set<QString> KeysOf(const QString& tooltip) {
    const qsizetype open = tooltip.lastIndexOf('(');
    std::set<QString> keys;
    if (open < 0 || !tooltip.endsWith(')')) return keys;
    QString list = tooltip.mid(open + 1, tooltip.size() - open - 2);
    list.replace(QString(" o "), QString(", "));
    for (const QString& k : list.split(", ")) keys.insert(k);
    return keys;
}

// How the tooltips write a key.
QString ItalianName(const QKeySequence& sequence) {
    switch (sequence[0].key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return QString("Invio");
        case Qt::Key_PageDown: return QString::fromUtf8("Pagina giù");
        case Qt::Key_PageUp: return QString("Pagina su");
        case Qt::Key_Period: return QString("punto");
        default: return sequence.toString();
    }
}

TEST_F(KeyboardTest, EachButtonsTooltipNamesExactlyItsKeys) {
    const Commands commands(window);
    std::map<QPushButton*, std::set<QString>> keys;
    for (const ReadmeKey& row : ReadmeKeys()) {
        std::vector<QPushButton*> targets;
        if (row.command == "avanti") {
            targets = {window.controls().ManValida, window.controls().Via, window.controls().Passo,
                       window.diagram()->controls().EventoSuccessivo};
        } else if (QPushButton* own = commands.of(row.command)) {
            targets = {own};
        }
        for (QPushButton* b : targets) {
            for (const QKeySequence& k : row.keys) keys[b].insert(ItalianName(k));
        }
    }
    ASSERT_EQ(keys.size(), 10u);
    for (const auto& [button, names] : keys) {
        const QString tip = button->toolTip();
        EXPECT_EQ(KeysOf(tip), names) << qPrintable(button->objectName()) << ": " << qPrintable(tip);
        EXPECT_EQ(button->accessibleDescription(), tip) << qPrintable(button->objectName());
        EXPECT_FALSE(button->text().contains('&')) << "no mnemonic in " << qPrintable(button->text());
    }
    EXPECT_TRUE(window.controls().Durata->toolTip().contains(QString::fromUtf8("+ più veloce, - più lenta")));
}

// Frame by frame as laid out (Dati generali, Definizione velocità, Esito; then Animazione and
// Comandi), and in each frame line by line; disabled and hidden controls are passed over.
TEST_F(KeyboardTest, TabVisitsTheUsableControlsInTheOrderOfTheLayout) {
    const struct {
        const char* state;
        std::function<void()> reach;
        std::vector<const char*> order;
    } cases[] = {
        {"not validated", [] {},
         {"SetWalker", "PathLen", "VelType(0)", "SetFix", "ManValida", "Tempo(0)", "Giunti", "Tempo(1)", "Durata",
          "Diagramma", "Esperimenti", "Fine", "Guida"}},
        // Tab enters the options at the chosen one; the arrows move among them.
        {"random speeds", [&] { click(window.controls().VelType[1]); },
         {"SetWalker", "PathLen", "VelType(1)", "SetRandom", "ManValida", "Tempo(0)", "Giunti", "Tempo(1)", "Durata",
          "Diagramma", "Esperimenti", "Fine", "Guida"}},
        {"validated", [&] {
             click(window.controls().VelType[0]);
             click(window.controls().ManValida);
         },
         {"Tempo(0)", "Giunti", "Tempo(1)", "Durata", "Diagramma", "Esperimenti", "Via", "Ripristina", "Fine", "Guida"}},
        {"editing three rows",
         [&] {
             click(window.controls().Ripristina);
             drop(window.controls().SetWalker, 3);
             click(window.controls().VelType[2]);
             click(window.controls().ManOnOff);
         },
         {"SetManual", "SetManual", "SetManual", "ManOnOff", "Tempo(0)", "Giunti", "Tempo(1)", "Durata", "Diagramma",
          "Esperimenti", "Guida"}},
    };
    for (const auto& c : cases) {
        c.reach();
        QTest::qWait(0);
        std::vector<QWidget*> forward;
        QWidget* first = QApplication::focusWidget();
        ASSERT_NE(first, nullptr) << c.state;
        // From wherever the focus is, round the whole chain once, then back.
        for (int k = 0; k < 80; ++k) {
            key(Qt::Key_Tab);
            forward.push_back(QApplication::focusWidget());
            if (forward.back() == first) break;
        }
        std::vector<QString> names;
        const auto start = std::find_if(forward.begin(), forward.end(), [&](QWidget* w) {
            return w->objectName() == c.order.front();
        });
        ASSERT_NE(start, forward.end()) << c.state << ": Tab never reaches " << c.order.front();
        for (std::size_t k = 0; k < forward.size(); ++k) {
            names.push_back(forward[(static_cast<std::size_t>(start - forward.begin()) + k) % forward.size()]->objectName());
        }
        std::vector<QString> expected;
        for (const char* n : c.order) expected.push_back(n);
        EXPECT_EQ(names, expected) << c.state;
        if (std::string(c.state) == "editing three rows") {
            for (int i = 1; i <= 3; ++i) EXPECT_NE(std::find(forward.begin(), forward.end(), window.controls().SetManual[i]), forward.end()) << i;
        }
        // Shift+Tab walks the same chain backwards.
        std::vector<QString> backward;
        for (std::size_t k = 0; k < forward.size(); ++k) {
            key(Qt::Key_Backtab, Qt::ShiftModifier);
            backward.push_back(focused());
        }
        std::vector<QString> reversed;
        for (std::size_t k = forward.size(); k-- > 0;) reversed.push_back(forward[(k + forward.size() - 1) % forward.size()]->objectName());
        EXPECT_EQ(backward, reversed) << c.state;
    }
}

// Every kind of control shows whether it has the focus, from the back of a room: the ring the style
// does not draw on a scroll bar goes round every control of both windows, a line all the way round.
TEST_F(KeyboardTest, TheFocusedControlIsRingedOnTheScreenInBothWindows) {
    auto ringOf = [](QWidget* top) -> QFocusFrame* {
        for (QFocusFrame* ring : top->findChildren<QFocusFrame*>()) {
            if (ring->window() == top) return ring;
        }
        return nullptr;
    };
    auto check = [&](QWidget* top, QWidget* control, QWidget* elsewhere) {
        QFocusFrame* ring = ringOf(top);
        ASSERT_NE(ring, nullptr) << qPrintable(top->objectName());
        const QRect around = control->geometry().adjusted(-3, -3, 3, 3);
        QWidget* parent = control->parentWidget();
        if (elsewhere != nullptr) {
            elsewhere->setFocus(Qt::TabFocusReason);
        } else {
            control->clearFocus();
        }
        QApplication::processEvents();
        const QImage without = parent->grab(around).toImage();
        control->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        const QImage with = parent->grab(around).toImage();
        EXPECT_EQ(ring->widget(), control) << qPrintable(control->objectName());
        const int perimeter = 2 * (control->width() + control->height());
        EXPECT_GT(Differing(without, with), perimeter) << qPrintable(control->objectName()) << " shows no ring";
    };
    key(Qt::Key_Tab);  // the style marks the focus once the keyboard has moved it
    for (QWidget* control : std::initializer_list<QWidget*>{window.controls().SetWalker, window.controls().PathLen, window.controls().SetFix,
                                                            window.controls().VelType[0], window.controls().ManValida, window.controls().Tempo[0],
                                                            window.controls().Durata, window.controls().Diagramma, window.controls().Fine,
                                                            window.controls().Guida}) {
        check(&window, control, window.controls().Giunti);
    }
    key(Qt::Key_D);
    ASSERT_TRUE(Activate(window.diagram()));
    check(window.diagram(), window.diagram()->controls().Salva, nullptr);
    window.diagram()->close();
}

}  // namespace
}  // namespace carovana::testing
