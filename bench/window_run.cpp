// SPDX-License-Identifier: GPL-3.0-or-later
// One run of 32 walkers at SPEED km/h (default 1) on 10 km in the main window, "Massima velocità",
// from the click on "Convalida" to the end of the click on "Via", which returns once the run and
// the work after its final picture are done: the window's own path end to end, for a profiler
// (valgrind --tool=callgrind --toggle-collect='carovana::TripController::start*').
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <cstdio>
#include <cstdlib>

#include "window/carovana.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int speed = argc > 1 ? std::atoi(argv[1]) : 1;
    carovana::Carovana window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return 1;
    window.controls().Durata->setCurrentIndex(0);
    window.controls().SetFix->setValue(speed);
    window.controls().ManValida->click();
    window.controls().Via->click();
    std::printf("%s\n", window.controls().Tempo[0]->text().toUtf8().constData());
    return 0;
}
