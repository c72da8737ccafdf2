// Validation: the Click of ManValida ("Convalida"), which turns the chosen speeds into the next run's input.
#pragma once

#include <functional>

namespace carovana {

class Carovana;

class Validation {
public:
    explicit Validation(Carovana& window);

    void clickManValida();
    // The numbers in [0, 1) the random mode draws; the window's generator unless a test injects one.
    void useRandom(std::function<double()> next) { nextRandom_ = std::move(next); }

private:
    void takeFixedSpeed();
    void drawRandomSpeeds();
    void takeManualSpeeds();
    void colourRows();

    Carovana& w_;
    std::function<double()> nextRandom_;
};

}  // namespace carovana
