// SPDX-License-Identifier: GPL-3.0-or-later
// floor_window: a window of carovana's size that shows the track as carovana opens, and nothing
// else; its time from the process's start to the track on the screen is the floor of carovana's.
#include <QApplication>
#include <QWidget>

#include "bench/floors/floor_track.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    floors::LayOutTrackWindow(window, "floor_window");
    window.show();
    return application.exec();
}
