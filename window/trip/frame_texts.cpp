// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/trip/frame_texts.h"

namespace carovana {

FrameTexts::FrameTexts(FrameTick& tick, std::function<void(const std::vector<ShownText>&)> shown)
    : tick_(tick), shown_(std::move(shown)) {
    slot_.fill(-1);
}

// Row 2 of D0 has slot 4 * 33 + 2 = 134. The reference holds only until the next new entry, which
// may move pending_.
FrameTexts::Pending& FrameTexts::at(TextPlace place, int row) {
    int& slot = slot_[SlotOf(place, row)];
    if (slot >= 0) return pending_[static_cast<std::size_t>(slot)];
    tick_.request();
    slot = static_cast<int>(pending_.size());
    return pending_.emplace_back(Pending{place, row, {}, {}});
}

void FrameTexts::show(TextPlace place, int row, std::string_view text) {
    Pending& p = at(place, row);
    // flush() prefers a pending time to the text, so an earlier showHours() would otherwise win.
    p.time.drop();
    p.text.assign(text);
}

void FrameTexts::showHours(TextPlace place, int row, double hours) {
    at(place, row).time.set(hours);
}

void FrameTexts::flush() {
    if (pending_.empty()) return;
    batch_.resize(pending_.size());
    for (std::size_t k = 0; k < pending_.size(); ++k) {
        Pending& p = pending_[k];
        batch_[k].place = p.place;
        batch_[k].row = p.row;
        batch_[k].text = p.time.pending() ? p.time.take() : p.text;
    }
    // Slots and list are emptied before shown_ runs, so a text it shows opens a new batch and
    // requests another tick.
    for (const Pending& p : pending_) slot_[SlotOf(p.place, p.row)] = -1;
    pending_.clear();
    shown_(batch_);
}

}  // namespace carovana
