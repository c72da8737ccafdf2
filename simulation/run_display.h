// SPDX-License-Identifier: GPL-3.0-or-later
// RunDisplay: everything a run needs from its front end (window, headless runner, tests).
#pragma once

#include <string_view>

#include "simulation/tempo_str.h"
#include "track/colour.h"

namespace carovana {

// The moments at which a run lets pending user events in.
enum class PumpPoint {
    AfterTrial,  // after every trial of a step, failed or not
    EndOfPass,   // once at the end of every pass
};

class RunDisplay {
public:
    virtual ~RunDisplay() = default;

    // The path length in km chosen in the window when the run starts (1..50).
    virtual int pathLength() const = 0;

    virtual void showPredicted(std::string_view text) = 0;          // Tempo(1)
    virtual void showElapsed(std::string_view text) = 0;            // Tempo(0)
    virtual void showArrivals(std::string_view text) = 0;           // Giunti
    virtual void showImpiegato(int i, std::string_view text) = 0;  // Impiegato(i)
    // A time of h hours for Tempo(0) or Impiegato(i). A front end that shows it less often than a
    // run writes it keeps the value and writes it out when it shows it; by default it is written now.
    virtual void showElapsedHours(double h) { showElapsed(TempoStr(h)); }
    virtual void showImpiegatoHours(int i, double h) { showImpiegato(i, TempoStr(h)); }
    // The three legs of participant i in km, as the captions of d0(i), d1(i), d2(i) show them.
    virtual void showLegs(int i, double d0, double d1, double d2) = 0;
    // Text colour of Impiegato(i), VelLabel(i), d0(i), d1(i) and d2(i).
    virtual void setRowTextColour(int i, Colour c) = 0;

    // Runs every pending user-event handler to completion, then returns.
    virtual void pumpEvents(PumpPoint point) = 0;
    // Called again and again while the run is suspended: blocks until at least one event has
    // arrived and run, so that a suspended run keeps no processor core busy.
    virtual void waitForEvents() = 0;

    // Each pass, once its texts are written and before the run looks at the pause flag: a front
    // end that paces the trip may wait here (letting events run) until the pass is due.
    virtual void passEnded(double /*elapsedHours*/, double /*predictedHours*/) {}
};

}  // namespace carovana
