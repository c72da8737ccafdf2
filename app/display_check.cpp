// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/display_check.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include <xcb/xcb.h>

#include "text/quoted.h"

namespace carovana::app {

namespace {

// Finds out, before the toolkit starts, whether a requested platform plugin has a display server
// to reach. ReadPlatformRequest turns the arguments and the variable's text into an ordered list
// of plugin names, ThisEnvironment packs the variables with two probes, and NoDisplayLine walks
// the list, calling a probe only when it comes to a platform that needs it. The first platform
// that answers, or that needs no server, ends the walk with no line; otherwise the reasons
// gathered on the way become the message.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c); });
    return out;
}

// Qt reads "-name" and "--name" alike.
bool IsOption(std::string_view arg, std::string_view name) {
    // Drops one dash at most, so "--platform" is compared as "-platform", while "---platform"
    // keeps two and fails the length test.
    if (arg.starts_with("--")) arg.remove_prefix(1);
    return arg.size() == name.size() + 1 && arg[0] == '-' && arg.substr(1) == name;
}

// "wayland;xcb:dpi=96" names wayland, then xcb; the arguments after ':' are the plugin's.
std::vector<std::string> PlatformList(std::string_view text) {
    std::vector<std::string> names;
    while (!text.empty()) {
        const auto semicolon = text.find(';');
        const auto item = text.substr(0, semicolon);
        const auto name = item.substr(0, item.find(':'));
        // Empty names are skipped: ";xcb" gives only xcb, and ";" gives an empty list, which
        // ReadPlatformRequest takes as nothing asked.
        if (!name.empty()) names.push_back(Lower(name));
        if (semicolon == std::string_view::npos) break;
        text.remove_prefix(semicolon + 1);
    }
    return names;
}

std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

// The connection that answered stays open as long as the environment does: an X server that
// resets when its last client leaves (Xvfb as xvfb-run starts it) would refuse the toolkit's own
// connection while it resets.
class XProbe {
public:
    XProbe() = default;
    XProbe(const XProbe&) = delete;
    XProbe& operator=(const XProbe&) = delete;
    ~XProbe() { Close(); }

    bool Answers(const std::string& name) {
        Close();
        connection_ = xcb_connect(name.c_str(), nullptr);
        // xcb_connect hands back an object even when it fails, so the error has to be asked for; a
        // failed object is still kept for Close to release.
        return connection_ != nullptr && xcb_connection_has_error(connection_) == 0;
    }

private:
    void Close() {
        if (connection_ != nullptr) xcb_disconnect(connection_);
        connection_ = nullptr;
    }

    xcb_connection_t* connection_ = nullptr;
};

// The socket the Wayland client library would open: WAYLAND_DISPLAY (wayland-0 when unset) in
// XDG_RUNTIME_DIR, or WAYLAND_DISPLAY itself when it is an absolute path.
bool WaylandAnswers() {
    const std::string name = Variable("WAYLAND_DISPLAY").value_or("wayland-0");
    std::string path;
    if (name.starts_with('/')) {
        path = name;
    } else {
        const auto runtime = Variable("XDG_RUNTIME_DIR");
        if (!runtime || runtime->empty()) return false;
        path = *runtime + "/" + name;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path must leave room for a closing zero, which the zeroed address already holds; a
    // longer one would overrun sun_path in the copy below.
    if (path.empty() || path.size() >= sizeof(address.sun_path)) return false;
    std::memcpy(address.sun_path, path.data(), path.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // Only the connection is tried, with no Wayland message sent: a socket file whose compositor
    // has gone refuses it.
    const bool answers = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    close(fd);
    return answers;
}

}  // namespace

Server ServerOf(const std::string& platform) {
    if (platform == "xcb") return Server::X11;
    // The prefix takes in variants such as "wayland-egl". Both tests expect lower case, as
    // PlatformList leaves the names.
    if (platform.starts_with("wayland")) return Server::Wayland;
    return Server::None;
}

PlatformRequest ReadPlatformRequest(const std::vector<std::string>& args, const char* qpaPlatform) {
    PlatformRequest request;
    std::optional<std::string> fromArgs;
    // The last of each wins, as in the toolkit.
    for (std::size_t k = 0; k + 1 < args.size(); ++k) {
        if (IsOption(args[k], "platform")) {
            // The value is consumed whatever it looks like, so in "-display -platform xcb" the
            // display is named "-platform". An option that comes last has no value and is ignored.
            fromArgs = args[++k];
        } else if (IsOption(args[k], "display")) {
            request.xDisplay = args[++k];
        }
    }
    if (fromArgs) {
        request.platforms = PlatformList(*fromArgs);
    } else if (qpaPlatform != nullptr) {
        request.platforms = PlatformList(qpaPlatform);
    }
    if (request.platforms.empty()) {
        request.platforms = {"xcb", "wayland"};
        request.byDefault = true;
    }
    return request;
}

DisplayEnvironment ThisEnvironment() {
    // std::function needs a callable that can be copied and XProbe cannot be, so copies of the
    // environment share one probe, whose connection closes with the last of them.
    auto probe = std::make_shared<XProbe>();
    return DisplayEnvironment{Variable("DISPLAY"), Variable("WAYLAND_DISPLAY"),
                              [probe](const std::string& name) { return probe->Answers(name); }, WaylandAnswers};
}

std::optional<std::string> NoDisplayLine(const PlatformRequest& request, const DisplayEnvironment& environment) {
    bool triedX = false;
    bool triedWayland = false;
    std::vector<std::string> reasons;
    for (const auto& platform : request.platforms) {
        switch (ServerOf(platform)) {
            case Server::None:
                // Draws without a display server, or has needs of its own: the toolkit's to judge.
                return std::nullopt;
            case Server::X11: {
                // A platform listed twice is probed once and gives one reason; the flag also
                // chooses the advice at the end.
                if (triedX) break;
                triedX = true;
                // A "-display" hides DISPLAY altogether, even when its value is empty.
                const std::optional<std::string>& name = request.xDisplay ? request.xDisplay : environment.display;
                const char* source = request.xDisplay ? "-display" : "DISPLAY";
                if (!name || name->empty()) {
                    reasons.push_back(std::string(source) + " is not set");
                } else if (environment.xServerAnswers(*name)) {
                    return std::nullopt;
                } else {
                    reasons.push_back("no X server answers at " + std::string(source) + " " + Quoted(*name));
                }
                break;
            }
            case Server::Wayland: {
                if (triedWayland) break;
                triedWayland = true;
                // Asked before the variable is looked at, since wayland-0 may answer while
                // WAYLAND_DISPLAY is unset.
                if (environment.waylandAnswers()) return std::nullopt;
                if (!environment.waylandDisplay || environment.waylandDisplay->empty()) {
                    reasons.push_back("WAYLAND_DISPLAY is not set");
                } else {
                    reasons.push_back("no Wayland compositor answers at WAYLAND_DISPLAY " +
                                      Quoted(*environment.waylandDisplay));
                }
                break;
            }
        }
    }
    std::string line = "no display found (";
    // With neither variable set and nothing answering, the default request gives "no display found
    // (DISPLAY is not set, WAYLAND_DISPLAY is not set): ".
    for (std::size_t k = 0; k < reasons.size(); ++k) line += (k > 0 ? ", " : "") + reasons[k];
    line += "): ";
    if (triedX) {
        line += "run it in a desktop session, set DISPLAY to a running X server, or start it with xvfb-run carovana";
    } else {
        line += "run it in a Wayland session, or set WAYLAND_DISPLAY to a running compositor";
    }
    return line;
}

}  // namespace carovana::app
