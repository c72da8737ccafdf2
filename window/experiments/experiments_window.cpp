// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/experiments/experiments_window.h"

#include <algorithm>
#include <new>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QThread>
#include <QVBoxLayout>

#include "chart/chart_texts.h"
#include "chart/sweep_chart.h"
#include "files/picture_format.h"
#include "files/whole_file.h"
#include "simulation/case_validation.h"
#include "sweep/csv_row.h"
#include "window/experiments/sweep_view.h"
#include "window/experiments/sweep_worker.h"
#include "window/remembered.h"
#include "window/failed_write_text.h"

namespace carovana {

namespace {

// Runs an experiment on the main window's case and shows it. calcola() takes one snapshot of the
// set-up, turns it and the controls into a grid, a mark and captions, and hands the grid to the
// worker. Finished cases come back through caseDone() into figures_, from which redraw() makes the
// chart and clickSalva() a file. Success, cancelling and failure all pass through ended(), which
// brings the chart, the status text and the controls up to date. Strings are marked with
// QT_TRANSLATE_NOOP where they are written and translated here, so both must name the same
// context.
QString Text(const char* text) { return QCoreApplication::translate("carovana::Experiments", text); }

// The entries of "Varia", in the order of Varied, with what each lets the range take.
struct Choice {
    const char* caption;
    const char* axisLabel;
    int low;
    int high;
};
// The position is the key: the combo box is filled in this order, its index is cast to Varied, and
// ChoiceOf() indexes with it. A new entry needs its enumerator at the same place.
constexpr Choice kChoices[] = {
    {QT_TRANSLATE_NOOP("carovana::Experiments", "Numero partecipanti"),
     QT_TRANSLATE_NOOP("carovana::Experiments", "Numero partecipanti"), 2, 32},
    {QT_TRANSLATE_NOOP("carovana::Experiments", "Lunghezza percorso"),
     QT_TRANSLATE_NOOP("carovana::Experiments", "Lunghezza percorso (km)"), 1, 50},
    {QT_TRANSLATE_NOOP("carovana::Experiments", "Velocità"),
     QT_TRANSLATE_NOOP("carovana::Experiments", "Velocità (km/h)"), 1, 99},
    {QT_TRANSLATE_NOOP("carovana::Experiments", "Ripetizioni di Random"),
     QT_TRANSLATE_NOOP("carovana::Experiments", "Seme delle velocità casuali"), 1, 10000},
};

// There is no bounds check. An empty combo box has index -1, so layOut() must fill "Varia" before
// anything asks for the selected choice.
const Choice& ChoiceOf(Varied varied) { return kChoices[static_cast<int>(varied)]; }

QSpinBox* NewSpin(QWidget* parent, const char* name, const char* accessible) {
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(name);
    spin->setAccessibleName(Text(accessible));
    return spin;
}

QPushButton* NewButton(QWidget* parent, const char* name, const char* caption, const char* what) {
    auto* button = new QPushButton(Text(caption), parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setToolTip(Text(what));
    button->setAccessibleDescription(Text(what));
    return button;
}

// Leaves one of the system's threads to the window: 8 give 7 jobs. With 1 the subtraction gives 0,
// and max() still keeps one job.
int Jobs() { return std::max(1, QThread::idealThreadCount() - 1); }

// The file dialog's filters. Both tables end in .csv: the filter chosen tells them apart.
const char kCsvFilter[] = QT_TRANSLATE_NOOP("carovana::Experiments", "CSV (*.csv)");
const char kSpreadsheetFilter[] = QT_TRANSLATE_NOOP("carovana::Experiments", "CSV per foglio di calcolo (;) (*.csv)");
// The ";;" is the separator QFileDialog expects between filters, so a translation has to keep it.
const char kPictureFilters[] = QT_TRANSLATE_NOOP("carovana::Experiments", "SVG (*.svg);;PNG (*.png);;PDF (*.pdf)");

// Why the system stopped a sweep, as the notice says it; empty for a sweep that was not stopped.
QString StopReason(WorkEnd end) {
    switch (end) {
        case WorkEnd::Completed:
        case WorkEnd::Cancelled: return {};
        case WorkEnd::NoThread:
            return Text(QT_TRANSLATE_NOOP("carovana::Experiments", "il sistema non concede altri thread"));
        case WorkEnd::NoMemory:
            return Text(QT_TRANSLATE_NOOP("carovana::Experiments", "la memoria non basta"));
        case WorkEnd::Failed:
            return Text(QT_TRANSLATE_NOOP("carovana::Experiments", "si è verificato un errore inatteso"));
    }
    return {};
}

}  // namespace

// The order counts: the worker and the controls must exist before they are connected, and
// variedChanged() needs the spin boxes that layOut() makes.
ExperimentsWindow::ExperimentsWindow(std::function<SetUp()> setUp, QWidget* parent)
    : QWidget(parent, Qt::Window), setUp_(std::move(setUp)) {
    setObjectName("Esperimenti");
    setWindowTitle(Text(QT_TRANSLATE_NOOP("carovana::Experiments", "Carovana - Esperimenti")));
    // The program ends with its main window, whether this one is open or not.
    setAttribute(Qt::WA_QuitOnClose, false);
    worker_ = new SweepWorker(this);
    layOut();
    connect(worker_, &SweepWorker::caseDone, this, &ExperimentsWindow::caseDone);
    connect(worker_, &SweepWorker::finished, this, &ExperimentsWindow::ended);
    connect(c_.Varia, &QComboBox::currentIndexChanged, this, &ExperimentsWindow::variedChanged);
    connect(c_.Calcola, &QPushButton::clicked, this, &ExperimentsWindow::calcola);
    connect(c_.Annulla, &QPushButton::clicked, this, &ExperimentsWindow::annulla);
    connect(c_.Salva, &QPushButton::clicked, this, &ExperimentsWindow::clickSalva);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    // While the cases come in, the chart is redrawn at most ten times a second.
    redraw_.setSingleShot(true);
    redraw_.setInterval(100);
    connect(&redraw_, &QTimer::timeout, this, &ExperimentsWindow::redraw);
    // The combo box took its first entry inside layOut(), before the connection was made, so the
    // ranges for it are set by hand here.
    variedChanged();
    showState();
}

// The work stops before the window goes, and tells this half-destroyed window nothing.
ExperimentsWindow::~ExperimentsWindow() {
    // While work is going on, cancel() emits finished directly, and ended() would then redraw and
    // send sweepEnded from the destructor.
    disconnect(worker_, nullptr, this, nullptr);
    // Blocks until the thread has ended. The worker itself is a child, deleted later by the base
    // class; its own cancel() then finds nothing to stop.
    worker_->cancel();
}

// Makes the controls first and places them afterwards, since the table of labels below copies
// their pointers. The window is their parent and deletes them; the layouts only arrange them.
void ExperimentsWindow::layOut() {
    c_.Varia = new QComboBox(this);
    c_.Varia->setObjectName("Varia");
    c_.Varia->setAccessibleName(Text(QT_TRANSLATE_NOOP("carovana::Experiments", "Che cosa varia")));
    for (const Choice& choice : kChoices) c_.Varia->addItem(Text(choice.caption));
    c_.Da = NewSpin(this, "Da", QT_TRANSLATE_NOOP("carovana::Experiments", "Dal valore"));
    c_.A = NewSpin(this, "A", QT_TRANSLATE_NOOP("carovana::Experiments", "Al valore"));
    c_.Passo = NewSpin(this, "Passo", QT_TRANSLATE_NOOP("carovana::Experiments", "Con il passo"));
    c_.Passo->setRange(1, 99);
    c_.Ripetizioni =
        NewSpin(this, "Ripetizioni",
                QT_TRANSLATE_NOOP("carovana::Experiments", "Ripetizioni per valore, con velocità casuali"));
    c_.Ripetizioni->setRange(1, 1000);
    c_.Ripetizioni->setValue(20);
    c_.CorseComplete = new QCheckBox(Text(QT_TRANSLATE_NOOP("carovana::Experiments", "Corse complete")), this);
    c_.CorseComplete->setObjectName("CorseComplete");
    c_.CorseComplete->setToolTip(
        Text(QT_TRANSLATE_NOOP("carovana::Experiments", "Simula anche ogni corsa e ne disegna il tempo impiegato")));
    c_.CorseComplete->setAccessibleDescription(c_.CorseComplete->toolTip());
    c_.Calcola = NewButton(
        this, "Calcola", QT_TRANSLATE_NOOP("carovana::Experiments", "Calcola"),
        QT_TRANSLATE_NOOP("carovana::Experiments", "Calcola l'esperimento per il caso della finestra principale"));
    c_.Annulla = NewButton(this, "Annulla", QT_TRANSLATE_NOOP("carovana::Experiments", "Annulla"),
                           QT_TRANSLATE_NOOP("carovana::Experiments", "Interrompe il calcolo"));
    c_.Salva =
        NewButton(this, "Salva", QT_TRANSLATE_NOOP("carovana::Experiments", "Salva..."),
                  QT_TRANSLATE_NOOP("carovana::Experiments", "Salva la tabella in CSV o il grafico in SVG, PNG o PDF"));
    c_.Avanzamento = new QProgressBar(this);
    c_.Avanzamento->setObjectName("Avanzamento");
    c_.Avanzamento->setAccessibleName(Text(QT_TRANSLATE_NOOP("carovana::Experiments", "Casi calcolati")));
    c_.Stato = new QLabel(this);
    c_.Stato->setObjectName("Stato");
    c_.Stato->setAccessibleName(Text(QT_TRANSLATE_NOOP("carovana::Experiments", "Stato dell'esperimento")));
    c_.view = new SweepView(this);

    auto* choices = new QHBoxLayout;
    const struct {
        const char* caption;
        QWidget* control;
    } labelled[] = {{QT_TRANSLATE_NOOP("carovana::Experiments", "Varia"), c_.Varia},
                    {QT_TRANSLATE_NOOP("carovana::Experiments", "da"), c_.Da},
                    {QT_TRANSLATE_NOOP("carovana::Experiments", "a"), c_.A},
                    {QT_TRANSLATE_NOOP("carovana::Experiments", "passo"), c_.Passo},
                    {QT_TRANSLATE_NOOP("carovana::Experiments", "ripetizioni"), c_.Ripetizioni}};
    for (const auto& item : labelled) {
        auto* label = new QLabel(Text(item.caption), this);
        label->setBuddy(item.control);
        choices->addWidget(label);
        choices->addWidget(item.control);
    }
    choices->addWidget(c_.CorseComplete);
    choices->addStretch();
    choices->addWidget(c_.Calcola);
    auto* progress = new QHBoxLayout;
    progress->addWidget(c_.Avanzamento, 1);
    progress->addWidget(c_.Annulla);
    progress->addWidget(c_.Stato, 1);
    progress->addWidget(c_.Salva);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addWidget(c_.view, 1);
    layout->addLayout(progress);
    resize(kChartWidth + 24, kChartHeight + 90);
}

// The range keeps to what the setting can take, and starts as the whole of it.
void ExperimentsWindow::variedChanged() {
    const auto varied = static_cast<Varied>(c_.Varia->currentIndex());
    const Choice& choice = ChoiceOf(varied);
    // Ranges come before values, because a spin box clamps what it is given: going from
    // participants (2 to 32) to length, setValue(50) under the old range would stop at 32.
    c_.Da->setRange(choice.low, choice.high);
    c_.A->setRange(choice.low, choice.high);
    c_.Da->setValue(choice.low);
    // Repetitions start at 1 to 100 although 10000 is allowed, so the first offer is a sweep of
    // 100 cases.
    c_.A->setValue(varied == Varied::RandomRepetitions ? 100 : choice.high);
    c_.Passo->setValue(1);
    c_.Passo->setEnabled(varied != Varied::RandomRepetitions);
    showState();
}

// The main window's speeds may have changed while this one was hidden, so the enabled choices are
// worked out again before it appears.
void ExperimentsWindow::showEvent(QShowEvent* event) {
    showState();
    QWidget::showEvent(event);
}

// Works the enabled states out afresh from the worker, the selected entry, the main window's
// set-up and figures_, so it has to be called when one of them changes. It needs the controls of
// layOut().
void ExperimentsWindow::showState() {
    const bool busy = working();
    const auto varied = static_cast<Varied>(c_.Varia->currentIndex());
    // Repetitions are of random classes, when the main window's speeds are chosen so.
    const bool random = setUp_ && setUp_().chosen == SpeedMode::Random;
    c_.Ripetizioni->setEnabled(!busy && random && varied != Varied::RandomRepetitions);
    for (QWidget* choice : {static_cast<QWidget*>(c_.Varia), static_cast<QWidget*>(c_.Da), static_cast<QWidget*>(c_.A),
                            static_cast<QWidget*>(c_.CorseComplete), static_cast<QWidget*>(c_.Calcola)}) {
        choice->setEnabled(!busy);
    }
    c_.Passo->setEnabled(!busy && varied != Varied::RandomRepetitions);
    c_.Annulla->setEnabled(busy);
    // A cancelled or failed sweep can be saved too, as long as one case came in.
    c_.Salva->setEnabled(!busy && !figures_.empty());
}

// Starts from a copy of the main window's case and overrides what the experiment decides. Three
// shapes come out: repeats alone with no axis, an axis over random classes with repeats, and an
// axis with one case per value.
SweepGrid ExperimentsWindow::gridOf(const SetUp& setUp) const {
    const auto varied = static_cast<Varied>(c_.Varia->currentIndex());
    TripCase base = setUp.controls;
    // Random classes start from seed 1, so that the same sweep shows the same classes.
    base.seed = 1;
    // The two ends may be given in either order: Da 10 and A 4 give 4 to 10.
    const int from = std::min(c_.Da->value(), c_.A->value());
    const int to = std::max(c_.Da->value(), c_.A->value());
    if (varied == Varied::RandomRepetitions) {
        base.mode = SpeedMode::Random;
        base.seed = static_cast<std::uint64_t>(from);
        // Here Da and A are seeds and both ends count: 5 to 24 starts from seed 5 and asks for 24
        // - 5 + 1 = 20 repeats.
        return SweepGrid(base, {}, to - from + 1);
    }
    // Random speeds make random classes, also once one of them is validated: the validated one
    // is then the case marked among them.
    const bool random = setUp.chosen == SpeedMode::Random;
    if (random) base.mode = SpeedMode::Random;
    SweepAxis axis{SweepSetting::Count, from, to, c_.Passo->value()};
    if (varied == Varied::Length) axis.setting = SweepSetting::Length;
    if (varied == Varied::Speed) {
        // The speed of a random class is its maximum; otherwise everybody walks at it.
        axis.setting = random ? SweepSetting::Max : SweepSetting::Speed;
        if (!random) base.mode = SpeedMode::Fixed;
    }
    // Without random speeds a repeat would be the same case again, so the value left in the spin
    // box is ignored.
    const int repeats = base.mode == SpeedMode::Random ? c_.Ripetizioni->value() : 1;
    return SweepGrid(base, {axis}, repeats);
}

// The case the main window holds, where the chart's axis can show it: its speeds known (validated
// or all alike) and, along the speed, one speed for all or a random maximum.
std::optional<ChartMark> ExperimentsWindow::currentMark(const SetUp& setUp) const {
    const auto varied = static_cast<Varied>(c_.Varia->currentIndex());
    if (varied == Varied::RandomRepetitions) return std::nullopt;
    const TripCase& t = setUp.controls;
    if (t.mode == SpeedMode::Random) return std::nullopt;  // speeds not drawn yet
    double x = varied == Varied::Count ? t.count : t.lengthKm;
    // chosen is how the speeds were picked, mode what the case holds now. A random class that has
    // been validated has passed the mode test above, yet still belongs at its maximum, because the
    // sweep's axis is the maximum too.
    if (varied == Varied::Speed) {
        if (setUp.chosen == SpeedMode::Manual) return std::nullopt;
        x = setUp.chosen == SpeedMode::Random ? t.randomMax : t.fixedSpeed;
    }
    return ChartMark{x, PlanOfCase(t).plan.predicted};
}

void ExperimentsWindow::calcola() {
    if (working()) return;
    // One snapshot feeds the grid, the mark and the captions, so they agree even if the main
    // window's case changes during the sweep.
    const SetUp setUp = setUp_();
    grid_ = gridOf(setUp);
    current_ = currentMark(setUp);
    xLabel_ = Text(ChoiceOf(static_cast<Varied>(c_.Varia->currentIndex())).axisLabel).toStdString();
    caseText_ = SweepCaseText(setUp.controls).toStdString();
    variesText_ = VariesText(grid_).toStdString();
    // The old figures must go before the next drawing: redraw() pairs figures_ with grid_, which
    // is already the new one.
    figures_.clear();
    c_.Avanzamento->setRange(0, static_cast<int>(grid_.size()));
    c_.Avanzamento->setValue(0);
    c_.Stato->setText(Text(QT_TRANSLATE_NOOP("carovana::Experiments", "Calcolo di %1 casi")).arg(grid_.size()));
    // Room for every row at once, so that no row coming in can fail for want of memory.
    try {
        figures_.reserve(static_cast<std::size_t>(grid_.size()));
    } catch (const std::bad_alloc&) {
        ended(WorkEnd::NoMemory);
        return;
    }
    redraw();
    worker_->start(grid_, c_.CorseComplete->isChecked(), Jobs());
    // Has to follow start(): until then working() is false, and the controls would stay enabled.
    showState();
}

void ExperimentsWindow::useThreadStarter(ThreadStarter starter) { worker_->useThreadStarter(std::move(starter)); }

// Waits for the thread to end. The worker emits finished from inside cancel(), so ended() has run
// by the time this returns; with no work going on, nothing happens.
void ExperimentsWindow::annulla() { worker_->cancel(); }

bool ExperimentsWindow::working() const { return worker_ != nullptr && worker_->working(); }

// Runs on the window's thread, to which the worker queues each case, so figures_ needs no lock.
// The push allocates nothing, thanks to the reserve() in calcola().
void ExperimentsWindow::caseDone(const CaseFigures& figures) {
    figures_.push_back(figures);
    c_.Avanzamento->setValue(static_cast<int>(figures_.size()));
    // A running timer is left alone. Restarting it for each case would put the drawing off for as
    // long as cases arrive less than 100 ms apart.
    if (!redraw_.isActive()) redraw_.start();
}

// Reached from the worker's signal, or straight from calcola() when the rows do not fit in memory.
// The worker is no longer working by then, so showState() enables the controls again.
void ExperimentsWindow::ended(WorkEnd end) {
    // The latest cases may still be waiting for the timer, so it is stopped and they are drawn
    // now.
    redraw_.stop();
    redraw();
    const QString stopped = StopReason(end);
    if (end == WorkEnd::Completed) {
        c_.Stato->setText(Text(QT_TRANSLATE_NOOP("carovana::Experiments", "%1 casi")).arg(figures_.size()));
    } else if (stopped.isEmpty()) {
        c_.Stato->setText(Text(QT_TRANSLATE_NOOP("carovana::Experiments", "Annullato dopo %1 di %2 casi"))
                              .arg(figures_.size())
                              .arg(grid_.size()));
    } else {
        c_.Stato->setText(Text(QT_TRANSLATE_NOOP("carovana::Experiments", "Non riuscito dopo %1 di %2 casi"))
                              .arg(figures_.size())
                              .arg(grid_.size()));
    }
    showState();
    // The notice opens without blocking, so sweepEnded goes out at once and not when the user
    // closes it.
    if (!stopped.isEmpty()) tellSweepFailure(stopped);
    emit sweepEnded(end == WorkEnd::Completed);
}

// Builds the whole series again from all the figures so far, so each call costs more as the sweep
// grows; the timer limits how often that happens.
void ExperimentsWindow::redraw() {
    SweepSeries series = SeriesOf(grid_, figures_, xLabel_, current_);
    series.caseText = caseText_;
    series.variesText = variesText_;
    c_.view->show(std::move(series));
}

const SweepSeries& ExperimentsWindow::series() const { return c_.view->series(); }

void ExperimentsWindow::present() {
    show();
    raise();
    activateWindow();
}

// Closing also ends the sweep. The figures so far stay, and can be seen and saved when the window
// is opened again.
void ExperimentsWindow::closeEvent(QCloseEvent* event) {
    worker_->cancel();
    QWidget::closeEvent(event);
}

ExperimentsWindow::SaveChoice ExperimentsWindow::askForFile() {
    if (chooseFile_) return {chooseFile_(), CsvStyle::Plain};
    QString filter = Text(kCsvFilter);
    const QString path = QFileDialog::getSaveFileName(
        this, Text(QT_TRANSLATE_NOOP("carovana::Experiments", "Salva l'esperimento")),
        QDir(SaveFolder()).filePath(Text(QT_TRANSLATE_NOOP("carovana::Experiments", "esperimento.csv"))),
        Text(kCsvFilter) + ";;" + Text(kSpreadsheetFilter) + ";;" + Text(kPictureFilters), &filter);
    // A cancelled dialog gives an empty path. The filter is compared in its translated form, the
    // one the dialog was given.
    return {path.toLocal8Bit().toStdString(),
            filter == Text(kSpreadsheetFilter) ? CsvStyle::DecimalComma : CsvStyle::Plain};
}

// The ending of the name decides what is written, not the filter: "prova.svg" under a CSV filter
// gives a picture. The filter only settles the style of a .csv.
void ExperimentsWindow::clickSalva() {
    const SaveChoice choice = askForFile();
    const std::string& path = choice.path;
    if (path.empty()) return;  // cancelled
    const QString shown = QString::fromLocal8Bit(path.c_str());
    // The next "Salva...", here or in the diagram, opens where the user chose this time.
    RememberSaveFolder(QFileInfo(shown).absolutePath());
    std::string bytes;
    const std::string lower = QString::fromStdString(path).toLower().toStdString();
    // Capitals do not matter, so "Prova.CSV" is a table. A path of just ".csv" has length 4 and
    // does not count as one.
    if (lower.size() > 4 && lower.ends_with(".csv")) {
        bytes = CsvHeader(!figures_.empty() && figures_.front().ran, choice.table);
        for (const CaseFigures& f : figures_) AppendCsvRow(bytes, f, choice.table);
    } else if (const auto format = PictureFormatOf(path)) {
        const QByteArray picture = SweepChartFile(series(), *format, c_.view->size());
        if (picture.isEmpty()) {
            tellFailure(shown,
                        Text(QT_TRANSLATE_NOOP("carovana::Experiments", "il grafico non si è potuto preparare")));
            return;
        }
        // The length is passed because picture data can hold zero bytes, at which a plain C string
        // would end.
        bytes.assign(picture.constData(), static_cast<std::size_t>(picture.size()));
    } else {
        tellFailure(
            shown, Text(QT_TRANSLATE_NOOP("carovana::Experiments", "il nome deve finire con .csv, .svg, .png o .pdf")));
        return;
    }
    if (const auto failure = WriteWholeFile(path, bytes)) tellFailure(shown, FailedWriteText(*failure));
}

// Opened, not executed, as the notice of a failed save: the window and a run in the main one go on.
void ExperimentsWindow::tellSweepFailure(const QString& reason) {
    if (sweepFailure_ == nullptr) {
        sweepFailure_ = new QMessageBox(QMessageBox::Warning, windowTitle(), QString(), QMessageBox::Ok, this);
        sweepFailure_->setObjectName("CalcoloFallito");
    }
    // The reason is filled in last, so a % in it cannot be taken for a placeholder still to come.
    QString text = Text(QT_TRANSLATE_NOOP("carovana::Experiments",
                                          "Il calcolo dell'esperimento si è fermato dopo %1 di %2 casi: %3."))
                       .arg(figures_.size())
                       .arg(grid_.size())
                       .arg(reason);
    if (!figures_.empty())
        text += Text(QT_TRANSLATE_NOOP("carovana::Experiments", " I casi calcolati restano nel grafico."));
    sweepFailure_->setText(text);
    sweepFailure_->open();
}

// Opened, not executed: the notice runs no event loop of its own.
void ExperimentsWindow::tellFailure(const QString& path, const QString& reason) {
    if (failure_ == nullptr) {
        failure_ = new QMessageBox(QMessageBox::Warning, windowTitle(), QString(), QMessageBox::Ok, this);
        failure_->setObjectName("SalvataggioFallito");
    }
    // One arg() call with both texts replaces them in a single pass. With two calls, a file named
    // "50%2.csv" would get the reason in the middle of its name.
    failure_->setText(Text(QT_TRANSLATE_NOOP("carovana::Experiments",
                                             "L'esperimento non è stato salvato in «%1»: %2. Se c'era già un file con "
                                             "quel nome, è rimasto com'era."))
                          .arg(path, reason));
    failure_->open();
}

}  // namespace carovana
