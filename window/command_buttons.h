// SPDX-License-Identifier: GPL-3.0-or-later
// CommandButtons: a window's controls for the trip's commands, by command, usable exactly where
// the trip's controller allows the command.
#pragma once

#include <array>

#include "window/trip/phase.h"

class QWidget;

namespace carovana {

class TripController;

// Null where the window has no control for the command.
using CommandButtons = std::array<QWidget*, kCommandCount>;

constexpr int IndexOf(Command c) { return static_cast<int>(c); }

// The one place a command's control is enabled or disabled.
void EnableCommands(const CommandButtons& buttons, const TripController& trip);

}  // namespace carovana
