// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/trip/frame_texts.h"

#include "simulation/tempo_str.h"

namespace carovana {

FrameTexts::FrameTexts(FrameTick& tick, std::function<void(const std::vector<ShownText>&)> shown)
    : tick_(tick), shown_(std::move(shown)) {}

// A run writes a few places again and again, so the search is short.
FrameTexts::Pending& FrameTexts::at(TextPlace place, int row) {
    for (Pending& p : pending_) {
        if (p.place == place && p.row == row) return p;
    }
    tick_.request();
    return pending_.emplace_back(Pending{place, row, false, 0, {}});
}

void FrameTexts::show(TextPlace place, int row, std::string_view text) {
    Pending& p = at(place, row);
    p.isTime = false;
    p.text.assign(text);
}

void FrameTexts::showHours(TextPlace place, int row, double hours) {
    Pending& p = at(place, row);
    p.isTime = true;
    p.hours = hours;
}

void FrameTexts::flush() {
    if (pending_.empty()) return;
    batch_.resize(pending_.size());
    for (std::size_t k = 0; k < pending_.size(); ++k) {
        const Pending& p = pending_[k];
        batch_[k].place = p.place;
        batch_[k].row = p.row;
        if (p.isTime) {
            batch_[k].text = TempoStr(p.hours);
        } else {
            batch_[k].text = p.text;
        }
    }
    pending_.clear();
    shown_(batch_);
}

}  // namespace carovana
