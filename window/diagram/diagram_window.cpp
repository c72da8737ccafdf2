// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/diagram/diagram_window.h"

#include <algorithm>
#include <cmath>

#include <QCoreApplication>
#include <QEvent>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProxyStyle>
#include <QSignalBlocker>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "diagram/diagram_file.h"
#include "diagram/diagram_texts.h"
#include "files/picture_format.h"
#include "files/whole_file.h"
#include "simulation/schedule.h"
#include "simulation/tempo_str.h"
#include "window/command_keys.h"
#include "window/diagram/diagram_view.h"
#include "window/diagram/time_cursor.h"
#include "window/failed_write_text.h"
#include "window/focus_ring.h"
#include "window/readable_text.h"
#include "window/remembered.h"
#include "window/trip/trip_controller.h"

namespace carovana {

namespace {

// A click on the time line puts the cursor there, as on a player's time line, rather than moving
// it a page towards the click.
class JumpToClickStyle final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_Slider_AbsoluteSetButtons) return Qt::LeftButton;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

}  // namespace

DiagramWindow::DiagramWindow(TripController& trip, bool tripMoved, QWidget* parent)
    : QWidget(parent, Qt::Window), trip_(trip) {
    TimeCursor::InstallAccessibleInterface();
    setObjectName("DiagrammaSpazioTempo");
    setWindowTitle(QCoreApplication::translate("carovana::DiagramWindow", "Carovana - Diagramma spazio-tempo"));
    c_.view = new DiagramView(scene_, [this] { return trip_.moment(); }, this);
    c_.view->setFixedSize(kDiagramWidth, kDiagramHeight);
    c_.Salva = new QPushButton(QCoreApplication::translate("carovana::DiagramWindow", "Salva..."), this);
    c_.Salva->setObjectName("Salva");
    c_.Salva->setAutoDefault(false);
    c_.Salva->setToolTip(
        QCoreApplication::translate("carovana::DiagramWindow", "Salva il diagramma in un file SVG, PNG o PDF"));
    c_.Salva->setAccessibleDescription(c_.Salva->toolTip());
    c_.view->setAccessibleName(QCoreApplication::translate("carovana::DiagramWindow", "Diagramma spazio-tempo"));
    layOutMoves();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(c_.EventoPrecedente);
    buttons->addWidget(c_.EventoSuccessivo);
    buttons->addStretch();
    buttons->addWidget(c_.Salva);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(c_.view, 1);
    layout->addWidget(cursorStrip_);
    layout->addLayout(buttons);
    // The moment's own row under the buttons, as wide as the window: its text grows with the
    // events it names, and the controls above stay where they are.
    layout->addWidget(c_.MomentoMostrato);
    // Opened at the runner's size; from then on the user may resize it as he likes.
    adjustSize();
    c_.view->setMinimumSize(400, 240);
    c_.view->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // The window's own least size follows the view's at once, so that it may be made smaller.
    layout->activate();
    connect(c_.Salva, &QPushButton::clicked, this, [this] { clickSalva(); });
    c_.view->installEventFilter(this);

    // The moves are the controller's commands; what it says is shown here.
    commands_[IndexOf(Command::Move)] = c_.Cursore;
    commands_[IndexOf(Command::PreviousEvent)] = c_.EventoPrecedente;
    commands_[IndexOf(Command::NextEvent)] = c_.EventoSuccessivo;
    connect(c_.EventoPrecedente, &QPushButton::clicked, &trip_, &TripController::previousEvent);
    connect(c_.EventoSuccessivo, &QPushButton::clicked, &trip_, &TripController::nextEvent);
    connect(c_.Cursore, &QSlider::valueChanged, this, &DiagramWindow::slideTo);
    c_.view->onTimePicked([this](double hours) { trip_.moveTo(hours); });
    trip_.listen(*this, true);
    connect(&trip_, &TripController::frameShown, this, &DiagramWindow::frameShown);
    connect(&trip_, &TripController::validated, this, &DiagramWindow::showPlan);
    connect(&trip_, &TripController::cleared, this, &DiagramWindow::clear);
    connect(&trip_, &TripController::momentShown, this, &DiagramWindow::showMoment);
    connect(&trip_, &TripController::phaseChanged, this, [this](Phase phase) {
        c_.view->runGoesOn(phase == Phase::Running || phase == Phase::Stepping || phase == Phase::Suspending);
        showMoves(trip_.moment());
    });
    connect(&trip_, &TripController::movesChanged, this, &DiagramWindow::showMoves);
    takeUpTheTrip(tripMoved);
    RingTheFocus(this);
}

