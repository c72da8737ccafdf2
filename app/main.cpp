// SPDX-License-Identifier: GPL-3.0-or-later
// carovana: opens the main window and runs the event loop until the program is ended.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <QApplication>

#include "app/display_check.h"
#include "app/font_warm_up.h"
#include "app/language_option.h"
#include "app/picture_warm_up.h"
#include "window/carovana.h"
#include "window/language.h"

namespace {

int Print(const std::string& text) {
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
        std::fputs("carovana: cannot write to standard output\n", stderr);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Answered before the toolkit starts, so that it needs no display.
    if (std::find(args.begin(), args.end(), "--version") != args.end()) {
        return Print(std::string("carovana ") + CAROVANA_VERSION + "\n" + CAROVANA_LICENSE_LINE + "\n");
    }
    const auto language = carovana::app::ReadLanguageOption(args);
    if (language.error) {
        std::fprintf(stderr, "carovana: %s\n", language.error->c_str());
        return 2;
    }
    const auto request = carovana::app::ReadPlatformRequest(args, std::getenv("QT_QPA_PLATFORM"));
    auto environment = carovana::app::ThisEnvironment();
    if (const auto line = carovana::app::NoDisplayLine(request, environment)) {
        std::fprintf(stderr, "carovana: %s\n", line->c_str());
        return 1;
    }

    // A "Salva..." over the file-size limit fails and is told as a failed save, not a kill.
    std::signal(SIGXFSZ, SIG_IGN);
    carovana::app::FontWarmUp fonts;
    QApplication application(argc, argv);
    fonts.finish();
    const carovana::app::PictureWarmUp pictures;
    // The check's connection to the X server is let go only now that the toolkit has its own.
    environment = {};
    // Lets the desktop match the window to carovana.desktop and its icon.
    QGuiApplication::setDesktopFileName("carovana");
    // Italian unless asked for otherwise, on this command line or in the guide at an earlier start.
    if (!carovana::SetLanguage(carovana::StartLanguage(language.code))) {
        std::fputs("carovana: the English catalogue is not installed; the window stays in Italian\n", stderr);
    }
    carovana::Carovana window;
    window.show();
    return application.exec();
}
