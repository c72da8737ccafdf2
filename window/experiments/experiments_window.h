// SPDX-License-Identifier: GPL-3.0-or-later
// ExperimentsWindow: "Carovana - Esperimenti", the trip of the main window tried over a range of
// one of its settings, or over many random classes: the chart of Tp against the setting, with the
// lower bound, the slowest walker alone and the current case, and "Salva..." for its table or
// its picture. The cases are worked out off the window's thread and can be cancelled.
// An experiment is a sweep shown in this window: the word names the window, after its button,
// as "diagram" names the diagram's; the cases, their figures, their chart and the worker that
// works them out are the sweep's, the same as the runner's.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QTimer>
#include <QWidget>

#include "chart/sweep_series.h"
#include "sweep/csv_row.h"
#include "sweep/sweep_grid.h"
#include "sweep/sweep_runner.h"
#include "window/experiments/current_set_up.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QMessageBox;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace carovana {

class SweepView;
class SweepWorker;
enum class WorkEnd;

// What varies, as the entries of "Varia" list it.
enum class Varied { Count, Length, Speed, RandomRepetitions };

struct ExperimentsControls {
    QComboBox* Varia = nullptr;
    QSpinBox* Da = nullptr;
    QSpinBox* A = nullptr;
    QSpinBox* Passo = nullptr;
    QSpinBox* Ripetizioni = nullptr;
    QCheckBox* CorseComplete = nullptr;
    QPushButton* Calcola = nullptr;
    QPushButton* Annulla = nullptr;
    QPushButton* Salva = nullptr;
    QProgressBar* Avanzamento = nullptr;
    QLabel* Stato = nullptr;
    SweepView* view = nullptr;
};

class ExperimentsWindow : public QWidget {
    Q_OBJECT

public:
    // setUp gives the main window's case when "Calcola" is pressed.
    explicit ExperimentsWindow(std::function<SetUp()> setUp, QWidget* parent = nullptr);
    ~ExperimentsWindow() override;

    // Opens the window, or raises it when it is open already.
    void present();
    // The main window's case may have changed: the choices it allows follow it.
    void caseChanged() { showState(); }

    void calcola();
    void annulla();
    // "Salva...": asks for a file, then writes the table (.csv; with ";" and decimal commas when the
    // dialog's spreadsheet filter was chosen) or the chart (.svg, .png, .pdf) through the one writer.
    void clickSalva();
    // Where "Salva..." asks for its file; a file dialog, opened in the remembered folder, unless a
    // test injects an answer ("" = cancel; a table then in the plain style).
    void useFileChooser(std::function<std::string()> choose) { chooseFile_ = std::move(choose); }

    const ExperimentsControls& controls() const { return c_; }
    const SweepSeries& series() const;
    // The sweep's grid and the figures of its cases so far, in the grid's order.
    const SweepGrid& grid() const { return grid_; }
    const std::vector<CaseFigures>& figures() const { return figures_; }
    bool working() const;
    QMessageBox* saveFailureNotice() const { return failure_; }
    // The notice of a sweep the system stopped (no thread, no memory); null until one is shown.
    QMessageBox* sweepFailureNotice() const { return sweepFailure_; }
    // Where the sweep's threads come from; tests put one here that refuses some.
    void useThreadStarter(ThreadStarter starter);

signals:
    void sweepEnded(bool completed);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void layOut();
    void variedChanged();
    void showState();
    void caseDone(const CaseFigures& figures);
    void ended(WorkEnd end);
    void redraw();
    // The grid "Calcola" asks for, from the set-up and the choices; the current case's mark.
    SweepGrid gridOf(const SetUp& setUp) const;
    std::optional<ChartMark> currentMark(const SetUp& setUp) const;
    struct SaveChoice {
        std::string path;
        CsvStyle table = CsvStyle::Plain;  // of a .csv, from the dialog's filter
    };
    SaveChoice askForFile();
    void tellFailure(const QString& path, const QString& reason);
    void tellSweepFailure(const QString& reason);

    std::function<SetUp()> setUp_;
    ExperimentsControls c_;
    SweepWorker* worker_ = nullptr;
    SweepGrid grid_{TripCase{}, {}};
    std::vector<CaseFigures> figures_;
    std::string xLabel_;
    std::string caseText_;     // the caption's case and what varies, as "Calcola" found them
    std::string variesText_;
    std::optional<ChartMark> current_;
    QTimer redraw_;
    QMessageBox* failure_ = nullptr;
    QMessageBox* sweepFailure_ = nullptr;
    std::function<std::string()> chooseFile_;
};

}  // namespace carovana