// The scene is the validated case's, with the run over it once a run has started since the
// validation; the lines are the controller's log, read at each paint, as they always are.
void DiagramWindow::takeUpTheTrip(bool tripMoved) {
    if (const PlanAhead* validated = trip_.shownCase().validated) {
        scene_ = PlannedScene(validated->state, validated->plan);
        scene_.hasRun = trip_.showsTrip();
    }
    if (tripMoved) c_.view->keepWholeTrip();
    c_.view->groundChanged();
    alignCursor();
    describe();
    showMoves(trip_.moment());
}

// The cursor lies in a strip of its own under the plot, placed by hand so that its ends meet the
// time axis; the buttons are usable only where a trip can be moved, which the controller says.
void DiagramWindow::layOutMoves() {
    cursorStrip_ = new QWidget(this);
    c_.Cursore = new TimeCursor(cursorStrip_);
    c_.Cursore->setObjectName(SpecOf(Command::Move).objectName);
    c_.Cursore->setRange(0, kCursorSteps);
    c_.Cursore->setSingleStep(1);
    c_.Cursore->setPageStep(kCursorSteps / 20);
    c_.Cursore->setTracking(true);
    auto* style = new JumpToClickStyle;
    style->setParent(this);  // made after the cursor, so deleted after it
    c_.Cursore->setStyle(style);
    c_.Cursore->readFrom([this] { return cursorReading(); });
    NameControl(c_.Cursore, Command::Move);
    DescribeControl(c_.Cursore, Command::Move);
    cursorStrip_->setFixedHeight(c_.Cursore->sizeHint().height());
    c_.EventoPrecedente = NewCommandButton(this, Command::PreviousEvent);
    c_.EventoSuccessivo = NewCommandButton(this, Command::NextEvent);
    c_.MomentoMostrato = new QLabel(this);
    c_.MomentoMostrato->setObjectName("MomentoMostrato");
    c_.MomentoMostrato->setAccessibleName(QCoreApplication::translate("carovana::DiagramWindow", "Momento mostrato"));
    c_.MomentoMostrato->setWordWrap(true);
    // A line kept for it also while it is empty, so that the plot keeps its size when it fills.
    c_.MomentoMostrato->setMinimumHeight(c_.MomentoMostrato->fontMetrics().lineSpacing());
    ReadAsText(c_.MomentoMostrato);
}

void DiagramWindow::bindKeys(CommandKeys& keys) {
    // The moves' keys click these buttons, also while this window is closed: what they move is the
    // main window's track too.
    for (int k = 0; k < kCommandCount; ++k) {
        const auto command = static_cast<Command>(k);
        if (auto* button = qobject_cast<QAbstractButton*>(commands_[static_cast<std::size_t>(k)])) {
            keys.define(command, [this, command, button] {
                if (trip_.can(command)) button->click();
            });
        }
    }
    keys.define(Command::CloseDiagram, [this] { close(); });
    // The program's other keys work here too: a teacher who has just stepped back here resumes
    // from here.
    keys.bindIn(this, CommandWindow::Diagram);
}

bool DiagramWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == c_.view && event->type() == QEvent::Resize) alignCursor();
    return QWidget::eventFilter(watched, event);
}

void DiagramWindow::alignCursor() { alignCursor(trip_.moment()); }

void DiagramWindow::alignCursor(const ShownMoment& moment) {
    const double span = moment.movable ? moment.reached : 0;
    const DiagramLayout layout = c_.view->layout();
    const double share = span > 0 && layout.hours > 0 ? std::min(1.0, span / layout.hours) : 1.0;
    const int handle = c_.Cursore->style()->pixelMetric(QStyle::PM_SliderLength, nullptr, c_.Cursore);
    const int left = static_cast<int>(std::lround(layout.plot.left())) - handle / 2;
    const int width = static_cast<int>(std::lround(layout.plot.width() * share)) + handle;
    c_.Cursore->setGeometry(left, 0, std::max(width, 2 * handle), cursorStrip_->height());
}

// The axis spans the whole trip from the first move on, as the kept lines do.
void DiagramWindow::showMoment(const ShownMoment& moment) {
    c_.view->keepWholeTrip();
    repaintDue_ = false;
    c_.view->update();
    showMoves(moment);
}

