// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/progress_bar.h"

#include <cstdlib>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace carovana::cli {

namespace {

using Seconds = std::chrono::duration<double>;

// Before this, the rate is too young to promise anything; after it, the bar is redrawn at most
// ten times a second.
constexpr Seconds kFirstLook{0.25};
constexpr Seconds kRedraw{0.1};
constexpr Seconds kWorthABar{1.0};
constexpr int kWidth = 30;

// For tests only: CAROVANA_TEST_BAR_AFTER_MS sets both the first look and the time a sweep must
// look like taking to earn a bar, so that a test shows the bar with a small sweep on any build.
std::optional<Seconds> TestThreshold() {
    const char* text = std::getenv("CAROVANA_TEST_BAR_AFTER_MS");
    if (text == nullptr || *text == '\0') return std::nullopt;
    char* end = nullptr;
    const long ms = std::strtol(text, &end, 10);
    if (*end != '\0' || ms < 0) return std::nullopt;
    return Seconds(static_cast<double>(ms) / 1000);
}

std::string Duration(double seconds) {
    const auto whole = static_cast<long long>(seconds + 0.5);
    char text[32];
    if (whole >= 3600) {
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
    } else {
        std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
    }
    return text;
}

// One terminal under two descriptors, whatever names they were opened by.
bool SameTerminal(int a, int b) {
    struct stat first {};
    struct stat second {};
    if (fstat(a, &first) != 0 || fstat(b, &second) != 0) return false;
    return S_ISCHR(first.st_mode) && S_ISCHR(second.st_mode) && first.st_rdev == second.st_rdev;
}

}  // namespace

bool BarCannotMix(int barFd, int tableFd) {
    if (isatty(barFd) != 1) return false;
    return tableFd < 0 || isatty(tableFd) != 1 || !SameTerminal(barFd, tableFd);
}

ProgressBar::ProgressBar(std::uint64_t total, bool onTerminal, std::FILE* out)
    : total_(total), onTerminal_(onTerminal), out_(out), start_(Clock::now()) {
    const std::optional<Seconds> threshold = TestThreshold();
    firstLook_ = threshold.value_or(kFirstLook).count();
    worthABar_ = threshold.value_or(kWorthABar).count();
}

std::string ProgressBar::Line(std::uint64_t done, std::uint64_t total, Clock::duration elapsed) {
    const double fraction = total == 0 ? 1.0 : static_cast<double>(done) / static_cast<double>(total);
    const int filled = static_cast<int>(fraction * kWidth);
    std::string line = "[" + std::string(static_cast<std::size_t>(filled), '#') +
                       std::string(static_cast<std::size_t>(kWidth - filled), '.') + "] ";
    line += std::to_string(done) + "/" + std::to_string(total) + " cases";
    if (done > 0) {
        const double left = Seconds(elapsed).count() * static_cast<double>(total - done) / static_cast<double>(done);
        line += ", " + Duration(left) + " left";
    }
    return line;
}

void ProgressBar::advance(std::uint64_t done) {
    if (!onTerminal_ || done == 0 || done >= total_) return;
    const auto now = Clock::now();
    const Seconds elapsed = now - start_;
    if (elapsed.count() < firstLook_) return;
    if (!shown_) {
        const double expected = elapsed.count() * static_cast<double>(total_) / static_cast<double>(done);
        if (expected <= worthABar_) return;
        shown_ = true;
    } else if (now - drawn_ < kRedraw) {
        return;
    }
    drawn_ = now;
    std::fprintf(out_, "\r%s\033[K", Line(done, total_, now - start_).c_str());
    std::fflush(out_);
}

void ProgressBar::finish() {
    if (!shown_) return;
    shown_ = false;
    std::fputs("\r\033[K", out_);
    std::fflush(out_);
}

}  // namespace carovana::cli
