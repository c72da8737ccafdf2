// WindowDisplay: what a run writes into the main window and how it lets the user in there: texts
// in batches, row colours, the event pump, the wait while suspended and the pace.
#pragma once

#include <functional>
#include <string_view>

#include "simulation/run_display.h"
#include "window/text_batch.h"

class QWidget;

namespace carovana {

class Animation;
class Carovana;
class RunStack;

class WindowDisplay : public RunDisplay {
public:
    WindowDisplay(Carovana& window, Animation& animation, RunStack& runs);

    int pathLength() const override;
    void showPredicted(std::string_view text) override;
    void showElapsed(std::string_view text) override;
    void showArrivals(std::string_view text) override;
    void showImpiegato(int i, std::string_view text) override;
    void showLegs(int i, double d0, double d1, double d2) override;
    void setRowTextColour(int i, Colour c) override;
    void pumpEvents(PumpPoint point) override;
    void waitForEvents() override;
    void passEnded(double elapsedHours, double predictedHours) override;

    // The captions of d0(i), d1(i) and d2(i) at once, as the cleared display writes them.
    void showLegCaptions(int i, std::string_view text);
    // Texts reach their controls once per display refresh; this hands them over now (at the end
    // of a handler, and before the run blocks in a pause), so that what a handler wrote is shown.
    void flushTexts();
    // Told each time a suspended run is about to wait for the user, its pass complete.
    void onSuspendedWait(std::function<void()> hook) { suspendedWait_ = std::move(hook); }

private:
    Carovana& window_;
    Animation& animation_;
    RunStack& runs_;
    char decimalSeparator_;
    TextBatch texts_;
    std::function<void()> suspendedWait_;
};

}  // namespace carovana