// The cursor and the buttons are usable where the trip can be moved, and the cursor's stretch
// grows to the moment reached; the words are the moment's, as the lines the view draws are.
void DiagramWindow::showMoves(const ShownMoment& moment) {
    EnableCommands(commands_, trip_);
    c_.MomentoMostrato->setText(
        moment.movable
            ? QCoreApplication::translate("carovana::DiagramWindow", "Momento mostrato: %1 di %2 — %3")
                  .arg(QString::fromStdString(TempoStr(moment.hours)), QString::fromStdString(TempoStr(moment.reached)),
                       EventsAtText(moment.events, moment.hours))
            : QString());
    if (moment.movable) {
        alignCursor(moment);
        showCursor(moment);
        describe(moment);
    } else if (scene_.hasRun) {
        alignCursor(moment);
        followRun();
    } else {
        describe(moment);
    }
}

void DiagramWindow::followRun() {
    const ShownMoment moment = trip_.moment();
    if (!scene_.hasRun || moment.movable) return;
    const double axis = c_.view->layout().hours;
    followed_ = {moment.hours, axis};
    const QSignalBlocker quiet(c_.Cursore);
    c_.Cursore->setValue(std::clamp(static_cast<int>(std::lround(moment.hours / axis * kCursorSteps)), 0, kCursorSteps));
    describe();
}

TimeCursor::Reading DiagramWindow::cursorReading() const {
    const ShownMoment moment = trip_.moment();
    if (moment.movable) return {moment.hours, moment.reached};
    return scene_.hasRun ? followed_ : TimeCursor::Reading{};
}

void DiagramWindow::describe() { describe(trip_.moment()); }

void DiagramWindow::describe(const ShownMoment& moment) {
    QString text = QCoreApplication::translate("carovana::DiagramWindow", "Diagramma spazio-tempo. ");
    if (scene_.hasPlan) text += CaseText(scene_) + ". ";
    text += FiguresText(scene_).simplified() + '.';
    if (scene_.hasRun) {
        text += QCoreApplication::translate("carovana::DiagramWindow", " Al cursore, ") +
                EventsAtText(moment.log, moment.hours) + '.';
    }
    if (c_.view->accessibleDescription() != text) c_.view->setAccessibleDescription(text);
}

// Where the hand holds the cursor, it stays: not at the moment's own time rounded to a step.
void DiagramWindow::showCursor(const ShownMoment& moment) {
    if (held_) return;
    const int position = moment.reached > 0 ? static_cast<int>(std::lround(moment.hours / moment.reached * kCursorSteps)) : 0;
    const QSignalBlocker quiet(c_.Cursore);
    c_.Cursore->setValue(std::clamp(position, 0, kCursorSteps));
}

// The cursor's last position is the furthest moment itself, not a time rounded near it.
void DiagramWindow::slideTo(int position) {
    if (!trip_.can(Command::Move)) return;
    held_ = true;
    trip_.moveTo(c_.Cursore->hoursAt(position));
    held_ = false;
}

void DiagramWindow::present() {
    if (!placed_) placeOnScreen();
    show();
    raise();
    activateWindow();
}

// Under the main window, or beside it, where the whole window fits; else in the middle of the
// available area, made smaller where it would not fit there.
void DiagramWindow::placeOnScreen() {
    placed_ = true;
    const QWidget* main = parentWidget();
    QScreen* screen = main != nullptr ? main->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QRect room = screen->availableGeometry();
    // What a window manager adds around the window is known only once it is shown.
    const QSize frame = windowHandle() != nullptr && isVisible() ? frameGeometry().size() - size() : QSize(16, 48);
    resize(size().boundedTo(room.size() - frame));
    const QSize whole = size() + frame;
    std::vector<QPoint> places;
    if (main != nullptr) {
        places.push_back(main->frameGeometry().bottomLeft() + QPoint(0, 1));
        places.push_back(main->frameGeometry().topRight() + QPoint(1, 0));
    }
    places.push_back(room.center() - QPoint(whole.width() / 2, whole.height() / 2));
    const auto fits = std::find_if(places.begin(), places.end(), [&](QPoint at) { return room.contains(QRect(at, whole)); });
    const QPoint at = fits != places.end() ? *fits : places.back();
    move(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - whole.width())),
         std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() + 1 - whole.height())));
}

void DiagramWindow::showPlan() {
    const PlanAhead* ahead = trip_.plan();
    scene_ = PlannedScene(ahead->state, ahead->plan);
    c_.view->forgetWholeTrip();
    c_.view->groundChanged();
    c_.view->update();
    alignCursor();
    describe();
}

