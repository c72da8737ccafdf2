// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/trip/event_pump.h"

#include <QCoreApplication>

namespace carovana {

// Qt's public interface has no test for a wake-up from the X reader thread nor for a due timer
// that costs less than the poll itself, so the turn is bounded by count and by time instead; the
// monotonic clock is read in user space (vDSO), and posted events are delivered without a poll.
void EventPump::pump() {
    if (skipped_ < kMostSkipped && lastTurn_.isValid() && lastTurn_.nsecsElapsed() < kLongestGapNs) {
        ++skipped_;
        QCoreApplication::sendPostedEvents();
        return;
    }
    // Set before the turn: a run nested in it pumps on from here, and the gap counts from the poll.
    skipped_ = 0;
    lastTurn_.start();
    QCoreApplication::processEvents();
}

EventPump& MainEventPump() {
    static EventPump pump;
    return pump;
}

}  // namespace carovana
