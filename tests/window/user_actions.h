// SPDX-License-Identifier: GPL-3.0-or-later
// UserActions: clicks as a user makes them, work put off to the event loop, and a watchdog that
// turns a wait that never ends into a failure naming what was awaited.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/test_deadline.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeySequence>
#include <QTest>
#include <QTimer>

namespace carovana::testing {

// One per test process. A click that starts a run returns only when the run ends, so a fault that
// keeps a run going would hang the test: past the limit the watchdog prints what the test was
// waiting for (the clicks still in progress, outermost first) and ends the process with status 1.
class Watchdog {
public:
    static Watchdog& instance() {
        static Watchdog watchdog;
        return watchdog;
    }

    // A new deadline, limit from now, for the case called name.
    void arm(std::string name, std::chrono::seconds limit) {
        std::lock_guard lock(mutex_);
        name_ = std::move(name);
        deadline_ = std::chrono::steady_clock::now() + limit;
        limit_ = limit;
        waits_.clear();
        armed_ = true;
        changed_.notify_all();
    }
    void disarm() {
        std::lock_guard lock(mutex_);
        armed_ = false;
    }

    // What the test waits for while one of these lives.
    class Waiting {
    public:
        explicit Waiting(std::string what) { instance().push(std::move(what)); }
        ~Waiting() { instance().pop(); }
        Waiting(const Waiting&) = delete;
        Waiting& operator=(const Waiting&) = delete;
    };

    ~Watchdog() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            changed_.notify_all();
        }
        thread_.join();
    }

private:
    Watchdog() : thread_([this] { watch(); }) {}

    void push(std::string what) {
        std::lock_guard lock(mutex_);
        waits_.push_back(std::move(what));
    }
    void pop() {
        std::lock_guard lock(mutex_);
        if (!waits_.empty()) waits_.pop_back();
    }

    void watch() {
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            if (armed_ && std::chrono::steady_clock::now() >= deadline_) {
                std::string waiting;
                for (const auto& w : waits_) waiting += (waiting.empty() ? "" : " > ") + w;
                std::fprintf(stderr, "\n%s: no end after %lld s, still waiting for: %s\n", name_.c_str(),
                             static_cast<long long>(limit_.count()), waiting.empty() ? "(nothing named)" : waiting.c_str());
                std::fflush(nullptr);
                std::_Exit(1);
            }
            changed_.wait_for(lock, std::chrono::milliseconds(100));
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::string name_;
    std::chrono::steady_clock::time_point deadline_{};
    std::chrono::seconds limit_{0};
    std::vector<std::string> waits_;
    bool armed_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

// A click as the user makes it: a disabled control, or one in a disabled frame, ignores it.
inline void Click(QAbstractButton* button) {
    const Watchdog::Waiting waiting("the click on " + button->objectName().toStdString() + " (\"" +
                                    button->text().toStdString() + "\") to return");
    QTest::mouseClick(button, Qt::LeftButton);
}

// A key as the user presses it: it goes to the focused control of the active window, or to the
// window itself when nothing in it has the focus. Like a click, a key that starts a run returns
// only when the run ends.
inline void Press(QWidget* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr || target->window() != window) target = window;
    const Watchdog::Waiting waiting("the key " + QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(key))).toString().toStdString() + " on " +
                                    target->objectName().toStdString() + " to return");
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
}

// Runs fn from the event loop: inside a run, at one of its pumps.
inline void Later(std::function<void()> fn) { QTimer::singleShot(0, std::move(fn)); }

}  // namespace carovana::testing
