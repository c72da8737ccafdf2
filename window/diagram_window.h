// DiagramWindow: the second window, "Carovana - Diagramma spazio-tempo": the plan after
// "Convalida", the innermost run's lines growing over it, under the time axis a cursor and two
// buttons to move through the trip, and "Salva..." to write the picture.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QImage>
#include <QTimer>
#include <QWidget>

#include "diagram/space_time_diagram.h"
#include "simulation/run_listener.h"

class QLabel;
class QMessageBox;
class QMouseEvent;
class QPushButton;
class QSlider;

namespace carovana {

// Draws the scene at whatever size and pixel ratio it is given.
class DiagramView : public QWidget {
public:
    explicit DiagramView(const DiagramScene& scene, QWidget* parent = nullptr);

    // The ground (axes, plan, caption) has changed and must be drawn again.
    void groundChanged() { ground_ = QImage(); }
    // The whole trip is known (events, to its end at endHours): its lines are drawn once and cut
    // at the cursor for every moment moved to; forgotten when another trip begins.
    void keepWholeTrip(const std::vector<RunEvent>& events, double endHours);
    void forgetWholeTrip();
    // How long the last paint took, in seconds.
    double lastPaintSeconds() const { return lastPaint_; }
    // Told the time under the pointer while the left button is held over the plot: the cursor
    // dragged along the time axis. The plot's time at x, from 0 on its left edge.
    void onTimePicked(std::function<void(double)> picked) { picked_ = std::move(picked); }
    double hoursAt(double x) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    const DiagramScene& scene_;
    // The ground as last drawn, at the size, pixel ratio and time span it was drawn for: the
    // dashed plan is slow to stroke and does not change while a run goes on.
    QImage ground_;
    double groundHours_ = 0;
    bool groundWithRun_ = false;
    // The whole trip's lines over a transparent background, at the ground's size and time span.
    std::vector<RunEvent> wholeEvents_;
    double wholeHours_ = 0;
    bool whole_ = false;
    QImage lines_;
    double linesHours_ = 0;
    double lastPaint_ = 0;
    std::function<void(double)> picked_;
};

class DiagramWindow : public QWidget, public RunListener {
    Q_OBJECT

public:
    // The cursor's positions from the start of the trip to the furthest moment it may reach.
    static constexpr int kCursorSteps = 1000;

    explicit DiagramWindow(QWidget* parent = nullptr);

    // Opens the window, or raises it when it is open already.
    void present();

    // After "Convalida": the plan of the next run, dashed, and nothing of a run.
    void showPlan(const RunState& validated, int pathLength);
    // "Ripristina": the empty axes.
    void clear();

    // RunListener: a run's first event starts its lines afresh; its passes move the cursor.
    void eventHappened(const RunEvent& event) override;
    void passEnded(double hours) override;

    // A moment of the run moved to: its lines from those of its events up to hours, its cursor
    // there; events are the whole trip's, which ends at endHours.
    void showMoment(const std::vector<RunEvent>& events, double hours, double endHours);
    // The stretch of the time axis the cursor moves along: from 0 to hours (0: the whole axis).
    void setCursorSpan(double hours);

    // "Salva...": asks for a file, then writes the picture through the one writer.
    void clickSalva();
    // Where "Salva..." asks for its file; a file dialog unless a test injects an answer ("" = cancel).
    void useFileChooser(std::function<std::string()> choose) { chooseFile_ = std::move(choose); }

    const DiagramScene& scene() const { return scene_; }
    DiagramView* view() const { return view_; }
    QPushButton* Salva() const { return salva_; }
    QSlider* Cursore() const { return cursor_; }
    QPushButton* EventoPrecedente() const { return previous_; }
    QPushButton* EventoSuccessivo() const { return next_; }
    // The elapsed time of the moment shown while the trip can be moved, empty otherwise.
    QLabel* MomentoMostrato() const { return momentShown_; }
    // The notice of a failed save; null until one has failed.
    QMessageBox* saveFailureNotice() const { return failure_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layOutMoves();
    // The cursor's handle is centred under 0 at its left end and under the span's end at its right.
    void alignCursor();
    void repaintSoon();
    std::string askForFile();
    void tellFailure(const QString& path, const QString& reason);

    DiagramScene scene_;
    DiagramView* view_ = nullptr;
    QPushButton* salva_ = nullptr;
    QWidget* cursorStrip_ = nullptr;
    QSlider* cursor_ = nullptr;
    QPushButton* previous_ = nullptr;
    QPushButton* next_ = nullptr;
    QLabel* momentShown_ = nullptr;
    double cursorSpan_ = 0;
    QMessageBox* failure_ = nullptr;
    // A run's many passes share one repaint, at most one per display refresh, and fewer when a
    // paint takes long: the run may spend about a twentieth of its time on the diagram, no more.
    QTimer frame_;
    std::function<std::string()> chooseFile_;
};

}  // namespace carovana
