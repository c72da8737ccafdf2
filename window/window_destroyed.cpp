// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/window_destroyed.h"

#include <cstdint>

#include <xcb/xproto.h>

namespace carovana {

namespace {
// The top bit of the response type marks an event that a client sent with SendEvent.
constexpr std::uint8_t kSentByAClient = 0x80;
}  // namespace

std::optional<WId> DestroyedWindow(const QByteArray& eventType, const void* message) {
    if (eventType != "xcb_generic_event_t" || message == nullptr) return std::nullopt;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & kSentByAClient) != 0) return std::nullopt;
    if (event->response_type != XCB_DESTROY_NOTIFY) return std::nullopt;
    return static_cast<WId>(static_cast<const xcb_destroy_notify_event_t*>(message)->window);
}

bool IsWindowDestroyed(const QByteArray& eventType, const void* message, WId window) {
    const std::optional<WId> destroyed = DestroyedWindow(eventType, message);
    return window != 0 && destroyed && *destroyed == window;
}

}  // namespace carovana
