// SPDX-License-Identifier: GPL-3.0-or-later
// Thousands of seeded random clicks on whatever can be used, with key presses mixed in (the
// commands' keys wherever the focus is, also where their button cannot be used, Tab, Space); after
// each one the run commands must be in the state the actions so far lead to. Esci is left out
// where it can be used: it ends the process.
#include <algorithm>
#include <random>
#include <vector>

#include <QElapsedTimer>

#include "tests/window/readme_keys.h"
#include "tests/window/handlers_fixture.h"
#include "window/command_keys.h"

namespace carovana::testing {
namespace {

class RandomClicks : public HandlersTest {
protected:
    static constexpr int kClicks = 3000;
    static constexpr int kMaxDepth = 4;  // runs nested under suspended and cleared ones

    // One event-loop turn: one click (or none while a run goes on undisturbed), then the check.
    void step() {
        if (finished_) return;
        later([this] { step(); });  // before the click: a click on Via returns only when its run has
        if (settling_) return;      // the runs waiting underneath end by themselves; no clicks meanwhile
        if (clicks_ >= kClicks) {
            windDown();
        } else {
            clickSomething();
        }
        check();
    }

    void check() {
        // A step ends by itself at the run's next event, which gives Passo back.
        if (stepping_ && window.controls().Passo->isEnabled()) stepping_ = false;
        if (editing_) {
            EXPECT_TRUE(window.controls().Frame1->isEnabled()) << "action " << clicks_;
            EXPECT_FALSE(window.controls().Frame2->isEnabled()) << "action " << clicks_;
            EXPECT_FALSE(window.controls().Frame3->isEnabled()) << "action " << clicks_;
            EXPECT_FALSE(window.controls().ManValida->isEnabled()) << "action " << clicks_;
        } else if (stepping_) {
            // Suspended, but playing on to the next event: neither Ripristina nor another Passo.
            EXPECT_TRUE(inState(Phase::Suspended) || !window.controls().Ripristina->isEnabled()) << "action " << clicks_;
            EXPECT_FALSE(window.controls().Ripristina->isEnabled()) << "action " << clicks_ << " while stepping";
            EXPECT_FALSE(window.controls().Passo->isEnabled()) << "action " << clicks_ << " while stepping";
            EXPECT_TRUE(window.controls().Ferma->isEnabled()) << "action " << clicks_ << " while stepping";
            EXPECT_EQ(window.controls().Ferma->text(), "Riprendi") << "action " << clicks_ << " while stepping";
            EXPECT_FALSE(window.controls().Via->isEnabled() || window.controls().Fine->isEnabled()) << "action " << clicks_;
        } else {
            EXPECT_TRUE(inState(phase_)) << "action " << clicks_ << " (" << last_ << ")";
            EXPECT_EQ(window.controls().Passo->isEnabled(), phase_ == Phase::Suspended) << "action " << clicks_ << " (" << last_ << ")";
        }
        if (::testing::Test::HasFailure()) finished_ = true;  // one report, not thousands
    }

    bool usable(QWidget* w) const { return w->isEnabled() && w->isVisible(); }

    // What the click of b, by the mouse or by a key (do), leads to.
    void act(QAbstractButton* b, const std::function<void()>& press) {
        if (b == window.controls().Via) {
            startRun(press);
            return;
        }
        press();
        if (b == window.controls().ManValida) phase_ = Phase::Validated;
        if (b == window.controls().Ripristina) phase_ = Phase::Cleared;
        if (b == window.controls().ManOnOff) editing_ = !editing_;
        if (b == window.controls().Passo) stepping_ = true;
        if (b == window.controls().Ferma) {
            if (stepping_) {
                stepping_ = false;  // Riprendi during a step: the run goes on
                phase_ = Phase::Running;
            } else {
                phase_ = phase_ == Phase::Running ? Phase::Suspended : Phase::Running;
            }
        }
    }
    void clickOn(QAbstractButton* b) {
        last_ = "click on " + b->objectName().toStdString();
        act(b, [b] { Click(b); });
    }

