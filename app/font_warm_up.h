// SPDX-License-Identifier: GPL-3.0-or-later
// FontWarmUp: reads the system's font configuration and caches on a thread of its own while the
// toolkit connects to the display. The window's first text asks for them, and reading them is
// about a tenth of the start-up, which the connection's round trips leave the processor free for.
#pragma once

#include <thread>

namespace carovana::app {

class FontWarmUp {
public:
    FontWarmUp();
    // Waits for the reading to end: the toolkit's own font database must find it done.
    ~FontWarmUp() { finish(); }
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

    void finish();

private:
    std::thread thread_;
};

}  // namespace carovana::app
