// SPDX-License-Identifier: GPL-3.0-or-later
// Presses "Esci" (or its key, Ctrl+Q) in a chosen state and leaves it to the program to end;
// ctest wants status 0.
// Any way back from the click is a fault, reported with a status of its own.
#include <cstdio>
#include <cstring>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "tests/window/user_actions.h"
#include "window/carovana.h"
#include "tests/support/own_settings.h"

using carovana::Carovana;
using carovana::testing::Click;
using carovana::testing::Later;
using carovana::testing::Press;

namespace {

// Two runs wait under the one in which Esci is pressed: each suspended, then cleared.
void PressEsciOverWaitingRuns(Carovana& w, int depth) {
    Click(w.controls().ManValida);
    Later([&w, depth] {
        Click(w.controls().Ferma);
        Later([&w, depth] {
            Click(w.controls().Ripristina);
            if (depth == 2) {
                Click(w.controls().Fine);
                std::fprintf(stderr, "Esci returned with %d runs waiting\n", depth);
                std::_Exit(3);
            }
            PressEsciOverWaitingRuns(w, depth + 1);
        });
    });
    Click(w.controls().Via);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    carovana::testing::UseOwnSettings();
    Carovana window;
    window.show();
    window.controls().Durata->setCurrentIndex(0);
    const bool nested = argc > 1 && std::strcmp(argv[1], "nested") == 0;
    const bool key = argc > 1 && std::strcmp(argv[1], "key") == 0;
    Later([&] {
        if (nested) {
            PressEsciOverWaitingRuns(window, 1);
        } else if (key) {
            window.activateWindow();
            if (!QTest::qWaitForWindowActive(&window)) {
                std::fprintf(stderr, "the window never became active\n");
                std::_Exit(5);
            }
            Click(window.controls().ManValida);
            Click(window.controls().Via);
            Press(&window, Qt::Key_Q, Qt::ControlModifier);
            // Ctrl+Q over a finished run is Esci: the program ends from the event loop.
        } else {
            Click(window.controls().ManValida);
            Click(window.controls().Via);
            Click(window.controls().Fine);
        }
    });
    // A program that does not end within the test's time after Esci has hung.
    const auto deadline = carovana::testing::TestDeadline(std::chrono::seconds(10));
    QTimer::singleShot(deadline, [deadline] {
        std::fprintf(stderr, "still running %lld s after Esci\n", static_cast<long long>(deadline.count()));
        std::_Exit(4);
    });
    return application.exec();
}
