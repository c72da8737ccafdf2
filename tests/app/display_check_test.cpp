// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/display_check.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace carovana::app {
namespace {

// Checks the three steps that decide whether a start on some platform can go on.
// ReadPlatformRequest turns the arguments and the platform variable into an ordered list of
// platforms, ServerOf tells which display server a platform needs, and NoDisplayLine weighs a
// request against an environment, giving nothing or one line of refusal. The first two are tested
// alone; the last test feeds the result of ReadPlatformRequest into NoDisplayLine, so a change in
// parsing can show up there too. FakeEnvironment stands in for the servers, so the outcome does
// not depend on the machine's own display.
TEST(ReadPlatformRequest, TakesTheArgumentOverTheVariableAndQtsDefaultOtherwise) {
    const struct {
        std::vector<std::string> args;
        // Null means the variable is unset. An empty value, or ";" which holds only empty entries,
        // must give the same default list.
        const char* variable;
        std::vector<std::string> platforms;
        // True only where neither the arguments nor the variable name a platform; a lone -platform
        // without a value falls back to the variable, so it stays false there.
        bool byDefault;
        std::optional<std::string> xDisplay;
    } cases[] = {
        {{}, nullptr, {"xcb", "wayland"}, true, std::nullopt},
        {{}, "", {"xcb", "wayland"}, true, std::nullopt},
        {{}, ";", {"xcb", "wayland"}, true, std::nullopt},
        {{}, "offscreen", {"offscreen"}, false, std::nullopt},
        {{}, "XCB", {"xcb"}, false, std::nullopt},
        {{}, "xcb:dpi=96", {"xcb"}, false, std::nullopt},
        {{}, "wayland;xcb", {"wayland", "xcb"}, false, std::nullopt},
        {{}, "vnc:size=800x600;;offscreen", {"vnc", "offscreen"}, false, std::nullopt},
        {{"-platform", "offscreen"}, "xcb", {"offscreen"}, false, std::nullopt},
        {{"--platform", "minimal"}, nullptr, {"minimal"}, false, std::nullopt},
        {{"-platform", "xcb", "-platform", "vnc"}, nullptr, {"vnc"}, false, std::nullopt},
        {{"-platform"}, "offscreen", {"offscreen"}, false, std::nullopt},  // no value: Qt ignores it
        {{"-display", ":3"}, nullptr, {"xcb", "wayland"}, true, ":3"},
        {{"--display", ":4", "-platform", "xcb"}, nullptr, {"xcb"}, false, ":4"},
        {{"---platform", "offscreen", "-Platform", "vnc", "platform", "minimal"}, nullptr, {"xcb", "wayland"}, true,
         std::nullopt},
    };
    for (const auto& c : cases) {
        std::string line;
        // The brackets show where each argument begins and ends, so an empty one or one with a
        // space is still visible in a failure.
        for (const auto& a : c.args) line += " [" + a + "]";
        // The null check comes first because appending a null pointer to a std::string is
        // undefined behaviour.
        SCOPED_TRACE("args:" + line + " QT_QPA_PLATFORM=" + (c.variable ? c.variable : "(unset)"));
        const PlatformRequest request = ReadPlatformRequest(c.args, c.variable);
        EXPECT_EQ(request.platforms, c.platforms);
        EXPECT_EQ(request.byDefault, c.byDefault);
        EXPECT_EQ(request.xDisplay, c.xDisplay);
    }
}

TEST(ServerOf, NamesTheServersThatNeedADisplay) {
    const struct {
        const char* platform;
        // The table holds near misses on purpose: "wayland-egl" counts as Wayland, but "xcbx" must
        // not count as X11, so a plain prefix test for xcb would fail.
        Server server;
    } cases[] = {{"xcb", Server::X11},          {"wayland", Server::Wayland}, {"wayland-egl", Server::Wayland},
                 {"offscreen", Server::None},   {"minimal", Server::None},    {"vnc", Server::None},
                 {"eglfs", Server::None},       {"linuxfb", Server::None},    {"xcbx", Server::None}};
    for (const auto& c : cases) EXPECT_EQ(ServerOf(c.platform), c.server) << c.platform;
}

// An environment with the given variables, in which only the named X server and, if told, the
// Wayland socket answer; it records which X displays were asked.
struct FakeEnvironment {
    // Unset and empty are kept apart here, though NoDisplayLine must say "DISPLAY is not set" for
    // both.
    std::optional<std::string> display = std::nullopt;
    std::optional<std::string> waylandDisplay = std::nullopt;
    std::string answeringX = "";  // "" for none
    bool waylandAnswers = false;
    std::vector<std::string> asked = {};

