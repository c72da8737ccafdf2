// SPDX-License-Identifier: GPL-3.0-or-later
// DestroyedWindows: every top-level window of the program watched for another X client destroying
// it (xdotool windowclose, an XDestroyWindow), which the toolkit reports no other way. The main
// window gone ends the program; any other is forgotten, so that nothing waits on it.
#pragma once

#include <functional>

#include <QAbstractNativeEventFilter>

class QWidget;

namespace carovana {

class DestroyedWindows : public QAbstractNativeEventFilter {
public:
    // main is the program's main window; mainDestroyed is called, from the event loop, once it is gone.
    DestroyedWindows(QWidget* main, std::function<void()> mainDestroyed);
    ~DestroyedWindows() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    // A window other than the main one is gone: a dialog or notice counts as cancelled, and any
    // dialog open over the window goes with it; the window's native side is let go, so that it is
    // made afresh when the window is next shown.
    static void Forget(QWidget* window);

private:
    QWidget* main_;
    std::function<void()> mainDestroyed_;
};

}  // namespace carovana
