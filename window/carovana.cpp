// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/carovana.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QScrollBar>

#include "simulation/case_validation.h"

#include "window/access/accessibility.h"
#include "window/access/announcements.h"
#include "window/access/track_narration.h"
#include "window/command_keys.h"
#include "window/diagram/diagram_window.h"
#include "window/experiments/current_set_up.h"
#include "window/experiments/experiments_window.h"
#include "window/guide/guide_window.h"
#include "window/main/main_keyboard.h"
#include "window/main/main_view.h"
#include "window/main/shown_case.h"
#include "window/main/track_view.h"
#include "window/destroyed_windows.h"
#include "window/readable_text.h"
#include "window/remembered.h"

namespace carovana {

namespace {

// The case the guide speaks of, its figures worked out from the validated plan or, while the
// settings are open, from what they are set to; random speeds are known only once drawn.
std::optional<GuideCase> CaseForTheGuide(const ShownCase& shown) {
    if (shown.validated != nullptr) return CaseOf(*shown.validated, true);
    if (shown.settings.mode == SpeedMode::Random) return std::nullopt;
    return CaseOf(PlanOfCase(shown.settings), false);
}

}  // namespace

// The Load step runs before the window is first shown, so that no user event reaches a half-built
// window. The names and the keys come last, so that a key acts on controls all wired.
Carovana::Carovana(QWidget* parent) : QWidget(parent) {
    InstallAccessibleInterfaces();
    LayOutMainWindow(*this, c_, trip_.track());
    trip_.observeTrack(c_.trackView);
    trip_.load();
    MakeMainRows(*this, c_, trip_.track());

    main_ = new MainView(*this, c_, trip_);
    diagram_ = new DiagramWindow(trip_, this);
    connect(c_.Diagramma, &QPushButton::clicked, diagram_, &DiagramWindow::present);
    experiments_ = std::make_unique<ExperimentsWindow>([this] { return CurrentSetUp(trip_.shownCase()); });
    connect(c_.Esperimenti, &QPushButton::clicked, experiments_.get(), &ExperimentsWindow::present);
    QList<GuideKey> keys;
    for (const auto& [names, action] : KeysInWords()) keys.push_back({names, action});
    guide_ = new GuideWindow([this] { return CaseForTheGuide(trip_.shownCase()); }, keys, this);
    connect(c_.Guida, &QPushButton::clicked, guide_, &GuideWindow::present);
    // An open guide and the experiments' choices follow the case on screen as it changes.
    WatchTheShownCase(c_, trip_, this, [this] {
        guide_->refresh();
        experiments_->caseChanged();
    });
    NameControls(c_, trip_);
    announcements_ = new Announcements(trip_, *this);
    // Durata as the user left it last time; every change is kept for the next start.
    if (const auto pace = RememberedPace(RunPace::kEntries)) trip_.setPace(*pace);
    connect(&trip_, &TripController::paceChanged, this, [](int entry) { RememberPace(entry); });
    // Each window binds the keys of its commands, and the program's keys for every window, from
    // the one list; a key acts through the window that shows its command.
    auto* commandKeys = new CommandKeys(this);
    keyboard_ = new MainKeyboard(trip_, c_, main_->commands(), this, *commandKeys);
    diagram_->bindKeys(*commandKeys);
    c_.trackView->setNarration([this] { return DescribeTrack(c_, trip_); },
                               [this] { return trip_.runsInProgress() > 0; });
    destroyed_ = std::make_unique<DestroyedWindows>(this, [this] { trip_.windowDestroyed(); });
}

Carovana::~Carovana() = default;

void Carovana::closeEvent(QCloseEvent* event) {
    if (trip_.acceptClose()) {
        experiments_->close();  // and its work with it
        event->accept();
    } else {
        event->ignore();
    }
}

}  // namespace carovana
