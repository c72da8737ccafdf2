// SPDX-License-Identifier: GPL-3.0-or-later
// DiagramWindow: the second window, "Carovana - Diagramma spazio-tempo", a view of the trip's
// controller: the plan after "Convalida", the innermost run's lines growing over it, under the
// time axis a cursor and two buttons to move through the latest trip, and "Salva..." to write
// the picture.
#pragma once

#include <functional>
#include <string>

#include <QElapsedTimer>
#include <QWidget>

#include "diagram/space_time_diagram.h"
#include "simulation/run_listener.h"
#include "window/command_buttons.h"
#include "window/diagram/time_cursor.h"
#include "window/trip/phase.h"
#include "window/trip/shown_moment.h"

class QLabel;
class QMessageBox;
class QPushButton;

namespace carovana {

class CommandKeys;
class DiagramView;
class TripController;

// The diagram window's controls, as its layout made them.
struct DiagramControls {
    DiagramView* view = nullptr;
    QPushButton* Salva = nullptr;
    TimeCursor* Cursore = nullptr;
    QPushButton* EventoPrecedente = nullptr;
    QPushButton* EventoSuccessivo = nullptr;
    // While the trip can be moved, the moment shown and the events there; empty otherwise.
    QLabel* MomentoMostrato = nullptr;
};

class DiagramWindow : public QWidget, private RunListener {
    Q_OBJECT

public:
    // The cursor's positions from the start of the trip to the furthest moment it may reach.
    static constexpr int kCursorSteps = 1000;

    // Made at any moment of a trip, the window shows what it would show had it been there from
    // the start: the plan validated, the run so far from the controller's log, and, where a move
    // has shown a moment of the trip (tripMoved), the trip whole.
    DiagramWindow(TripController& trip, bool tripMoved, QWidget* parent = nullptr);

    // Opens the window, or raises it when it is open already. The first time it is sized and
    // placed to lie whole inside the screen's available area.
    void present();

    // "Salva...": asks for a file, then writes the picture through the one writer.
    void clickSalva();
    // Where "Salva..." asks for its file; a file dialog unless a test injects an answer ("" = cancel).
    void useFileChooser(std::function<std::string()> choose) { chooseFile_ = std::move(choose); }

    // Says what the keys of this window's commands do (the moves, and closing it) and binds in it
    // those and the program's keys for every window.
    void bindKeys(CommandKeys& keys);

    const DiagramControls& controls() const { return c_; }
    // The case and its plan as drawn; the run over it is the view's, read from the controller.
    const DiagramScene& scene() const { return scene_; }
    // The notice of a failed save; null until one has failed.
    QMessageBox* saveFailureNotice() const { return failure_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The run, as the controller lets the views hear it: a run's start begins its lines afresh;
    // each pass asks for them to be drawn again, as far as the controller's moment has got.
    void runStarted(const WorkingState& work) override;
    void passEnded(double hours) override;

    // What the controller's signals have said before the window was made, as they would have left it.
    void takeUpTheTrip(bool tripMoved);
    // What the controller's signals say, shown.
    void showPlan();
    void clear();
    // A move's moment; then, as for any change of the moves, the moment and its moves.
    void showMoment(const ShownMoment& moment);
    void showMoves(const ShownMoment& moment);

    void layOutMoves();
    void slideTo(int position);
    // The cursor's handle is centred under 0 at its left end and under the span's end at its
    // right: the moment reached where the trip can be moved, the whole axis otherwise.
    void alignCursor();
    void alignCursor(const ShownMoment& moment);
    void showCursor(const ShownMoment& moment);
    // What the cursor stands for now: the moment shown, or the run's time it follows.
    TimeCursor::Reading cursorReading() const;
    // While a run plays, the cursor stands under its elapsed time, along the whole axis.
    void followRun();
    // The plot's text for a screen reader: the case, the figures and the events at the cursor.
    void describe();
    void describe(const ShownMoment& moment);
    void placeOnScreen();
    void repaintSoon();
    void frameShown();
    std::string askForFile();
    void tellFailure(const QString& path, const QString& reason);

    TripController& trip_;
    DiagramScene scene_;
    DiagramControls c_;
    CommandButtons commands_{};
    QWidget* cursorStrip_ = nullptr;
    // The run's time the handle was last put under while it follows a run: the run goes on
    // between two frames, the handle stays where the last one drew it.
    TimeCursor::Reading followed_;
    // The hand holds the cursor where it put it: a move it makes leaves the handle there.
    bool held_ = false;
    bool placed_ = false;
    QMessageBox* failure_ = nullptr;
    // A run's many passes share one repaint, at most one per display refresh, and fewer when a
    // paint takes long: the run may spend about a twentieth of its time on the diagram, no more.
    bool repaintDue_ = false;     // the run has moved on since its lines were last drawn
    QElapsedTimer sinceRepaint_;
    qint64 spacedMs_ = -1;  // the wait set for the next repaint; -1: none set
    std::function<std::string()> chooseFile_;
};

}  // namespace carovana
