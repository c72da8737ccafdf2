// RunControl: the commands of Frame3 — Via starts a run, Ferma suspends and resumes it,
// Ripristina clears the display, Fine ends the program.
#pragma once

namespace carovana {

class Carovana;

class RunControl {
public:
    explicit RunControl(Carovana& window);

    void clickVia();
    void clickFerma();
    void clickRipristina();
    void clickFine();

    // A request from the window manager to close: taken as Esci where Esci can be used,
    // refused otherwise (while a run is in progress only Esci may end the program).
    bool acceptClose();

    // Runs in progress, counting those that wait under a nested one.
    int runsInProgress() const { return runs_; }

private:
    void clearRow(int i);

    Carovana& w_;
    int runs_ = 0;
    bool ending_ = false;  // Esci was pressed: the close requests that ending sends are granted
};

}  // namespace carovana
