// SPDX-License-Identifier: GPL-3.0-or-later
// Waits that end when what they wait for has come, bounded by the case's deadline: a sleep either
// wastes its time or, on a loaded machine, ends before the thing it stands for.
#pragma once

#include <chrono>
#include <limits>
#include <string>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTest>

#include "tests/support/test_deadline.h"
#include "tests/window/user_actions.h"

namespace carovana::testing {

// Runs the event loop until condition holds; false once the case's deadline has passed (the
// watchdog then names what was awaited).
template <typename Condition>
[[nodiscard]] bool WaitUntil(Condition condition, const std::string& what) {
    const Watchdog::Waiting waiting(what);
    const auto limit = std::chrono::duration_cast<std::chrono::milliseconds>(TestDeadline(std::chrono::seconds(40)));
    return QTest::qWaitFor(condition, static_cast<int>(limit.count()));
}

// Runs the event loop until every event posted so far has been delivered: a sentinel posted now at
// the lowest priority comes after them. This is how a test sees that nothing more came of a
// change: the update requests of a repaint, the figures a stopped thread had handed over.
[[nodiscard]] inline bool AfterPostedEvents() {
    class Sentinel : public QObject {
    public:
        bool arrived = false;

    protected:
        bool event(QEvent* e) override {
            if (e->type() != QEvent::User) return QObject::event(e);
            arrived = true;
            return true;
        }
    } sentinel;
    QCoreApplication::postEvent(&sentinel, new QEvent(QEvent::User), std::numeric_limits<int>::min());
    return WaitUntil([&] { return sentinel.arrived; }, "the events posted so far to be delivered");
}

}  // namespace carovana::testing
