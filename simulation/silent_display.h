// SPDX-License-Identifier: GPL-3.0-or-later
// SilentDisplay: a front end that shows nothing, for a plan or a run whose figures alone count;
// a front end that keeps some texts overrides just those.
#pragma once

#include "simulation/run_display.h"

namespace carovana {

class SilentDisplay : public RunDisplay {
public:
    explicit SilentDisplay(int pathLength) : pathLength_(pathLength) {}
    int pathLength() const override { return pathLength_; }
    void showPredicted(std::string_view) override {}
    void showElapsed(std::string_view) override {}
    void showArrivals(std::string_view) override {}
    void showImpiegato(int, std::string_view) override {}
    void showElapsedHours(double) override {}
    void showImpiegatoHours(int, double) override {}
    void showLegs(int, double, double, double) override {}
    void setRowTextColour(int, Colour) override {}
    void pumpEvents(PumpPoint) override {}
    void waitForEvents() override {}

private:
    int pathLength_;
};

}  // namespace carovana
