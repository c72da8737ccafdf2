// SPDX-License-Identifier: GPL-3.0-or-later
// FrameTick: the one beat at which what a run has changed reaches the screen. The texts, the
// track's changed cells and the diagram all wait for it, so that the window is flushed at most
// once per display frame instead of once per timer of each.
#pragma once

#include <QObject>
#include <QTimer>

namespace carovana {

class FrameTick : public QObject {
    Q_OBJECT

public:
    // About one frame of a 60 Hz display: a change waits at most this long for the screen.
    static constexpr int kFrameMs = 16;

    FrameTick();

    // Something on show has changed: the tick comes within a frame. Cheap enough for every cell.
    void request() {
        if (!requested_) start();
    }
    // The tick at once, for what has changed so far: at the end of a command, before a run waits
    // for its next pass or in a pause, and at its end.
    void now();
    bool requested() const { return requested_; }

signals:
    // Hand everything changed since the last tick to the screen.
    void ticked();

private:
    void start();

    QTimer timer_;
    bool requested_ = false;
};

}  // namespace carovana
