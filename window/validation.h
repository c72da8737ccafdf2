// Validation: the Click of ManValida ("Convalida"), which turns the chosen speeds into the next run's input.
#pragma once

#include <functional>

namespace carovana {

class Carovana;
class RandomSource;
struct RunState;
class Track;

class Validation {
public:
    Validation(Carovana& window, RunState& state, Track& track, RandomSource& random);

    void clickManValida();
    // The numbers in [0, 1) the random mode draws; the window's generator unless a test injects one.
    void useRandom(std::function<double()> next) { nextRandom_ = std::move(next); }

private:
    void takeFixedSpeed();
    void drawRandomSpeeds();
    void takeManualSpeeds();
    void colourRows();

    Carovana& window_;
    RunState& state_;
    Track& track_;
    std::function<double()> nextRandom_;
};

}  // namespace carovana
