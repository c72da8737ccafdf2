// SPDX-License-Identifier: GPL-3.0-or-later
// ClearedTexts: what the cleared display shows where no run has written, in the window and the runner.
#pragma once

namespace carovana {

constexpr const char* kClearedTime = "0h00m00s";         // Impiegato(i), Tempo(0), Tempo(1)
constexpr const char* kClearedLeg = "0,000";             // d0(i), d1(i), d2(i)
constexpr const char* kClearedArrivals = "0/0 + 0/0 = 0/0";  // Giunti

}  // namespace carovana
