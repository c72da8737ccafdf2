// SPDX-License-Identifier: GPL-3.0-or-later
// FakeDisplay: records what a run shows and counts its pumps; a test may act at a chosen pump.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "simulation/run_display.h"
#include "simulation/run_state.h"
#include "simulation/simula.h"
#include "simulation/speed_setup.h"

namespace carovana::testing {

// Each show call overwrites the last value kept, so a test reads the final display from the public
// fields; only the pumps and waits are counted.
class FakeDisplay : public RunDisplay {
public:
    // Every row starts with a zero time, so rows the run never shows still hold a readable text.
    explicit FakeDisplay(int length) : length(length) {
        Impiegato.fill("0h00m00s");
    }

    int pathLength() const override { return length; }
    void showPredicted(std::string_view t) override { predicted = t; }
    void showElapsed(std::string_view t) override { elapsed = t; }
    void showArrivals(std::string_view t) override { arrivals = t; }
    // The text is copied into a string, so the caller's buffer need not outlive the call. The
    // index is not checked and must be below kTableSize.
    void showImpiegato(int i, std::string_view t) override { Impiegato[i] = t; }
    void showLegs(int i, double d0, double d1, double d2) override { legs[i] = {d0, d1, d2}; }
    void setRowTextColour(int i, Colour c) override { textColour[i] = c; }

    // Counts first and calls onPump last, so the callback sees this pump included. At EndOfPass
    // the pass is already closed: after an AfterTrial, one other pump and an EndOfPass,
    // pumpsPerPass gains a 3 and pumpsThisPass is 0.
    void pumpEvents(PumpPoint point) override {
        ++pumps;
        if (point == PumpPoint::AfterTrial) ++trialPumps; else ++passPumps;
        ++pumpsThisPass;
        if (point == PumpPoint::EndOfPass) {
            pumpsPerPass.push_back(pumpsThisPass);
            pumpsThisPass = 0;
        }
        if (onPump) onPump(point);
    }
    // Returns at once rather than blocking; onWait is where a test can change what the run is
    // waiting on.
    void waitForEvents() override {
        ++waits;
        if (onWait) onWait();
    }

    int length;
    std::string predicted, elapsed, arrivals;
    std::array<std::string, kTableSize> Impiegato;
    std::array<std::array<double, 3>, kTableSize> legs{};
    std::array<Colour, kTableSize> textColour{};
    long pumps = 0, trialPumps = 0, passPumps = 0, waits = 0;
    int pumpsThisPass = 0;
    std::vector<int> pumpsPerPass;
    std::function<void(PumpPoint)> onPump;
    std::function<void()> onWait;
};

// A state validated with these speeds (ascending), as the window's validation leaves it.
inline RunState ValidatedState(const std::vector<double>& speeds) {
    // Rows count from 1: {5, 20} gives NumPart 2, Vel[1] 5, Vel[2] 20 and 10 in the rest.
    // Colouring comes last, once the speeds are in place.
    RunState state;
    SetLoadDefaults(state);
    state.NumPart = static_cast<std::uint8_t>(speeds.size());
    for (int i = 1; i <= kMaxParticipants; ++i) state.Vel[i] = 10;
    for (std::size_t i = 0; i < speeds.size(); ++i) state.Vel[i + 1] = speeds[i];
    ColourRowsBySpeed(state);
    return state;
}

// Without start markers; a caller that needs them paints them on its own copy.
inline Track BuiltTrack() {
    Track track;
    track.BuildTrack();
    return track;
}

}  // namespace carovana::testing
