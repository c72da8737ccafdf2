// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/destroyed_windows.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "window/window_destroyed.h"

namespace carovana {

namespace {

// The shown top-level widget whose native window is id, if any is the program's.
QWidget* TopLevelOf(WId id) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->windowHandle() != nullptr && w->windowHandle()->handle() != nullptr && w->internalWinId() == id) return w;
    }
    return nullptr;
}

bool IsOver(const QWidget* dialog, const QWidget* window) {
    for (const QWidget* p = dialog->parentWidget(); p != nullptr; p = p->parentWidget()) {
        if (p == window) return true;
    }
    return false;
}

void LetGo(QWidget* window) {
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
        dialog->reject();
    } else {
        window->hide();
    }
    if (QWindow* handle = window->windowHandle()) handle->destroy();
}

}  // namespace

DestroyedWindows::DestroyedWindows(QWidget* main, std::function<void()> mainDestroyed)
    : main_(main), mainDestroyed_(std::move(mainDestroyed)) {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

DestroyedWindows::~DestroyedWindows() {
    if (QCoreApplication::instance() != nullptr) QCoreApplication::instance()->removeNativeEventFilter(this);
}

void DestroyedWindows::Forget(QWidget* window) {
    // The dialogs opened over it first: one of them may hold the program modal.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != window && w->isVisible() && qobject_cast<QDialog*>(w) != nullptr && IsOver(w, window)) LetGo(w);
    }
    LetGo(window);
}

// The toolkit goes on with the event once this returns, so what follows is done from the next
// turn of the event loop (or the next pump of a run, or of a dialog's own loop), not from in here.
bool DestroyedWindows::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    const std::optional<WId> id = DestroyedWindow(eventType, message);
    if (!id) return false;
    if (main_ != nullptr && IsWindowDestroyed(eventType, message, main_->internalWinId())) {
        QTimer::singleShot(0, main_, mainDestroyed_);
        return false;
    }
    if (QWidget* window = TopLevelOf(*id)) {
        QTimer::singleShot(0, window, [gone = QPointer<QWidget>(window)] {
            if (gone) Forget(gone);
        });
    }
    return false;
}

}  // namespace carovana
