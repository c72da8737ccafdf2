// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/carovana.h"

#include <QCloseEvent>
#include <QPushButton>

#include "window/access/accessibility.h"
#include "window/access/keyboard_access.h"
#include "window/access/track_narration.h"
#include "window/diagram/diagram_window.h"
#include "window/experiments/current_set_up.h"
#include "window/experiments/experiments_window.h"
#include "window/main/main_view.h"
#include "window/main/track_view.h"
#include "window/destroyed_windows.h"

namespace carovana {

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
    experiments_ = std::make_unique<ExperimentsWindow>([this] { return CurrentSetUp(c_, trip_); });
    connect(c_.Esperimenti, &QPushButton::clicked, experiments_.get(), &ExperimentsWindow::present);
    NameControls(c_, trip_);
    keyboard_ = new KeyboardAccess(trip_, c_, main_->commands(), this, diagram_, diagram_->controls());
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
