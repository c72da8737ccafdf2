// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/trip/frame_tick.h"

namespace carovana {

FrameTick::FrameTick() {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(kFrameMs);
    connect(&timer_, &QTimer::timeout, this, &FrameTick::now);
}

void FrameTick::start() {
    requested_ = true;
    timer_.start();
}

// A view that finds something still to do at the tick may ask for the next one from its handler.
void FrameTick::now() {
    timer_.stop();
    requested_ = false;
    emit ticked();
}

}  // namespace carovana
