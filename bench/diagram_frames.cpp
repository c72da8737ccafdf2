// SPDX-License-Identifier: GPL-3.0-or-later
// The diagram's window following a run, inside the program: the heaviest case (32 at 1 km/h on
// 10 km) at the pace chosen, with the diagram open at the runner's size, 1000 x 600. Prints how
// many frames the run showed and how many times the diagram was painted, and its paint times.
// Usage: diagram_frames [DURATA] (an entry of "Durata": 0 "Massima velocità", 1 "5 s", ...; 1 by
// default) [closed]: with "closed" the diagram stays closed and only the run's time is printed.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>

#include "window/carovana.h"
#include "window/diagram/diagram_view.h"
#include "window/diagram/diagram_window.h"
#include "window/main/main_controls.h"
#include "window/main/track_view.h"
#include "window/trip/trip_controller.h"

namespace {

using namespace carovana;

// Counts the paints a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// The event loop turned for ms milliseconds.
void Wait(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Whether the window is on the screen within a few seconds.
bool Exposed(QWidget* widget) {
    for (int k = 0; k < 500; ++k) {
        if (widget->windowHandle() != nullptr && widget->windowHandle()->isExposed()) return true;
        Wait(10);
    }
    return false;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int durata = argc > 1 ? std::stoi(argv[1]) : 1;
    const bool open = !(argc > 2 && std::string(argv[2]) == "closed");
    Carovana window;
    window.show();
    if (!Exposed(&window)) return 1;
    const MainControls& c = window.controls();
    c.SetFix->setValue(1);
    c.Durata->setCurrentIndex(durata);
    // The frames the run shows: the track changes at each.
    int frames = 0;
    QObject::connect(&window.trip(), &TripController::frameShown, [&] { ++frames; });
    DiagramView* view = nullptr;
    if (open) {
        c.Diagramma->click();
        if (!Exposed(window.diagram())) return 1;
        view = window.diagram()->controls().view;
    }
    c.ManValida->click();
    Wait(300);
    PaintCounter diagram(view != nullptr ? static_cast<QWidget*>(view) : &window);
    // The paint times, read whenever a paint has changed them: the run turns the event loop.
    std::vector<double> paintSeconds;
    double last = -1;
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (view != nullptr && view->lastPaintSeconds() != last) {
            last = view->lastPaintSeconds();
            paintSeconds.push_back(last);
        }
    });
    poll.start();
    frames = 0;
    diagram.paints = 0;
    QElapsedTimer clock;
    clock.start();
    c.Via->click();  // returns once the run has ended
    const double seconds = clock.nsecsElapsed() * 1e-9;
    Wait(200);
    std::printf("run %.3f s; %d frames shown", seconds, frames);
    if (view != nullptr) {
        std::printf(", diagram %d times (%.1f a second); its paints: median %.2f ms, largest %.2f ms over %zu read",
                    diagram.paints, diagram.paints / seconds, Median(paintSeconds) * 1e3,
                    paintSeconds.empty() ? 0.0 : *std::max_element(paintSeconds.begin(), paintSeconds.end()) * 1e3,
                    paintSeconds.size());
    }
    std::printf("\n");
    if (argc > 3) {
        for (const double p : paintSeconds) std::printf(" %.2f", p * 1e3);
        std::printf("\n");
    }
    return 0;
}