void DiagramWindow::clear() {
    scene_ = DiagramScene{};
    followed_ = {};
    repaintDue_ = false;
    c_.view->forgetWholeTrip();
    c_.view->groundChanged();
    c_.view->update();
    alignCursor();
    describe();
}

// Every run is drawn afresh from its start, over the plan it was validated with.
void DiagramWindow::runStarted(const WorkingState&) {
    c_.view->forgetWholeTrip();
    scene_.hasRun = scene_.hasPlan;
    followed_ = {};
    // The run's first frame is spaced as any other: at full speed it comes with much drawn.
    sinceRepaint_.start();
    spacedMs_ = -1;
    alignCursor();
    const QSignalBlocker quiet(c_.Cursore);
    c_.Cursore->setValue(0);
}

void DiagramWindow::passEnded(double) {
    if (scene_.hasRun) repaintSoon();
}

// The run's lines are drawn at a frame tick, the main window's: at every one while a frame costs
// a quarter of one at most (a paced run), otherwise spaced so that drawing them takes about a
// twentieth of the time (a run at full speed moves further in a frame than is quickly drawn).
void DiagramWindow::repaintSoon() {
    if (!isVisible()) return;
    repaintDue_ = true;
    trip_.requestFrame();
}

void DiagramWindow::frameShown() {
    if (!repaintDue_) return;
    constexpr double kQuarterFrame = 0.004;
    const double next = c_.view->nextPaintSeconds();
    // Under a display frame, so that a tick a little early is not missed.
    constexpr qint64 kFrameMs = 12;
    // A wait is set as it begins: a frame's cost grows as the run goes on, and a wait that grew
    // with it would never end.
    if (next > kQuarterFrame && spacedMs_ < 0) spacedMs_ = static_cast<qint64>(next * 19 * 1000);
    const qint64 spacedMs = next <= kQuarterFrame ? kFrameMs : spacedMs_;
    if (sinceRepaint_.isValid() && sinceRepaint_.elapsed() < spacedMs) {
        trip_.requestFrame();
        return;
    }
    repaintDue_ = false;
    spacedMs_ = -1;
    sinceRepaint_.start();
    followRun();
    c_.view->update();
}

std::string DiagramWindow::askForFile() {
    if (chooseFile_) return chooseFile_();
    QString filter = QCoreApplication::translate("carovana::DiagramWindow", "SVG (*.svg)");
    const QString path = QFileDialog::getSaveFileName(
        this, QCoreApplication::translate("carovana::DiagramWindow", "Salva il diagramma"),
        QDir(SaveFolder()).filePath(QCoreApplication::translate("carovana::DiagramWindow", "diagramma.svg")),
        QCoreApplication::translate("carovana::DiagramWindow", "SVG (*.svg);;PNG (*.png);;PDF (*.pdf)"), &filter);
    return path.toLocal8Bit().toStdString();
}

void DiagramWindow::clickSalva() {
    const std::string path = askForFile();
    if (path.empty()) return;  // cancelled
    const QString shown = QString::fromLocal8Bit(path.c_str());
    // The next "Salva..." opens where the user chose this time, whether or not the write succeeds.
    RememberSaveFolder(QFileInfo(shown).absolutePath());
    const auto format = PictureFormatOf(path);
    if (!format) {
        tellFailure(
            shown, QCoreApplication::translate("carovana::DiagramWindow", "il nome deve finire con .svg, .png o .pdf"));
        return;
    }
    const QByteArray bytes = DiagramFile(scene_, c_.view->run(), *format, c_.view->size());
    if (bytes.isEmpty()) {
        tellFailure(shown,
                    QCoreApplication::translate("carovana::DiagramWindow", "il disegno non si è potuto preparare"));
        return;
    }
    if (const auto failure =
            WriteWholeFile(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
        tellFailure(shown, FailedWriteText(*failure));
    }
}

// Opened, not executed: the notice runs no event loop of its own, also inside a run's pump.
void DiagramWindow::tellFailure(const QString& path, const QString& reason) {
    if (failure_ == nullptr) {
        failure_ = new QMessageBox(QMessageBox::Warning, windowTitle(), QString(), QMessageBox::Ok, this);
        failure_->setObjectName("SalvataggioFallito");
    }
    failure_->setText(QCoreApplication::translate("carovana::DiagramWindow",
                                                  "Il diagramma non è stato salvato in «%1»: %2. "
                                                  "Se c'era già un file con quel nome, è rimasto com'era.")
                          .arg(path, reason));
    failure_->open();
}

}  // namespace carovana
