// SPDX-License-Identifier: GPL-3.0-or-later
// carovana as started from a shell with little or no environment: --version, no display, and the
// window it opens where there is one.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "support/run_process.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_deadline.h"

namespace {

using carovana::testing::EnvSetting;
using carovana::testing::Inherit;
using carovana::testing::Process;
using carovana::testing::ProcessResult;
using carovana::testing::RunProcess;
using carovana::testing::Stdout;

// The program with exactly the given environment (PATH added).
Process Start(const std::vector<std::string>& args, const std::vector<EnvSetting>& environment,
              Stdout out = Stdout::Collected) {
    return Process(CAROVANA_PATH, args, out, environment, Inherit::PathOnly);
}

// The program run to its end, or nothing when it is still running after `allowed` (then killed).
std::optional<ProcessResult> RunToEnd(const std::vector<std::string>& args, const std::vector<EnvSetting>& environment,
                                 std::chrono::milliseconds allowed, Stdout out = Stdout::Collected) {
    Process program = Start(args, environment, out);
    return program.waitFor(allowed);
}

using Clock = std::chrono::steady_clock;

// When a case's waits must end: before ctest's own timeout for the case, so that the case can say
// what it was waiting for.
Clock::time_point Deadline() { return Clock::now() + carovana::testing::TestDeadline(std::chrono::seconds(60)); }

// Polls until `seen` holds or the deadline passes; the program still running all along.
bool AwaitWhileRunning(Process& program, Clock::time_point deadline, const std::function<bool()>& seen) {
    while (Clock::now() < deadline) {
        if (seen()) return true;
        if (program.waitFor(std::chrono::milliseconds(20))) return false;
    }
    return false;
}

constexpr std::chrono::seconds kEnoughToEnd{10};

TEST(CarovanaProgram, WithoutADisplayItSaysSoInOneLineAndExitsWithStatusOne) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::vector<EnvSetting> environment;
        std::vector<std::string> says;
    } cases[] = {
        {"an empty environment", {}, {}, {"DISPLAY is not set", "xvfb-run"}},
        {"xcb asked for", {}, {{"QT_QPA_PLATFORM", "xcb"}}, {"DISPLAY is not set", "xvfb-run"}},
        {"xcb asked for on the command line", {"-platform", "xcb"}, {}, {"DISPLAY is not set"}},
        // Xvfb -displayfd picks the lowest free numbers, so this one has no server.
        {"a display with no server", {}, {{"DISPLAY", ":6123"}}, {"':6123'"}},
        {"wayland asked for", {}, {{"QT_QPA_PLATFORM", "wayland"}}, {"WAYLAND_DISPLAY is not set"}},
        {"a display name with escapes", {}, {{"DISPLAY", ":1\x1b[2J"}}, {"':1\\x1b[2J'"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto ended = RunToEnd(c.args, c.environment, kEnoughToEnd);
        ASSERT_TRUE(ended) << "still running after " << kEnoughToEnd.count() << " s";
        const ProcessResult& r = *ended;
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

// Under this logging rule the toolkit tells each widget it paints onto a window it shows: the
// trace of an offscreen window that a test outside can see.
const EnvSetting kShownWindowsSaySo{"QT_LOGGING_RULES", "qt.widgets.painting=true"};
// The main window (its object name) painted as the root of its window.
bool MainWindowPainted(const std::string& err) {
    for (std::size_t at = err.find("name=\"Carovana\")"); at != std::string::npos;
         at = err.find("name=\"Carovana\")", at + 1)) {
        const std::size_t end = err.find('\n', at);
        if (err.substr(at, end - at).find("DrawAsRoot") != std::string::npos) return true;
    }
    return false;
}

TEST(CarovanaProgram, PlatformsThatNeedNoDisplayStillOpenTheWindow) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::vector<EnvSetting> environment;
    } cases[] = {
        {"offscreen", {}, {{"QT_QPA_PLATFORM", "offscreen"}}},
        {"offscreen on the command line", {"-platform", "offscreen"}, {}},
        {"the command line over the variable", {"-platform", "offscreen"}, {{"QT_QPA_PLATFORM", "xcb"}}},
        {"offscreen after xcb", {}, {{"QT_QPA_PLATFORM", "xcb;offscreen"}}},
    };
    const auto deadline = Deadline();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<EnvSetting> environment = c.environment;
        environment.push_back(kShownWindowsSaySo);
        Process program = Start(c.args, environment);
        EXPECT_TRUE(AwaitWhileRunning(program, deadline, [&] {
            return MainWindowPainted(program.errSoFar());
        })) << "no window shown; it said: " << program.errSoFar().substr(0, 2000);
        EXPECT_EQ(program.errSoFar().find("no display found"), std::string::npos) << program.errSoFar();
    }
}

