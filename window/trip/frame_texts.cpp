// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/trip/frame_texts.h"

namespace carovana {

FrameTexts::FrameTexts(std::function<void(const std::vector<ShownText>&)> shown) : shown_(std::move(shown)) {
    frame_.setSingleShot(true);
    frame_.setTimerType(Qt::PreciseTimer);
    frame_.setInterval(kFrameMs);
    QObject::connect(&frame_, &QTimer::timeout, [this] { flush(); });
}

void FrameTexts::show(TextPlace place, int row, std::string_view text) {
    for (ShownText& p : pending_) {
        if (p.place == place && p.row == row) {
            p.text.assign(text);
            return;
        }
    }
    pending_.push_back({place, row, std::string(text)});
    if (!frame_.isActive()) frame_.start();
}

void FrameTexts::flush() {
    frame_.stop();
    if (pending_.empty()) return;
    shown_(pending_);
    pending_.clear();
}

}  // namespace carovana
