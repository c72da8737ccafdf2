// SPDX-License-Identifier: GPL-3.0-or-later
// FrameTexts: the texts a run writes many times a second, gathered and handed out in one batch
// per frame tick, each under the name of the control that shows it. A time is kept as its value
// and written out only when it is handed out: a run changes it every pass, the screen once a frame.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "simulation/pending_time.h"
#include "window/trip/frame_tick.h"

namespace carovana {

// The controls a run writes into: Tempo(0), Tempo(1), Giunti, and the row's Impiegato, d0, d1, d2.
enum class TextPlace { Elapsed, Predicted, Arrivals, Impiegato, D0, D1, D2 };

struct ShownText {
    TextPlace place;
    int row;  // 1..32 for the row's controls, 0 otherwise
    std::string text;
};

class FrameTexts {
public:
    // shown receives every batch, at a flush; each change asks tick for the next frame.
    FrameTexts(FrameTick& tick, std::function<void(const std::vector<ShownText>&)> shown);

    // The place shows text at the next flush; a later text or time for the same place replaces it.
    void show(TextPlace place, int row, std::string_view text);
    // The place shows the time of hours hours, written as TempoStr writes it, at the next flush.
    void showHours(TextPlace place, int row, double hours);
    // Hands every pending text out now.
    void flush();
    bool pending() const { return !pending_.empty(); }

private:
    struct Pending {
        TextPlace place;
        int row;
        PendingTime time;  // a time written after text, made into text at the flush
        std::string text;
    };
    static constexpr int kPlaces = 7;
    static constexpr int kRows = 33;  // 0 and 1..32
    static std::size_t SlotOf(TextPlace place, int row) { return static_cast<std::size_t>(static_cast<int>(place) * kRows + row); }
    Pending& at(TextPlace place, int row);

    FrameTick& tick_;
    std::vector<Pending> pending_;
    // Per place and row, where its pending text stands in pending_, or -1: a run writes a place
    // every pass, and a search over 32 rows' texts cost more than the pass.
    std::array<int, kPlaces * kRows> slot_;
    std::vector<ShownText> batch_;  // kept, so that a frame allocates nothing once warmed up
    std::function<void(const std::vector<ShownText>&)> shown_;
};

}  // namespace carovana
