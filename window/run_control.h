// RunControl: the commands of Frame3 — Via starts a run, Ferma suspends and resumes it,
// Ripristina clears the display, Fine ends the program.
#pragma once

#include <cstdint>

#include "window/run_stack.h"

class QMessageBox;

namespace carovana {

class Animation;
class Carovana;
class RunListeners;
class Track;
class WindowDisplay;
struct RunState;

class RunControl {
public:
    // Nobody suspends and clears a hundred runs on purpose: past that, Via says why it starts
    // nothing. Any stack limit from 2.1 MB up allows this many; with the usual 8 MB, a hundred
    // levels take the stack to 0.8 MB (1.1 MB under AddressSanitizer), where about 1,100 of them
    // would overflow it.
    static constexpr int kMaxRuns = 100;
    // A run started under a suspended and cleared one runs inside that run's event pump, so each
    // level stays on the main thread's stack: 7.1 KB measured with clicks from an X server in the
    // release build, 8.7 KB under AddressSanitizer, 9.1 KB at most with clicks from a test. Each
    // level is allowed 16 KB.
    static constexpr std::uint64_t kStackPerRun = 16 * 1024;
    // Start-up, painting and fonts take the stack to 236 KB with no run nested, in both builds;
    // twice that is kept free of nesting.
    static constexpr std::uint64_t kStackReserve = 512 * 1024;

    // The most runs in progress at once with a main-thread stack limit of stackLimit bytes
    // (0: no limit); at least the one run that nests nothing.
    static int MaxRunsFor(std::uint64_t stackLimit);

    RunControl(Carovana& window, RunState& state, Track& track, WindowDisplay& display, RunStack& runs,
               Animation& animation, const RunListeners& listeners);

    void clickVia();
    void clickFerma();
    void clickRipristina();
    void clickFine();
    // Another X client has destroyed the window: nothing is left to show or to click, so the
    // program ends as Esci ends it, also where Esci cannot be used (during a run, while editing).
    void windowDestroyed();

    // A request from the window manager to close: taken as Esci where Esci can be used,
    // refused otherwise (while a run is in progress only Esci may end the program).
    bool acceptClose();

    // Runs in progress, counting those that wait under a nested one.
    int runsInProgress() const { return runs_.depth(); }
    // The bound on runsInProgress(), for the stack limit the program was started with.
    int maxRuns() const { return maxRuns_; }

    // The notice a Via refused for too many waiting runs shows; null until the first refusal.
    QMessageBox* tooManyRunsNotice() const { return tooManyRuns_; }

private:
    void refuseVia();
    void clearRow(int i);

    Carovana& window_;
    RunState& state_;
    Track& track_;
    WindowDisplay& display_;
    RunStack& runs_;
    Animation& animation_;
    const RunListeners& listeners_;
    int maxRuns_;
    bool ending_ = false;  // Esci was pressed: the close requests that ending sends are granted
    QMessageBox* tooManyRuns_ = nullptr;
};

}  // namespace carovana
