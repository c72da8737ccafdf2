// Accessibility: what a screen reader hears of the main window. Every control has an Italian
// name, and a description where its caption does not say what it is; the row labels and the
// track are read through interfaces of their own, which give their live text.
#pragma once

#include <QString>

namespace carovana {

struct MainControls;

// Makes the row labels and the track view readable; once per process, before their interfaces
// are first asked for (the toolkit keeps an interface once made).
void InstallAccessibleInterfaces();

// Names and describes the controls of a laid-out window.
void NameControls(const MainControls& controls);

// ManOnOff's description, which follows its caption: what the next click does.
QString ManualEditDescription(bool editing);

}  // namespace carovana
