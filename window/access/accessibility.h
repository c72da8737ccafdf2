// SPDX-License-Identifier: GPL-3.0-or-later
// Accessibility: what a screen reader hears of the main window. Every control has an Italian
// name, and a description where its caption does not say what it is; the row labels and the
// track are read through interfaces of their own, which give their live text.
#pragma once

#include <QString>

class QLabel;

namespace carovana {

struct MainControls;
class TripController;

// Makes the row labels and the track view readable; once per process, before their interfaces
// are first asked for (the toolkit keeps an interface once made).
void InstallAccessibleInterfaces();

// Names and describes the controls of a laid-out window; ManOnOff's description follows the
// editing that trip says is on or off.
void NameControls(const MainControls& controls, const TripController& trip);

// A label that keeps its given name and is read as the text it shows.
void ReadAsText(QLabel* label);

}  // namespace carovana