    // The button a command's key clicks as the window stands, or null: none, or the focused
    // scroll bar's own step for Page Up and Page Down.
    QAbstractButton* targetOf(const std::string& command, const QKeySequence& key) {
        const int k = key[0].key();
        if ((k == Qt::Key_PageUp || k == Qt::Key_PageDown) && qobject_cast<QScrollBar*>(QApplication::focusWidget())) {
            return nullptr;
        }
        // Return and Enter press the focused button; Convalida only where no button has the focus.
        if (auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
            focused != nullptr && (k == Qt::Key_Return || k == Qt::Key_Enter)) {
            return usable(focused) ? focused : nullptr;
        }
        const std::vector<std::pair<std::string, QAbstractButton*>> buttons = {
            {"Convalida", window.controls().ManValida}, {"Via", window.controls().Via},   {"Sospendi/Riprendi", window.controls().Ferma},
            {"Passo", window.controls().Passo},         {"Ripristina", window.controls().Ripristina}, {"Esci", window.controls().Fine}};
        if (command == "avanti") {
            for (QAbstractButton* b : {window.controls().ManValida, window.controls().Via, window.controls().Passo}) {
                if (usable(b)) return b;
            }
            return nullptr;
        }
        for (const auto& [name, b] : buttons) {
            if (name == command) return usable(b) ? b : nullptr;
        }
        return nullptr;
    }

    // A command's key, wherever the focus is: the click of its button where that can be used,
    // nothing elsewhere.
    bool pressKey(const std::string& command, const QKeySequence& key) {
        QWidget* focus = QApplication::focusWidget();
        const int k = key[0].key();
        // Durata's own Page keys would jump to the two-minute pace.
        if ((k == Qt::Key_PageUp || k == Qt::Key_PageDown) && qobject_cast<QComboBox*>(focus)) return false;
        QAbstractButton* target = targetOf(command, key);
        // Esci would end the program; the other windows would take the keyboard from this one.
        if (target == window.controls().Fine || target == window.controls().Diagramma || target == window.controls().Guida) {
            return false;
        }
        if (target == window.controls().Via && depth_ >= kMaxDepth) return false;
        last_ = "key " + key.toString().toStdString() + " on " + (focus ? focus->objectName().toStdString() : "(none)");
        const auto press = [this, key] { Press(&window, key[0].key(), key[0].keyboardModifiers()); };
        counted();
        if (target != nullptr) {
            act(target, press);
        } else {
            press();
        }
        return true;
    }

    // Space clicks the focused button, whatever it is; Tab moves the focus on. Not on Esci, nor
    // on Diagramma or Esperimenti, whose windows would take the keyboard, nor on Durata, whose
    // list would.
    bool pressSpace() {
        auto* focus = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
        if (focus == window.controls().Fine || focus == window.controls().Diagramma ||
            focus == window.controls().Esperimenti || qobject_cast<QComboBox*>(QApplication::focusWidget())) {
            return false;
        }
        if (focus == window.controls().Via && depth_ >= kMaxDepth) return false;
        last_ = "Space on " + (focus ? focus->objectName().toStdString() : std::string("(no button)"));
        counted();
        const auto press = [this] { Press(&window, Qt::Key_Space); };
        if (focus != nullptr && usable(focus)) {
            act(focus, press);
        } else {
            press();
        }
        return true;
    }

    // Counted before the key goes: one that starts a run returns only after the actions inside it.
    void counted() {
        ++clicks_;
        ++keys_;
    }

    // Slower, then faster again: the pace keys leave the runs as fast as they were.
    void pressPaceKeys() {
        last_ = "the pace keys";
        counted();
        Press(&window, Qt::Key_Minus);
        EXPECT_EQ(window.controls().Durata->currentIndex(), 1) << "action " << clicks_;
        Press(&window, Qt::Key_Plus);
        EXPECT_EQ(window.controls().Durata->currentIndex(), 0) << "action " << clicks_;
    }

    bool pressSomeKey() {
        const int pick = static_cast<int>(random_() % 8);
        if (pick == 0) {
            last_ = "Tab";
            counted();
            Press(&window, Qt::Key_Tab, random_() % 2 ? Qt::ShiftModifier : Qt::NoModifier);
            return true;
        }
        if (pick == 1) return pressSpace();
        if (pick == 2) {
            pressPaceKeys();
            return true;
        }
        // The commands' keys, Diagramma, Esperimenti and Guida aside: their windows would take the keyboard
        // from this one.
        std::vector<std::pair<std::string, QKeySequence>> keys;
        for (const ReadmeKey& row : ReadmeKeys()) {
            const std::string command = row.command;
            if (command == "Diagramma" || command == "Esperimenti" || command == "Guida" || command == "Chiudi diagramma" ||
                command == "più veloce" || command == "più lenta")
                continue;
            for (const QKeySequence& k : row.keys) keys.emplace_back(command, k);
        }
        const auto& [command, key] = keys[random_() % keys.size()];
        return pressKey(command, key);
    }

