#include "window/window_display.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScrollBar>

#include "simulation/leg_text.h"
#include "window/animation.h"
#include "window/carovana.h"
#include "window/label_text.h"
#include "window/run_stack.h"

namespace carovana {

namespace {

// The legs are written with the user's decimal separator; one outside ASCII falls back to a point.
char LocaleDecimalSeparator() {
    const QString point = QLocale::system().decimalPoint();
    if (point.size() == 1 && point.at(0).unicode() < 0x80) return point.at(0).toLatin1();
    return '.';
}

}  // namespace

WindowDisplay::WindowDisplay(Carovana& window, Animation& animation, RunStack& runs)
    : window_(window), animation_(animation), runs_(runs), decimalSeparator_(LocaleDecimalSeparator()),
      texts_() {}

int WindowDisplay::pathLength() const { return window_.PathLen()->value(); }

void WindowDisplay::showPredicted(std::string_view text) { texts_.show(window_.Tempo(1), text); }

void WindowDisplay::showElapsed(std::string_view text) { texts_.show(window_.Tempo(0), text); }

void WindowDisplay::showArrivals(std::string_view text) { texts_.show(window_.Giunti(), text); }

void WindowDisplay::showImpiegato(int i, std::string_view text) { texts_.show(window_.Impiegato(i), text); }

void WindowDisplay::showLegs(int i, double d0, double d1, double d2) {
    texts_.show(window_.d0(i), LegText(d0, decimalSeparator_));
    texts_.show(window_.d1(i), LegText(d1, decimalSeparator_));
    texts_.show(window_.d2(i), LegText(d2, decimalSeparator_));
}

void WindowDisplay::showLegCaptions(int i, std::string_view text) {
    for (QLabel* leg : {window_.d0(i), window_.d1(i), window_.d2(i)}) texts_.show(leg, text);
}

void WindowDisplay::setRowTextColour(int i, Colour c) {
    for (QWidget* label : {static_cast<QWidget*>(window_.Impiegato(i)), static_cast<QWidget*>(window_.VelLabel(i)),
                           static_cast<QWidget*>(window_.d0(i)), static_cast<QWidget*>(window_.d1(i)),
                           static_cast<QWidget*>(window_.d2(i))}) {
        SetTextColour(label, c);
    }
}

void WindowDisplay::pumpEvents(PumpPoint) { QCoreApplication::processEvents(); }

// A suspended run shows its last pass in full before it blocks until the next event.
void WindowDisplay::waitForEvents() {
    texts_.flush();
    // The run waiting here may be the innermost one now, but not once a nested run has started.
    const int run = runs_.innermost();
    // By place, not by pointer: a run nested in this wait grows the stack under it.
    if (RunStack::Run* waiting = runs_.at(run)) waiting->waiting = true;
    if (suspendedWait_) suspendedWait_();
    const double from = animation_.now();
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (RunStack::Run* waiting = runs_.at(run)) waiting->waiting = false;
    animation_.leaveOut(run, from);
}

void WindowDisplay::passEnded(double elapsedHours, double predictedHours) {
    animation_.passEnded(elapsedHours, predictedHours);
}

void WindowDisplay::flushTexts() { texts_.flush(); }

}  // namespace carovana
