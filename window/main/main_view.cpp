// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/main/main_view.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "window/command_keys.h"
#include "window/main/label_text.h"
#include "window/main/speed_definition.h"
#include "window/main/track_view.h"
#include "window/main/validation.h"

namespace carovana {

// Each control goes to one command of the controller, or to the handlers of the settings; what
// the controller says comes back to the controls.
MainView::MainView(QWidget& window, const MainControls& controls, TripController& trip)
    : QObject(&window), window_(window), c_(controls), trip_(trip) {
    // commands_ maps each command to its button. It must be filled before the showPhase call that
    // ends this constructor, because showPhase hands the array to EnableCommands.
    commands_[IndexOf(Command::Validate)] = c_.ManValida;
    commands_[IndexOf(Command::Start)] = c_.Via;
    commands_[IndexOf(Command::SuspendResume)] = c_.Ferma;
    commands_[IndexOf(Command::Step)] = c_.Passo;
    commands_[IndexOf(Command::Clear)] = c_.Ripristina;
    commands_[IndexOf(Command::Quit)] = c_.Fine;
    // The trip gets a function, not a set of values: the settings are read from the controls each
    // time it is called. It captures this view, so it may be called only while the view lives.
    trip_.readSettingsWith([this] { return SettingsOf(c_); });
    speedDefinition_ = std::make_unique<SpeedDefinition>(c_, trip_);
    validation_ = std::make_unique<Validation>(c_, trip_);
    connect(c_.Via, &QPushButton::clicked, &trip_, &TripController::start);
    connect(c_.Ferma, &QPushButton::clicked, &trip_, &TripController::suspendResume);
    connect(c_.Passo, &QPushButton::clicked, &trip_, &TripController::step);
    connect(c_.Ripristina, &QPushButton::clicked, &trip_, &TripController::clear);
    connect(c_.Fine, &QPushButton::clicked, &trip_, &TripController::quit);
    // currentIndexChanged also fires when code sets the index, not only when the user picks an
    // entry; the paceChanged handler below has to allow for that.
    connect(c_.Durata, &QComboBox::currentIndexChanged, &trip_, &TripController::setPace);

    connect(&trip_, &TripController::phaseChanged, this, &MainView::showPhase);
    connect(&trip_, &TripController::textsShown, this, &MainView::showTexts);
    connect(&trip_, &TripController::rowColourChanged, this, &MainView::showRowColour);
    c_.trackView->followTicks();
    // Each frame repaints the rows changed since the last repaint at once: repaintNow stops the
    // repaint timer and requests the update itself.
    connect(&trip_, &TripController::frameShown, c_.trackView, &TrackView::repaintNow);
    connect(&trip_, &TripController::startRefused, this, &MainView::refuseStart);
    connect(&trip_, &TripController::paceChanged, this, [this](int entry) {
        // Without the blocker, setCurrentIndex would emit currentIndexChanged and send the pace
        // straight back to setPace. The signals come back when quiet goes out of scope.
        const QSignalBlocker quiet(c_.Durata);
        c_.Durata->setCurrentIndex(entry);
    });
    // phaseChanged tells only of later changes, so the phase the trip is already in is shown by
    // hand.
    showPhase();
}

// Defined here, not in the header, because the unique_ptr members need the complete
// SpeedDefinition and Validation to delete them, and the header only declares those names.
MainView::~MainView() = default;

// Works everything out afresh from the trip's phase and editing flag and keeps nothing between
// calls, so it can run at any time. For example, in a phase that allows settings, with editing on,
// Frame1 stays enabled while Frame2, Frame3 and the VelType options are disabled.
void MainView::showPhase() {
    const PhaseRow row = RowOf(trip_.phase());
    const bool editing = trip_.editing();
    // While the speeds are edited row by row only Frame1's own controls can be used.
    c_.Frame1->setEnabled(row.settings);
    c_.Frame2->setEnabled(row.settings && !editing);
    // Unlike the other two frames, Frame3 does not depend on row.settings, so a phase that locks
    // the settings leaves it usable.
    c_.Frame3->setEnabled(!editing);
    // A mode picked during an edit would run clickVelType, which writes stored speeds over the
    // labels being edited.
    for (QRadioButton* option : c_.VelType) option->setEnabled(!editing);
    c_.Ferma->setText(QCoreApplication::translate("carovana::Command", row.suspendCaption));
    EnableCommands(commands_, trip_);
}

// Texts are written in list order, so the last one for a place wins. t.row counts only for the
// per-row places: D1 with row 3 goes to d1[3], while Elapsed, Predicted and Arrivals ignore it.
// The row is not checked here and must be a valid index.
void MainView::showTexts(const std::vector<ShownText>& texts) {
    for (const ShownText& t : texts) {
        // There is no default case, so a compiler can warn when a new TextPlace has no control
        // here.
        switch (t.place) {
            case TextPlace::Elapsed: ShowText(c_.Tempo[0], t.text); break;
            case TextPlace::Predicted: ShowText(c_.Tempo[1], t.text); break;
            case TextPlace::Arrivals: ShowText(c_.Giunti, t.text); break;
            case TextPlace::Impiegato: ShowText(c_.Impiegato[t.row], t.text); break;
            case TextPlace::D0: ShowText(c_.d0[t.row], t.text); break;
            case TextPlace::D1: ShowText(c_.d1[t.row], t.text); break;
            case TextPlace::D2: ShowText(c_.d2[t.row], t.text); break;
        }
    }
}

void MainView::showRowColour(int i, Colour c) {
    for (QWidget* label : {static_cast<QWidget*>(c_.Impiegato[i]), static_cast<QWidget*>(c_.VelLabel[i]),
                           static_cast<QWidget*>(c_.d0[i]), static_cast<QWidget*>(c_.d1[i]),
                           static_cast<QWidget*>(c_.d2[i])}) {
        SetTextColour(label, c);
    }
}

// The window stays validated, so that Esci and Ripristina can be used. The notice is window-modal
// and opened, not executed: no event loop of its own on top of the waiting runs, and a click on
// its button closes it. Later refusals show the same notice again.
void MainView::refuseStart(int maxRuns) {
    // Built at the first refusal and kept. The window is its parent and deletes it; tooManyRuns_
    // only remembers it. The text is composed once, so maxRuns has to be the same at every
    // refusal.
    if (tooManyRuns_ == nullptr) {
        // Each arg fills the lowest-numbered marker left: maxRuns takes %1, then the quoted
        // caption of Start takes %2.
        tooManyRuns_ = new QMessageBox(
            QMessageBox::Warning, QCoreApplication::translate("carovana::MainWindow", "Carovana - Almanacco"),
            QCoreApplication::translate("carovana::MainWindow",
                                        "Ci sono già %1 simulazioni sospese in attesa: %2 non può avviarne un'altra.")
                .arg(maxRuns)
                .arg(InQuotes(Command::Start)),
            QMessageBox::Ok, &window_);
        tooManyRuns_->setObjectName("TroppeSimulazioni");
        tooManyRuns_->setInformativeText(
            QCoreApplication::translate("carovana::MainWindow",
                                        "Premere %1 per chiudere il programma, poi avviarlo di nuovo.")
                .arg(InQuotes(Command::Quit)));
    }
    tooManyRuns_->open();
}

}  // namespace carovana
