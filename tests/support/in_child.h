// SPDX-License-Identifier: GPL-3.0-or-later
// InChild: runs a piece of the test in a forked child, so that a limit set there, an abort or a
// hang stays there: the test sees how the child ended, or that it did not end in time.
#pragma once

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

namespace carovana::testing {

// Shadow memory needs terabytes of address space, so a sanitized program cannot live under an
// address-space limit at all; tests that set one skip in such a build.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitizerBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
constexpr bool kSanitizerBuild = true;
#else
constexpr bool kSanitizerBuild = false;
#endif
#else
constexpr bool kSanitizerBuild = false;
#endif

struct ChildEnd {
    bool hung = false;  // still running when the time allowed was over; then killed
    int status = -1;    // the exit status, or -1
    int signal = 0;     // the signal that ended it, or 0
    std::string what() const {
        if (hung) return "hung";
        if (signal != 0) return "killed by signal " + std::to_string(signal);
        return "exit status " + std::to_string(status);
    }
};

// Forks; the child runs body and exits with what it returns, or with 125 when body throws (never
// going back to the test's own code). Call it with no other thread running.
inline ChildEnd InChild(const std::function<int()>& body, std::chrono::milliseconds allowed) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        int code = 125;
        try {
            code = body();
        } catch (...) {
        }
        _exit(code);
    }
    ChildEnd end;
    if (pid < 0) return end;
    const auto deadline = std::chrono::steady_clock::now() + allowed;
    int wstatus = 0;
    for (pid_t reaped = 0; (reaped = waitpid(pid, &wstatus, WNOHANG)) != pid;) {
        if (reaped < 0 && errno != EINTR) return end;
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            end.hung = true;
            return end;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (WIFEXITED(wstatus)) end.status = WEXITSTATUS(wstatus);
    if (WIFSIGNALED(wstatus)) end.signal = WTERMSIG(wstatus);
    return end;
}

// The address space the process maps now, in bytes.
inline long long MappedBytes() {
    long long pages = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%lld", &pages) != 1) pages = 0;
        std::fclose(statm);
    }
    return pages * sysconf(_SC_PAGESIZE);
}

// Lets the process map no more than margin bytes beyond what it maps now.
inline bool LimitAddressSpace(long long margin) {
    const rlimit limit{static_cast<rlim_t>(MappedBytes() + margin), static_cast<rlim_t>(MappedBytes() + margin)};
    return setrlimit(RLIMIT_AS, &limit) == 0;
}

}  // namespace carovana::testing
