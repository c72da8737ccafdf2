// SPDX-License-Identifier: GPL-3.0-or-later
// MainView: the main window as a view of the trip's controller: its controls wired to the
// commands and the settings' handlers, and what the controller says shown on them.
#pragma once

#include <memory>
#include <vector>

#include <QObject>

#include "window/command_buttons.h"
#include "window/main/main_controls.h"
#include "window/trip/trip_controller.h"

class QMessageBox;
class QWidget;

namespace carovana {

class SpeedDefinition;
class Validation;

class MainView : public QObject {
public:
    MainView(QWidget& window, const MainControls& controls, TripController& trip);
    ~MainView() override;

    // The main window's controls for the trip's commands, by command.
    const CommandButtons& commands() const { return commands_; }

private:
    void showPhase();
    void showTexts(const std::vector<ShownText>& texts);
    void showRowColour(int i, Colour c);
    void refuseStart(int maxRuns);

    QWidget& window_;
    const MainControls& c_;
    TripController& trip_;
    CommandButtons commands_{};
    std::unique_ptr<SpeedDefinition> speedDefinition_;
    std::unique_ptr<Validation> validation_;
    QMessageBox* tooManyRuns_ = nullptr;
};

}  // namespace carovana
