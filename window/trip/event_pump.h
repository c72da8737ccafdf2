// SPDX-License-Identifier: GPL-3.0-or-later
// EventPump: a run's pump points, cheap when nothing is pending. A turn of the event loop polls
// the X connection, the timers and the wake-ups (a system call and about a microsecond, most
// often for nothing); posted events, the window's own work, need no poll and go out at every pump.
#pragma once

#include <QElapsedTimer>

namespace carovana {

class EventPump {
public:
    // Input from the window system and due timers wait for the next turn of the loop, which comes
    // after at most kMostSkipped pumps that only deliver posted events, and no later than the first
    // pump kLongestGapNs after the last turn began: a click is never held up for a millisecond.
    static constexpr int kMostSkipped = 63;
    static constexpr qint64 kLongestGapNs = 500'000;

    // One pump point: every event posted so far is delivered; the loop turns when it is due.
    void pump();

private:
    QElapsedTimer lastTurn_;  // invalid until the first turn, which is at the first pump
    int skipped_ = 0;
};

// The main thread's pump, which every run shares: what counts is when its one loop last turned.
EventPump& MainEventPump();

}  // namespace carovana
