// SPDX-License-Identifier: GPL-3.0-or-later
// The time a test case may take, as ctest allows it, for the waits that must end before ctest does.
#pragma once

#include <chrono>
#include <cstdlib>

namespace carovana::testing {

// The time a test may take, as ctest allows it (CAROVANA_TEST_TIMEOUT, in seconds), less a margin
// for the test to say what it was waiting for before ctest ends it; byHand when run by hand.
inline std::chrono::seconds TestDeadline(std::chrono::seconds byHand) {
    const char* told = std::getenv("CAROVANA_TEST_TIMEOUT");
    const long seconds = told != nullptr ? std::strtol(told, nullptr, 10) : 0;
    if (seconds <= 0) return byHand;
    return std::chrono::seconds(seconds > 10 ? seconds - 5 : seconds);
}

}  // namespace carovana::testing