// An X server of the test's own, for the cases that look at the window.
class CarovanaOnAnXServer : public ::testing::Test {
protected:
    void SetUp() override {
        if (RunProcess("/bin/sh", {"-c", "test -x /usr/bin/Xvfb && test -x /usr/bin/xwininfo"}).status != 0) {
            GTEST_SKIP() << "Xvfb and xwininfo are needed (scripts/setup.sh installs them)";
        }
        // Xvfb picks a free display and names it on its standard output. It must not reset when its
        // last client leaves: a program started during the reset finds no server.
        server_ = std::make_unique<Process>(
            "/usr/bin/Xvfb",
            std::vector<std::string>{"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"});
        ASSERT_TRUE(AwaitWhileRunning(*server_, deadline_, [&] { return server_->outSoFar().find('\n') != std::string::npos; }))
            << "no X server: " << server_->errSoFar();
        display_ = ":" + server_->outSoFar().substr(0, server_->outSoFar().find('\n'));
    }

    // Whether a window called caption appears on the server while program runs, by the deadline.
    bool windowAppears(Process& program, const std::string& caption) {
        return AwaitWhileRunning(program, deadline_, [&] {
            return RunProcess("/usr/bin/xwininfo", {"-display", display_, "-name", caption}).status == 0;
        });
    }

    const Clock::time_point deadline_ = Deadline();
    std::unique_ptr<Process> server_;
    std::string display_;
};

// On an X server of the test's own, the main window appears there under its caption.
TEST_F(CarovanaOnAnXServer, TheWindowAppearsWithItsCaption) {
    const struct {
        const char* name;
        std::vector<EnvSetting> environment;
    } cases[] = {
        {"the toolkit's default", {}},
        {"xcb asked for", {{"QT_QPA_PLATFORM", "xcb"}}},
        {"xcb before offscreen", {{"QT_QPA_PLATFORM", "xcb;offscreen"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<EnvSetting> environment = c.environment;
        environment.push_back({"DISPLAY", display_});
        Process program = Start({}, environment);
        EXPECT_TRUE(windowAppears(program, "Carovana - Almanacco"))
            << "no window named \"Carovana - Almanacco\" on " << display_ << "; it said: " << program.errSoFar();
    }
}

// A --lang the program does not speak is one line and status 2, before any display is looked for.
TEST(CarovanaProgram, ABadLanguageIsOneLineAndStatusTwo) {
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--lang", "xx"}, "carovana: --lang 'xx' is not a language of carovana: it or en\n"},
        {{"--lang=EN"}, "carovana: --lang 'EN' is not a language of carovana: it or en\n"},
        {{"--lang="}, "carovana: --lang '' is not a language of carovana: it or en\n"},
        {{"--lang", "en", "--lang", "fr"}, "carovana: --lang 'fr' is not a language of carovana: it or en\n"},
        {{"--lang"}, "carovana: --lang needs a value: it or en\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.back());
        const auto ended = RunToEnd(c.args, {}, kEnoughToEnd);
        ASSERT_TRUE(ended);
        EXPECT_EQ(ended->status, 2);
        EXPECT_EQ(ended->out, "");
        EXPECT_EQ(ended->err, c.says);
    }
}

// The window's language is the one asked for, and Italian otherwise: an English system does not
// switch it. Told by the main window's caption on an X server of the test's own.
TEST_F(CarovanaOnAnXServer, TheWindowIsItalianUnlessEnglishIsAskedFor) {
    // Settings of their own, empty: no language was chosen in the guide.
    const carovana::testing::TempDir settings;
    const std::string folder = settings.path().string();
    const struct {
        const char* name;
        std::vector<std::string> args;
        const char* locale;
        const char* caption;
    } cases[] = {
        {"an Italian system", {}, "it_IT.UTF-8", "Carovana - Almanacco"},
        {"an English system", {}, "en_US.UTF-8", "Carovana - Almanacco"},
        {"English asked for", {"--lang", "en"}, "it_IT.UTF-8", "Carovana - Almanac"},
        {"Italian asked for on an English system", {"--lang=it"}, "en_US.UTF-8", "Carovana - Almanacco"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Process program = Start(c.args, {{"DISPLAY", display_}, {"LANG", c.locale}, {"LC_ALL", c.locale},
                                         {"XDG_CONFIG_HOME", folder}, {"HOME", folder}});
        EXPECT_TRUE(windowAppears(program, c.caption))
            << "no window named \"" << c.caption << "\" on " << display_ << "; it said: " << program.errSoFar();
    }
}

TEST(CarovanaProgram, VersionNeedsNoDisplay) {
    // The expected text is the project() line's version and the licence, handed to this test by CMake.
    const std::string expected = std::string("carovana ") + CAROVANA_PROJECT_VERSION + "\n" + CAROVANA_LICENSE_LINE + "\n";
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--version"}, {"-platform", "xcb", "--version"}, {"--version", "--bogus"}}) {
        SCOPED_TRACE(args.front());
        const auto ended = RunToEnd(args, {}, kEnoughToEnd);
        ASSERT_TRUE(ended);
        const ProcessResult& r = *ended;
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, expected);
        EXPECT_EQ(r.err, "");
    }
}

TEST(CarovanaProgram, AVersionThatCannotBeWrittenFailsWithStatusOne) {
    const auto r = RunToEnd({"--version"}, {}, kEnoughToEnd, Stdout::Full);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 1);
    EXPECT_EQ(r->err, "carovana: cannot write to standard output\n");
}

}  // namespace
