// SPDX-License-Identifier: GPL-3.0-or-later
// SpeedDefinition: the handlers that set up the number of participants, the path and the speeds.
#pragma once

namespace carovana {

struct MainControls;
struct RunState;
class TripController;

// VelFix, SetFix, VelRandom and SetRandom show the stored VelFissa and random maximum.
void ShowStoredFixedAndRandom(const MainControls& c, const RunState& state);

class SpeedDefinition {
public:
    // Binds the Change and Click handlers to the controls of Frame1 and Frame2.
    SpeedDefinition(const MainControls& controls, TripController& trip);

    void clickVelType(int k);
    void changeSetWalker();
    void clickManOnOff();
    void changePathLen();
    void changeSetFix();
    void changeSetRandom();
    void changeSetManual(int i);

private:
    void applyModeSettings(int k);

    const MainControls& c_;
    TripController& trip_;
};

}  // namespace carovana
