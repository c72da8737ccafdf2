// SPDX-License-Identifier: GPL-3.0-or-later
// Accessibility: what a screen reader hears of the main window. Every control has an Italian
// name, and a description where its caption does not say what it is; the row labels and the
// track are read as text (window/readable_text.h). The commands' names come from their list.
#pragma once

namespace carovana {

struct MainControls;
class TripController;

// Names and describes the controls of a laid-out window; ManOnOff's description follows the
// editing that trip says is on or off.
void NameControls(const MainControls& controls, const TripController& trip);

}  // namespace carovana
