// SpeedDefinition: the handlers that set up the number of participants, the path and the speeds.
#pragma once

namespace carovana {

class Carovana;
struct RunState;
class Track;

class SpeedDefinition {
public:
    // Binds the Change and Click handlers to the controls of Frame1 and Frame2.
    SpeedDefinition(Carovana& window, RunState& state, Track& track);

    void clickVelType(int k);
    void changeSetWalker();
    void clickManOnOff();
    void changePathLen();
    void changeSetFix();
    void changeSetRandom();
    void changeSetManual(int i);

private:
    void applyModeSettings(int k);
    void paintStartMarkersWhite();

    Carovana& window_;
    RunState& state_;
    Track& track_;
};

}  // namespace carovana
