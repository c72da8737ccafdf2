// SPDX-License-Identifier: GPL-3.0-or-later
// FrameTexts: the texts a run writes many times a second, gathered and handed out in one batch
// per display refresh, each under the name of the control that shows it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <QObject>
#include <QTimer>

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
    // About one frame of a 60 Hz display: a change waits at most this long for its control.
    static constexpr int kFrameMs = 16;

    // shown receives every batch, at a flush.
    explicit FrameTexts(std::function<void(const std::vector<ShownText>&)> shown);

    // The place shows text at the next flush; a later text for the same place replaces it.
    void show(TextPlace place, int row, std::string_view text);
    // Hands every pending text out now.
    void flush();
    bool pending() const { return !pending_.empty(); }

private:
    std::vector<ShownText> pending_;
    std::function<void(const std::vector<ShownText>&)> shown_;
    QTimer frame_;
};

}  // namespace carovana
