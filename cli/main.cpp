// SPDX-License-Identifier: GPL-3.0-or-later
// carovana-sim: plans and runs one trip without a window and prints its figures, or a sweep of
// trips as a table; draws its track and its space-time diagram on request.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <QGuiApplication>

#include "cli/headless_run.h"
#include "cli/option_table.h"
#include "cli/options.h"
#include "cli/progress_bar.h"
#include "cli/report.h"
#include "cli/run_diagram.h"
#include "cli/sweep_command.h"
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
int FailedFile(carovana::cli::OptionKey key, const std::string& path, const carovana::WriteFailure& failure) {
    using Kind = carovana::WriteFailure::Kind;
    const auto& option = carovana::cli::OptionOf(key);
    std::string line = std::string(option.name) + ": cannot write " + carovana::Quoted(path) + " (" + failure.reason + ")";
    if (failure.kind == Kind::UnusablePath) {
        line += "; expects " + std::string(option.accepts);
        return Fail(kExitBadInput, line);
    }
    return Fail(kExitFailure, line);
}

int Print(std::string_view text) {
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
        return Fail(kExitFailure, "cannot write to standard output");
    }
    return 0;
}

// A picture asked for: which option, where it goes (a file or "-") and its bytes once drawn.
struct Picture {
    carovana::cli::OptionKey option;
    std::string path;
    QByteArray bytes;
};

// The diagram's text needs the toolkit's fonts, which an application object brings. No window is
// ever shown, so the offscreen platform always serves, whatever QT_QPA_PLATFORM names: a platform
// given on the command line wins over the variable. Empty when the toolkit cannot draw it.
QByteArray DrawDiagram(const carovana::cli::HeadlessRun& run, carovana::PictureFormat format) {
    // The toolkit's notes (a missing runtime folder, say) are not the runner's to print. A fatal
    // one (no platform plugin at all) would abort; it becomes one line and status 1 instead.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type != QtFatalMsg) return;
        const std::string first = message.section(QLatin1Char('\n'), 0, 0).toStdString();
        Fail(kExitFailure, std::string(carovana::cli::OptionName(carovana::cli::OptionKey::Diagram)) + ": the drawing toolkit cannot start (" + carovana::Quoted(first) + ")");
        std::_Exit(kExitFailure);
    });
    char name[] = "carovana-sim";
    char platformOption[] = "-platform";
    char platform[] = "offscreen";
    char* argv[] = {name, platformOption, platform, nullptr};
    int argc = 3;
    const QGuiApplication application(argc, argv);
    return carovana::cli::RunDiagramFile(run, format);
}

std::uint64_t ClockSeed() {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
}

// The file is checked before the first case is worked out; its rows then go through the writer
// as they come, so that a sweep of any size takes little memory, and a sweep that fails leaves the
// old file as it was.
int Sweep(const carovana::cli::Options& options) {
    using namespace carovana::cli;
    const SweepRequest& request = *options.sweep;
    if (request.csvPath) {
        if (const auto failure = carovana::CheckTarget(*request.csvPath)) {
            return FailedFile(OptionKey::Csv, *request.csvPath, *failure);
        }
    }
    SweepOutput output;
    output.seed = options.seed.value_or(ClockSeed());
    output.jobs = request.jobs > 0 ? request.jobs : AvailableCores();
    output.progressOnTerminal = BarCannotMix(STDERR_FILENO, request.csvPath ? -1 : STDOUT_FILENO);
    if (request.csvPath) {
        const auto failure = carovana::WriteWholeFileFrom(*request.csvPath, [&](const carovana::FileSink& sink) {
            EmitSweep(options, output, sink);
        });
        if (failure) return FailedFile(OptionKey::Csv, *request.csvPath, *failure);
        return 0;
    }
    const bool written = EmitSweep(options, output, [](std::string_view piece) {
        return std::fwrite(piece.data(), 1, piece.size(), stdout) == piece.size();
    });
    if (!written || std::fflush(stdout) != 0) return Fail(kExitFailure, "cannot write to standard output");
    return 0;
}

// Every target is checked before anything is drawn or written, so that a bad one leaves every file
// as it was; the pictures go to their files next, and standard output, which gets the table or the
// one picture sent there, comes last: a run that fails prints nothing there.
int Run(const carovana::cli::Options& options) {
    using namespace carovana::cli;
    if (options.sweep) return Sweep(options);
    std::vector<Picture> pictures;
    if (options.trackPath) pictures.push_back({OptionKey::Track, *options.trackPath, {}});
    if (options.diagramPath) pictures.push_back({OptionKey::Diagram, *options.diagramPath, {}});
    for (const auto& picture : pictures) {
        if (picture.path == kStandardOutput) continue;
        if (const auto failure = carovana::CheckTarget(picture.path)) {
            return FailedFile(picture.option, picture.path, *failure);
        }
    }

    const auto run = RunHeadless(options);
    const Report report = BuildReport(*run);
    for (auto& picture : pictures) {
        if (picture.option == OptionKey::Track) {
            picture.bytes = TrackPng(run->track, report.participants);
            if (picture.bytes.isEmpty()) return Fail(kExitFailure, std::string(OptionName(OptionKey::Track)) + ": cannot encode the picture as PNG");
        } else {
            picture.bytes = DrawDiagram(*run, options.diagramFormat);
            if (picture.bytes.isEmpty()) return Fail(kExitFailure, std::string(OptionName(OptionKey::Diagram)) + ": cannot draw the picture");
        }
    }

    const Picture* onStdout = nullptr;
    for (const auto& picture : pictures) {
        const std::string_view bytes(picture.bytes.constData(), static_cast<std::size_t>(picture.bytes.size()));
        if (picture.path == kStandardOutput) {
            onStdout = &picture;
        } else if (const auto failure = carovana::WriteWholeFile(picture.path, bytes)) {
            return FailedFile(picture.option, picture.path, *failure);
        }
    }
    if (onStdout != nullptr) {
        return Print(std::string_view(onStdout->bytes.constData(), static_cast<std::size_t>(onStdout->bytes.size())));
    }
    return Print(options.json ? FormatJson(report) : FormatTable(report, options.events));
}

}  // namespace

int main(int argc, char** argv) {
    using namespace carovana::cli;
    // Under a file-size limit a write past it would kill the runner with no word and leave the
    // writer's temporary behind; ignored, it fails with EFBIG and is reported as a failed write.
    signal(SIGXFSZ, SIG_IGN);
    // A reader that has gone (carovana-sim ... | head) would kill the runner with no word: ignored,
    // the write fails with EPIPE and is reported as any output that cannot be written.
    signal(SIGPIPE, SIG_IGN);
    const ParseResult parsed = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (std::holds_alternative<HelpRequest>(parsed)) {
        return Print(UsageText());
    }
    if (std::holds_alternative<VersionRequest>(parsed)) {
        return Print(std::string("carovana-sim ") + CAROVANA_VERSION + "\n" + CAROVANA_LICENSE_LINE + "\n");
    }
    if (const auto* error = std::get_if<ParseError>(&parsed)) return Fail(kExitBadInput, error->message);
    try {
        return Run(std::get<Options>(parsed));
    } catch (const std::bad_alloc&) {
        // A sweep that could not go on: its threads have ended and a temporary file is gone.
        return Fail(kExitFailure, "out of memory");
    } catch (const std::exception& e) {
        return Fail(kExitFailure, e.what());
    }
}
