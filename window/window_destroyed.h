// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a native event is the X server's notice that a window no longer exists.
#pragma once

#include <optional>

#include <QByteArray>
#include <QtGui/qwindowdefs.h>

namespace carovana {

// True for the DestroyNotify of window among the events of the xcb platform, as a widget's
// nativeEvent receives them ("xcb_generic_event_t"). The toolkit turns that notice into nothing
// else: no close event, no hidden or destroyed QWindow. Events another client sends are not
// the server's word and do not count.
bool IsWindowDestroyed(const QByteArray& eventType, const void* message, WId window);

// The window a DestroyNotify of the X server names, as above; nothing for any other event.
std::optional<WId> DestroyedWindow(const QByteArray& eventType, const void* message);

}  // namespace carovana
