// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/carovana.h"

#include <QCloseEvent>
#include <QIcon>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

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
    // Heard before any other view hears the trip, so that a diagram made in another's slot
    // finds the flag as the trip has it.
    connect(&trip_, &TripController::momentShown, this, [this] { tripMoved_ = true; });
    connect(&trip_, &TripController::validated, this, [this] { tripMoved_ = false; });
    connect(&trip_, &TripController::cleared, this, [this] { tripMoved_ = false; });

    main_ = new MainView(*this, c_, trip_);
    connect(c_.Diagramma, &QPushButton::clicked, this, [this] { diagram()->present(); });
    connect(c_.Esperimenti, &QPushButton::clicked, this, [this] { experiments()->present(); });
    connect(c_.Guida, &QPushButton::clicked, this, [this] { guide()->present(); });
    // An open guide and the experiments' choices follow the case on screen as it changes.
    WatchTheShownCase(c_, trip_, this, [this] {
        if (guide_ != nullptr) guide_->refresh();
        if (experiments_) experiments_->caseChanged();
    });
    NameControls(c_, trip_);
    announcements_ = new Announcements(trip_, *this);
    // Durata as the user left it last time; every change is kept for the next start.
    if (const auto pace = RememberedPace(RunPace::kEntries)) trip_.setPace(*pace);
    connect(&trip_, &TripController::paceChanged, this, [](int entry) { RememberPace(entry); });
    // Each window binds the keys of its commands, and the program's keys for every window, from
    // the one list; a key acts through the window that shows its command.
    commandKeys_ = new CommandKeys(this);
    keyboard_ = new MainKeyboard(trip_, c_, main_->commands(), this, *commandKeys_);
    // The moves' keys work also before the diagram's window is made: what they move is the main
    // window's track too. The window, once made, has them click its buttons.
    commandKeys_->define(Command::PreviousEvent, [this] {
        if (trip_.can(Command::PreviousEvent)) trip_.previousEvent();
    });
    commandKeys_->define(Command::NextEvent, [this] {
        if (trip_.can(Command::NextEvent)) trip_.nextEvent();
    });
    c_.trackView->setNarration([this] { return DescribeTrack(c_, trip_); },
                               [this] { return trip_.runsInProgress() > 0; });
    destroyed_ = std::make_unique<DestroyedWindows>(this, [this] { trip_.windowDestroyed(); });
}

DiagramWindow* Carovana::diagram() {
    if (diagram_ == nullptr) {
        diagram_ = new DiagramWindow(trip_, tripMoved_, this);
        diagram_->bindKeys(*commandKeys_);
    }
    return diagram_;
}

ExperimentsWindow* Carovana::experiments() {
    if (!experiments_) {
        experiments_ = std::make_unique<ExperimentsWindow>([this] { return CurrentSetUp(trip_.shownCase()); });
    }
    return experiments_.get();
}

GuideWindow* Carovana::guide() {
    if (guide_ == nullptr) {
        QList<GuideKey> keys;
        for (const auto& [names, action] : KeysInWords()) keys.push_back({names, action});
        guide_ = new GuideWindow([this] { return CaseForTheGuide(trip_.shownCase()); }, keys, this);
    }
    return guide_;
}

Carovana::~Carovana() = default;

void Carovana::closeEvent(QCloseEvent* event) {
    if (trip_.acceptClose()) {
        if (experiments_) experiments_->close();  // and its work with it
        event->accept();
    } else {
        event->ignore();
    }
}

// The icon's picture is read and handed to the window system once the window has been painted:
// the track reaches the screen that much sooner. A window shown where nothing exposes it (on a
// desktop out of view) has it a second after it is shown.
bool Carovana::event(QEvent* event) {
    if (!iconAsked_ && (event->type() == QEvent::Paint || event->type() == QEvent::Show)) {
        const bool painted = event->type() == QEvent::Paint;
        iconAsked_ = painted;
        QTimer::singleShot(painted ? 0 : 1000, this, [this] { setIcon(); });
    }
    return QWidget::event(event);
}

void Carovana::setIcon() {
    if (iconSet_) return;
    iconSet_ = true;
    setWindowIcon(QIcon(QStringLiteral(":/carovana.png")));
}

}  // namespace carovana
