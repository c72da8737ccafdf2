// SPDX-License-Identifier: GPL-3.0-or-later
// Carovana: the program's main window and the composition of its views. It owns the trip's
// controller, lays out the main window's controls, makes the keys and the screen reader's support,
// and the other windows when they are first asked for, each a view of the controller, and wires
// them to it.
#pragma once

#include <memory>

#include <QWidget>

#include "window/main/main_controls.h"
#include "window/main/main_layout.h"
#include "window/trip/trip_controller.h"

namespace carovana {

class DestroyedWindows;
class Announcements;
class CommandKeys;
class DiagramWindow;
class ExperimentsWindow;
class GuideWindow;
class MainKeyboard;
class MainView;

class Carovana : public QWidget {
    Q_OBJECT

public:
    static constexpr int kClientWidth = kMainClientWidth;
    static constexpr int kClientHeight = kMainClientHeight;

    // Lays out the controls as designed, then runs the Load step; the caller shows the window.
    explicit Carovana(QWidget* parent = nullptr);
    ~Carovana() override;

    // The main window's controls, as the layout made them.
    const MainControls& controls() const { return c_; }
    // The trip's controller, which every window of the program shows.
    TripController& trip() { return trip_; }
    const TripController& trip() const { return trip_; }
    // The windows opened on request, each made at its first use, so that the start waits for none.
    // The space-time diagram's window, shown by "Diagramma"; made at any moment of a trip, it
    // shows what it would show had it been there from the start.
    DiagramWindow* diagram();
    // The experiments' window, shown by "Esperimenti".
    ExperimentsWindow* experiments();
    // The guide, opened by "?" and F1.
    GuideWindow* guide();
    // What a screen reader is told of the run.
    const Announcements* announcements() const { return announcements_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    // The icon, set after the first paint.
    void setIcon();

    TripController trip_;
    MainControls c_;
    MainView* main_ = nullptr;
    DiagramWindow* diagram_ = nullptr;
    // A window of its own, not a child: its controls are no part of the main window's.
    std::unique_ptr<ExperimentsWindow> experiments_;
    GuideWindow* guide_ = nullptr;
    Announcements* announcements_ = nullptr;
    MainKeyboard* keyboard_ = nullptr;
    CommandKeys* commandKeys_ = nullptr;
    // A move has shown a moment of the trip since the last validation or clear: a diagram made
    // after it draws that trip whole, as one there at the move does.
    bool tripMoved_ = false;
    bool iconAsked_ = false;  // the first paint has asked for the icon
    bool iconSet_ = false;
    // Another X client may destroy any of the program's windows: the main one ends the program.
    std::unique_ptr<DestroyedWindows> destroyed_;
};

}  // namespace carovana
