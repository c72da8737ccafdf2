// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the window can have a display, decided before the toolkit starts: without one Qt
// aborts with a message about reinstalling, which sends the user the wrong way.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace carovana::app {

// What a platform plugin draws on: a display server it must reach, or nothing of the kind
// (offscreen, vnc, linuxfb, ...), which is left to the toolkit.
enum class Server { None, X11, Wayland };

Server ServerOf(const std::string& platform);

// The platforms Qt will try, in its order, as the command line and QT_QPA_PLATFORM ask.
struct PlatformRequest {
    std::vector<std::string> platforms;  // plugin names in lower case, without their ":arguments"
    bool byDefault = false;              // nothing asked: Qt takes X11 or Wayland as the session has
    std::optional<std::string> xDisplay;  // "-display NAME", which the X11 plugin prefers to DISPLAY
};

// args are the arguments after the program name; qpaPlatform is QT_QPA_PLATFORM (null if unset).
PlatformRequest ReadPlatformRequest(const std::vector<std::string>& args, const char* qpaPlatform);

// The variables and servers the platforms would reach; the real one probes, tests give their own.
struct DisplayEnvironment {
    std::optional<std::string> display;         // DISPLAY
    std::optional<std::string> waylandDisplay;  // WAYLAND_DISPLAY
    std::function<bool(const std::string& name)> xServerAnswers;
    std::function<bool()> waylandAnswers;  // at WAYLAND_DISPLAY, or wayland-0 when it is unset
};

// The process's own; a connection its probe opened stays open until the environment is dropped,
// which is to be after the toolkit has connected.
DisplayEnvironment ThisEnvironment();

// The one line (without the program's name or a newline) that says no display was found and how
// to get one, or nothing when the program may go on.
std::optional<std::string> NoDisplayLine(const PlatformRequest& request, const DisplayEnvironment& environment);

}  // namespace carovana::app
