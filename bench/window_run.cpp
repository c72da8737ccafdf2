// SPDX-License-Identifier: GPL-3.0-or-later
// One run of 32 walkers at SPEED km/h (default 1) on 10 km in the main window, "Massima velocità",
// from the click on "Convalida" to the end of the click on "Via", which returns once the run and
// the work after its final picture are done: the window's own path end to end, for a profiler
// (valgrind --tool=callgrind --toggle-collect='carovana::TripController::start*'). With MOVES, it
// then moves the finished trip MOVES times between its start and the moment at FRACTION of it
// (default 0.5) and prints the median time of a move there, in the program, in milliseconds.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "window/carovana.h"
#include "window/trip/trip_controller.h"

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
    const int moves = argc > 2 ? std::atoi(argv[2]) : 0;
    const double fraction = argc > 3 ? std::atof(argv[3]) : 0.5;
    carovana::TripController& trip = window.trip();
    const double to = fraction * trip.reachedHours();
    std::vector<double> ms;
    for (int k = 0; k < moves; ++k) {
        trip.moveTo(0);
        QApplication::processEvents();
        const auto t0 = std::chrono::steady_clock::now();
        trip.moveTo(to);
        QApplication::processEvents();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    if (!ms.empty()) {
        std::sort(ms.begin(), ms.end());
        std::printf("a move to %.2f of the trip: median %.3f ms over %d\n", fraction, ms[ms.size() / 2], moves);
    }
    return 0;
}
