// SPDX-License-Identifier: GPL-3.0-or-later
// Which native events tell the window that the X server has destroyed it.
#include <gtest/gtest.h>

#include <cstdint>

#include <xcb/xproto.h>

#include "window/window_destroyed.h"

namespace carovana {
namespace {

constexpr WId kOurs = 0x400006;
constexpr WId kOther = 0x600002;

TEST(WindowDestroyed, OnlyTheServersDestroyNotifyOfThisWindowCounts) {
    const struct {
        const char* what;
        const char* eventType;
        std::uint8_t responseType;
        xcb_window_t event, window;  // whom the notice is for, and which window went
        WId ours;
        bool destroyed;
    } cases[] = {
        {"this window destroyed", "xcb_generic_event_t", XCB_DESTROY_NOTIFY, kOurs, kOurs, kOurs, true},
        {"another window destroyed", "xcb_generic_event_t", XCB_DESTROY_NOTIFY, kOther, kOther, kOurs, false},
        {"a child of this window destroyed", "xcb_generic_event_t", XCB_DESTROY_NOTIFY, kOurs, kOther, kOurs, false},
        {"sent by a client", "xcb_generic_event_t", XCB_DESTROY_NOTIFY | 0x80, kOurs, kOurs, kOurs, false},
        {"only unmapped", "xcb_generic_event_t", XCB_UNMAP_NOTIFY, kOurs, kOurs, kOurs, false},
        {"another platform's event", "windows_generic_MSG", XCB_DESTROY_NOTIFY, kOurs, kOurs, kOurs, false},
        {"no window yet", "xcb_generic_event_t", XCB_DESTROY_NOTIFY, 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        // DestroyNotify and UnmapNotify have the same first fields: event, then window.
        xcb_destroy_notify_event_t notice{};
        notice.response_type = c.responseType;
        notice.event = c.event;
        notice.window = c.window;
        EXPECT_EQ(IsWindowDestroyed(c.eventType, &notice, c.ours), c.destroyed) << c.what;
    }
    EXPECT_FALSE(IsWindowDestroyed("xcb_generic_event_t", nullptr, kOurs)) << "no event";
}

}  // namespace
}  // namespace carovana
