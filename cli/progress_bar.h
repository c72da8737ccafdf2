// SPDX-License-Identifier: GPL-3.0-or-later
// ProgressBar: one line on a terminal saying how many cases are done, of how many, and the time
// left; shown only for a sweep that looks like taking over a second, and never off a terminal.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

namespace carovana::cli {

// Whether a bar on barFd cannot mix with the table printed on tableFd (-1: in a file): barFd is a
// terminal, and not the one the table goes to.
bool BarCannotMix(int barFd, int tableFd);

class ProgressBar {
public:
    using Clock = std::chrono::steady_clock;

    // onTerminal false: the bar draws nothing at all.
    ProgressBar(std::uint64_t total, bool onTerminal, std::FILE* out = stderr);
    ~ProgressBar() { finish(); }
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    // done cases of the total are finished.
    void advance(std::uint64_t done);
    // Takes the line away, if it was drawn, so that the terminal is as it was.
    void finish();

    // The line as drawn after elapsed, done of total; for tests.
    static std::string Line(std::uint64_t done, std::uint64_t total, Clock::duration elapsed);

private:
    std::uint64_t total_;
    bool onTerminal_;
    std::FILE* out_;
    Clock::time_point start_;
    double firstLook_;  // seconds before the rate is trusted
    double worthABar_;  // seconds a sweep must look like taking to earn a bar
    Clock::time_point drawn_{};
    bool shown_ = false;
};

}  // namespace carovana::cli
