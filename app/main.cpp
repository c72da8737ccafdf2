// carovana: opens the main window and runs the event loop until the program is ended.
#include <QApplication>

#include "window/carovana.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // Lets the desktop match the window to carovana.desktop and its icon.
    QGuiApplication::setDesktopFileName("carovana");
    carovana::Carovana window;
    window.show();
    return application.exec();
}
