// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/main/shown_case.h"

#include <QButtonGroup>
#include <QScrollBar>
#include <QTimer>

#include "window/main/main_controls.h"

namespace carovana {

// Every signal restarts one zero-interval, single-shot timer. Starting a pending timer only begins
// it again, so a new count that moves many bars still gives one call, made from the event loop
// after the handlers have returned.
void WatchTheShownCase(const MainControls& c, const TripController& trip, QObject* context, std::function<void()> changed) {
    auto* due = new QTimer(context);
    due->setSingleShot(true);
    due->setInterval(0);
    QObject::connect(due, &QTimer::timeout, context, std::move(changed));
    auto later = [due] { due->start(); };
    QObject::connect(&trip, &TripController::validated, due, later);
    QObject::connect(&trip, &TripController::cleared, due, later);
    // A mode change toggles two buttons, one off and one on; the timer merges both.
    QObject::connect(c.velTypeGroup, &QButtonGroup::idToggled, due, later);
    for (QScrollBar* bar : {c.SetWalker, c.PathLen, c.SetFix, c.SetRandom}) {
        QObject::connect(bar, &QScrollBar::valueChanged, due, later);
    }
    for (int i = 1; i <= kMaxParticipants; ++i) QObject::connect(c.SetManual[i], &QScrollBar::valueChanged, due, later);
}

}  // namespace carovana
