// SPDX-License-Identifier: GPL-3.0-or-later
// carovana as started from a shell with little or no environment: --version, and no display.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_folder.h"

namespace {

struct Outcome {
    bool ended = false;  // false: still running when the time was up, then stopped
    int status = -1;     // the exit status, or -1 when it did not exit normally
    std::string out;
    std::string err;
};

// Runs the program with exactly the given environment (PATH added), its output in files, for at
// most `allowed`; stdoutPath other than "" sends standard output there instead.
Outcome Start(const std::vector<std::string>& args, std::vector<std::string> environment,
              std::chrono::milliseconds allowed, const std::string& stdoutPath = "") {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "carovana-app-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    const fs::path folder = pattern;
    const std::string outFile = stdoutPath.empty() ? (folder / "out").string() : stdoutPath;
    const std::string errFile = (folder / "err").string();

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

    std::vector<std::string> argStorage{CAROVANA_PATH};
    argStorage.insert(argStorage.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& s : argStorage) argv.push_back(s.data());
    argv.push_back(nullptr);
    const char* path = std::getenv("PATH");
    environment.push_back(std::string("PATH=") + (path ? path : "/usr/bin:/bin"));
    std::vector<char*> envp;
    for (auto& s : environment) envp.push_back(s.data());
    envp.push_back(nullptr);

    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, CAROVANA_PATH, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        fs::remove_all(folder);
        throw std::runtime_error("cannot start " CAROVANA_PATH);
    }
    Outcome outcome;
    int wstatus = 0;
    const auto deadline = std::chrono::steady_clock::now() + allowed;
    outcome.ended = true;
    for (pid_t reaped = 0; (reaped = waitpid(pid, &wstatus, WNOHANG)) != pid;) {
        if (reaped < 0 && errno != EINTR) throw std::runtime_error("cannot wait for " CAROVANA_PATH);
        if (std::chrono::steady_clock::now() >= deadline) {
            outcome.ended = false;
            kill(pid, SIGKILL);
            waitpid(pid, &wstatus, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (outcome.ended && WIFEXITED(wstatus)) outcome.status = WEXITSTATUS(wstatus);
    if (stdoutPath.empty()) outcome.out = carovana::testing::FileContents(outFile);
    outcome.err = carovana::testing::FileContents(errFile);
    fs::remove_all(folder);
    return outcome;
}

constexpr std::chrono::seconds kEnoughToEnd{10};

TEST(CarovanaProgram, WithoutADisplayItSaysSoInOneLineAndExitsWithStatusOne) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::string> environment;
        std::vector<std::string> says;
    } cases[] = {
        {"an empty environment", {}, {}, {"DISPLAY is not set", "xvfb-run"}},
        {"xcb asked for", {}, {"QT_QPA_PLATFORM=xcb"}, {"DISPLAY is not set", "xvfb-run"}},
        {"xcb asked for on the command line", {"-platform", "xcb"}, {}, {"DISPLAY is not set"}},
        // Xvfb -displayfd picks the lowest free numbers, so this one has no server.
        {"a display with no server", {}, {"DISPLAY=:6123"}, {"':6123'"}},
        {"wayland asked for", {}, {"QT_QPA_PLATFORM=wayland"}, {"WAYLAND_DISPLAY is not set"}},
        {"a display name with escapes", {}, {"DISPLAY=:1\x1b[2J"}, {"':1\\x1b[2J'"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome r = Start(c.args, c.environment, kEnoughToEnd);
        ASSERT_TRUE(r.ended) << "still running after " << kEnoughToEnd.count() << " s; it said: " << r.err;
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(r.out, "");
        ASSERT_FALSE(r.err.empty());
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
        EXPECT_EQ(r.err.rfind("carovana: no display found", 0), 0u) << r.err;
        for (const auto& part : c.says) EXPECT_NE(r.err.find(part), std::string::npos) << r.err;
        for (std::size_t k = 0; k + 1 < r.err.size(); ++k) {
            EXPECT_GE(static_cast<unsigned char>(r.err[k]), 0x20) << r.err;
        }
        EXPECT_EQ(r.err.find("reinstalling"), std::string::npos) << r.err;
    }
}

TEST(CarovanaProgram, PlatformsThatNeedNoDisplayStillOpenTheWindow) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::string> environment;
    } cases[] = {
        {"offscreen", {}, {"QT_QPA_PLATFORM=offscreen"}},
        {"offscreen on the command line", {"-platform", "offscreen"}, {}},
        {"the command line over the variable", {"-platform", "offscreen"}, {"QT_QPA_PLATFORM=xcb"}},
        {"offscreen after xcb", {}, {"QT_QPA_PLATFORM=xcb;offscreen"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A refusal comes within milliseconds; a program still in its event loop after a second
        // has opened its window.
        const Outcome r = Start(c.args, c.environment, std::chrono::milliseconds(1500));
        EXPECT_FALSE(r.ended) << "ended with status " << r.status << ": " << r.err;
        EXPECT_EQ(r.err.find("no display found"), std::string::npos) << r.err;
    }
}

TEST(CarovanaProgram, VersionNeedsNoDisplay) {
    // The expected text is the project() line's version and the licence, handed to this test by CMake.
    const std::string expected = std::string("carovana ") + CAROVANA_PROJECT_VERSION + "\n" + CAROVANA_LICENSE_LINE + "\n";
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--version"}, {"-platform", "xcb", "--version"}, {"--version", "--bogus"}}) {
        SCOPED_TRACE(args.front());
        const Outcome r = Start(args, {}, kEnoughToEnd);
        ASSERT_TRUE(r.ended);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, expected);
        EXPECT_EQ(r.err, "");
    }
}

TEST(CarovanaProgram, AVersionThatCannotBeWrittenFailsWithStatusOne) {
    const Outcome r = Start({"--version"}, {}, kEnoughToEnd, "/dev/full");
    ASSERT_TRUE(r.ended);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "carovana: cannot write to standard output\n");
}

}  // namespace
