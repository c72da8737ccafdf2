// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/command_buttons.h"

#include <QWidget>

#include "window/trip/trip_controller.h"

namespace carovana {

// Uses each index both as array slot and as the Command asked of trip.can, so slots follow the
// enum's values; null slots are skipped.
void EnableCommands(const CommandButtons& buttons, const TripController& trip) {
    for (int k = 0; k < kCommandCount; ++k) {
        if (QWidget* control = buttons[static_cast<std::size_t>(k)]) control->setEnabled(trip.can(static_cast<Command>(k)));
    }
}

}  // namespace carovana