    void clickSomething() {
        if (phase_ == Phase::Running && !stepping_ && random_() % 40 != 0) return;  // let the run move on
        if (random_() % 3 == 0) {
            pressSomeKey();
            return;
        }
        std::vector<std::function<void()>> options;
        auto offer = [&](QWidget* w, std::function<void()> act) {
            if (usable(w)) options.push_back(std::move(act));
        };
        for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{window.controls().ManValida, window.controls().Ferma, window.controls().Ripristina,
                                                                          window.controls().ManOnOff, window.controls().Passo}) {
            offer(b, [this, b] { clickOn(b); });
        }
        if (depth_ < kMaxDepth) offer(window.controls().Via, [this] { clickOn(window.controls().Via); });
        for (int k = 0; k < 3; ++k) offer(window.controls().VelType[k], [this, k] { clickOn(window.controls().VelType[k]); });
        for (QScrollBar* bar : {window.controls().SetWalker, window.controls().PathLen, window.controls().SetFix, window.controls().SetRandom}) {
            offer(bar, [this, bar] { arrow(bar, static_cast<int>(random_() % 21) - 10); });
        }
        const int row = 1 + static_cast<int>(random_() % kMaxParticipants);
        offer(window.controls().SetManual[row], [this, row] { arrow(window.controls().SetManual[row], static_cast<int>(random_() % 41) - 20); });
        if (options.empty()) return;
        ++clicks_;
        options[random_() % options.size()]();
    }

    void startRun(const std::function<void()>& press) {
        phase_ = Phase::Running;
        ++depth_;
        deepest_ = std::max(deepest_, depth_);
        press();
        --depth_;
        phase_ = Phase::Finished;
        stepping_ = false;
        ++runsEnded_;
        settling_ = depth_ > 0;
        check();
    }

    // Brings every run to its end: resume a suspended one, start a new one over a cleared one.
    void windDown() {
        if (depth_ == 0) {
            finished_ = true;
            return;
        }
        if (phase_ == Phase::Suspended) {
            clickOn(window.controls().Ferma);
        } else if (editing_) {
            clickOn(window.controls().ManOnOff);
        } else if (phase_ == Phase::Cleared || phase_ == Phase::NotValidated) {
            clickOn(window.controls().ManValida);
        } else if (phase_ == Phase::Validated) {
            clickOn(window.controls().Via);
        }
    }

    std::mt19937 random_{20261222};
    Phase phase_ = Phase::NotValidated;
    bool editing_ = false;
    bool stepping_ = false;
    std::string last_;  // the last action, for the messages
    bool settling_ = false;
    bool finished_ = false;
    int depth_ = 0;
    int deepest_ = 0;
    int clicks_ = 0;  // actions: clicks and key presses
    int keys_ = 0;
    int runsEnded_ = 0;
};

TEST_F(RandomClicks, EnabledStatesFollowTheStateTableThroughThousandsOfClicks) {
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window)) << "keys reach only the active window";
    // Short runs: few participants at high speed, whatever the clicks then make of them.
    drop(window.controls().SetWalker, 3);
    arrow(window.controls().SetFix, 50);
    step();
    QElapsedTimer clock;
    clock.start();
    while (!finished_ && clock.elapsed() < 120'000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    ASSERT_TRUE(finished_) << "no end after " << clicks_ << " clicks";
    EXPECT_EQ(clicks_, kClicks);
    EXPECT_EQ(window.trip().runsInProgress(), 0);
    EXPECT_GT(runsEnded_, 3) << "the clicks should have started and ended several runs";
    EXPECT_GT(deepest_, 1) << "some runs should have started under suspended and cleared ones";
    EXPECT_GT(keys_, kClicks / 5) << "about a third of the actions are keys";
    RecordProperty("runs", runsEnded_);
    RecordProperty("keys", keys_);
    RecordProperty("deepest", deepest_);
}

}  // namespace
}  // namespace carovana::testing
