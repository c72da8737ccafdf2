// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/trip/frame_texts.h"

#include "simulation/tempo_str.h"

namespace carovana {

FrameTexts::FrameTexts(FrameTick& tick, std::function<void(const std::vector<ShownText>&)> shown)
    : tick_(tick), shown_(std::move(shown)) {
    slot_.fill(-1);
}

FrameTexts::Pending& FrameTexts::at(TextPlace place, int row) {
    int& slot = slot_[static_cast<std::size_t>(static_cast<int>(place) * kRows + row)];
    if (slot >= 0) return pending_[static_cast<std::size_t>(slot)];
    tick_.request();
    slot = static_cast<int>(pending_.size());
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
    for (const Pending& p : pending_) slot_[static_cast<std::size_t>(static_cast<int>(p.place) * kRows + p.row)] = -1;
    pending_.clear();
    shown_(batch_);
}

}  // namespace carovana
