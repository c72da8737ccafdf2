// carovana-sim: plans and runs one trip without a window and prints its figures.
#include <cstdio>
#include <exception>
#include <string>
#include <variant>
#include <vector>

#include <QGuiApplication>

#include "cli/headless_run.h"
#include "cli/options.h"
#include "cli/report.h"
#include "cli/run_diagram.h"
#include "cli/track_image.h"
#include "text/quoted.h"

namespace {

constexpr int kExitBadInput = 2;
constexpr int kExitFailure = 1;

int Fail(int status, const std::string& message) {
    std::fprintf(stderr, "carovana-sim: %s\n", message.c_str());
    return status;
}

// A place that cannot be used is bad input; a write that failed there is a failure.
int FailedFile(const std::string& option, const std::string& path, const carovana::WriteFailure& failure,
               const std::string& expects) {
    using Kind = carovana::WriteFailure::Kind;
    std::string line = option + ": cannot write " + carovana::Quoted(path) + " (" + failure.reason + ")";
    if (failure.kind == Kind::UnusablePath) {
        line += "; expects " + expects;
        return Fail(kExitBadInput, line);
    }
    return Fail(kExitFailure, line);
}

int Print(const std::string& text) {
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
        return Fail(kExitFailure, "cannot write to standard output");
    }
    return 0;
}

// Everything is decided before the first byte reaches stdout, so a failure prints nothing there.
int Run(const carovana::cli::Options& options) {
    using namespace carovana::cli;
    const auto run = RunHeadless(options);
    const Report report = BuildReport(*run);
    const std::string output = options.json ? FormatJson(report) : FormatTable(report, options.events);
    if (options.trackPath) {
        if (const auto failure = WriteTrackImage(run->track, report.participants, *options.trackPath)) {
            return FailedFile("--track", *options.trackPath, *failure, "the path of a PNG file to write");
        }
    }
    if (options.diagramPath) {
        // The diagram's text needs the toolkit's fonts, which an application object brings; no
        // window is ever shown, so no display is needed.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // The toolkit's notes (a missing runtime folder, say) are not the runner's to print: a
        // failure comes back as a result and is reported in one line.
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        int argc = 1;
        char name[] = "carovana-sim";
        char* argv[] = {name, nullptr};
        const QGuiApplication application(argc, argv);
        if (const auto failure = WriteRunDiagram(*run, *options.diagramPath, options.diagramFormat)) {
            return FailedFile("--diagram", *options.diagramPath, *failure,
                              "the path of a picture to write, ending in .svg, .png or .pdf");
        }
    }
    return Print(output);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace carovana::cli;
    const ParseResult parsed = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (std::holds_alternative<HelpRequest>(parsed)) {
        return Print(UsageText());
    }
    if (std::holds_alternative<VersionRequest>(parsed)) {
        return Print(std::string("carovana-sim ") + CAROVANA_VERSION + "\n");
    }
    if (const auto* error = std::get_if<ParseError>(&parsed)) return Fail(kExitBadInput, error->message);
    try {
        return Run(std::get<Options>(parsed));
    } catch (const std::exception& e) {
        return Fail(kExitFailure, e.what());
    }
}
