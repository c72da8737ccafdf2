#include "window/main/window_destroyed.h"

#include <cstdint>

#include <xcb/xproto.h>

namespace carovana {

namespace {
// The top bit of the response type marks an event that a client sent with SendEvent.
constexpr std::uint8_t kSentByAClient = 0x80;
}  // namespace

bool IsWindowDestroyed(const QByteArray& eventType, const void* message, WId window) {
    if (eventType != "xcb_generic_event_t" || message == nullptr || window == 0) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & kSentByAClient) != 0) return false;
    if (event->response_type != XCB_DESTROY_NOTIFY) return false;
    const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
    return destroyed->window == window;
}

}  // namespace carovana