    // The callbacks hold a pointer to this object, so it must stay alive and in place for as long
    // as the returned environment is used.
    DisplayEnvironment Make() {
        return DisplayEnvironment{display, waylandDisplay,
                                  [this](const std::string& name) {
                                      asked.push_back(name);
                                      // Without the emptiness test, asking for an empty name would
                                      // match the "" that stands for no server and report an
                                      // answer.
                                      return !answeringX.empty() && name == answeringX;
                                  },
                                  [this] { return waylandAnswers; }};
    }
};

TEST(NoDisplayLine, LetsTheProgramOnOnlyWhereAPlatformCanDraw) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        const char* variable;
        // Filled by position: {":9", std::nullopt, ":0"} is DISPLAY ":9" while only ":0" answers.
        // Reordering the fields of FakeEnvironment would change what these rows mean.
        FakeEnvironment environment;
        bool refused;
        std::vector<std::string> says;  // what the line must hold when refused
    } cases[] = {
        {"nothing set", {}, nullptr, {}, true, {"DISPLAY is not set", "WAYLAND_DISPLAY is not set", "xvfb-run"}},
        {"an empty DISPLAY", {}, nullptr, {"", std::nullopt}, true, {"DISPLAY is not set"}},
        {"an X server answers", {}, nullptr, {":0", std::nullopt, ":0"}, false, {}},
        {"a dead X server", {}, nullptr, {":9", std::nullopt, ":0"}, true, {"no X server answers at DISPLAY ':9'"}},
        {"a Wayland session", {}, nullptr, {std::nullopt, "wayland-1", "", true}, false, {}},
        {"wayland-0 with WAYLAND_DISPLAY unset", {}, nullptr, {std::nullopt, std::nullopt, "", true}, false, {}},
        {"xcb asked, only Wayland there", {}, "xcb", {std::nullopt, "wayland-1", "", true}, true,
         {"DISPLAY is not set", "set DISPLAY"}},
        {"wayland asked, only X there", {}, "wayland", {":0", std::nullopt, ":0"}, true,
         {"WAYLAND_DISPLAY is not set", "Wayland session"}},
        {"a dead compositor", {}, "wayland", {std::nullopt, "wayland-5"}, true,
         {"no Wayland compositor answers at WAYLAND_DISPLAY 'wayland-5'"}},
        {"offscreen", {}, "offscreen", {}, false, {}},
        {"offscreen as the fallback", {}, "xcb;offscreen", {}, false, {}},
        {"vnc", {}, "vnc", {}, false, {}},
        {"the argument over the variable", {"-platform", "offscreen"}, "xcb", {}, false, {}},
        {"the argument asks for xcb", {"-platform", "xcb"}, "offscreen", {}, true, {"DISPLAY is not set"}},
        {"-display over DISPLAY", {"-display", ":0"}, "xcb", {":9", std::nullopt, ":0"}, false, {}},
        {"a dead -display", {"-display", ":7"}, "xcb", {":0", std::nullopt, ":0"}, true,
         {"no X server answers at -display ':7'"}},
        {"an escape in DISPLAY", {}, "xcb", {"\x1b[2J:0\n"}, true, {"'\\x1b[2J:0\\n'"}},
        {"a long DISPLAY", {}, "xcb", {std::string(500, '9')}, true, {"'" + std::string(60, '9') + "...'"}},
    };
    // Taken by copy, since Make and the recording of asked names need an object that is not const.
    for (auto c : cases) {
        SCOPED_TRACE(c.name);
        const auto line = NoDisplayLine(ReadPlatformRequest(c.args, c.variable), c.environment.Make());
        // The presence check is fatal because a mismatch makes the text checks below pointless;
        // value_or prints the unexpected line if there is one.
        ASSERT_EQ(line.has_value(), c.refused) << line.value_or("");
        if (!line) continue;
        EXPECT_EQ(line->rfind("no display found (", 0), 0u) << *line;
        for (const auto& part : c.says) EXPECT_NE(line->find(part), std::string::npos) << *line;
        // One line with nothing a terminal would act on.
        for (const char ch : *line) EXPECT_GE(static_cast<unsigned char>(ch), 0x20) << *line;
        // The row with 500 characters in DISPLAY puts this bound to the test: its name must be cut
        // to 60 characters and three dots.
        EXPECT_LT(line->size(), 300u);
        // An X server is asked only when there is a name to ask, and once.
        EXPECT_LE(c.environment.asked.size(), 1u);
        for (const auto& name : c.environment.asked) EXPECT_FALSE(name.empty());
    }
}

}  // namespace
}  // namespace carovana::app
