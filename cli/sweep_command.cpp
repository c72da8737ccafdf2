// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/sweep_command.h"

#include <sched.h>

#include <string>
#include <thread>

#include "sweep/csv_row.h"
#include "cli/json_row.h"
#include "cli/progress_bar.h"
#include "cli/sweep_cases.h"
#include "sweep/sweep_runner.h"

namespace carovana::cli {

namespace {

// Runs a sweep over its grid and streams the rows out as text: each case's figures are appended to
// one buffer, which goes to the sink when it reaches kPiece and once more at the end. A refusal by
// the sink leaves the run as an exception and comes back to the caller as false.
constexpr std::size_t kPiece = 64 * 1024;

// Thrown from the row callback, which returns nothing that could stop RunSweep; EmitSweep turns it
// into false.
struct SinkRefused {};

}  // namespace

bool EmitSweep(const Options& options, const SweepOutput& output, const FileSink& sink) {
    const SweepRequest& request = *options.sweep;
    const SweepGrid grid = SweepCases(options, output.seed);
    SweepWork work;
    work.run = request.run;
    work.jobs = output.jobs;
    work.slice = SliceOf(request.shard);

    std::string piece;
    // Leaves room past kPiece for the row that crosses it, since the size is tested only after a
    // row is appended.
    piece.reserve(kPiece + 4096);
    const CsvStyle style = request.decimalComma ? CsvStyle::DecimalComma : CsvStyle::Plain;
    if (!options.json && request.shard.part == 1) piece += CsvHeader(request.run, style);
    ProgressBar bar(CasesIn(grid, work.slice), output.progressOnTerminal);
    std::uint64_t done = 0;
    try {
        RunSweep(grid, work, [&](const CaseFigures& figures) {
            if (options.json) {
                AppendJsonRow(piece, figures);
            } else {
                AppendCsvRow(piece, figures, style);
            }
            if (piece.size() >= kPiece) {
                if (!sink(piece)) throw SinkRefused{};
                piece.clear();
            }
            bar.advance(++done);
        });
    } catch (const SinkRefused&) {
        return false;
    }
    bar.finish();
    // The last rows, fewer than kPiece bytes, are still in piece here.
    return piece.empty() || sink(piece);
}

int AvailableCores() {
    cpu_set_t set;
    // The affinity mask can allow fewer cores than the machine has, so it is asked first;
    // hardware_concurrency may give 0 when it does not know, hence the floor of 1 below.
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int count = CPU_COUNT(&set);
        if (count > 0) return count;
    }
    const unsigned hardware = std::thread::hardware_concurrency();
    return hardware > 0 ? static_cast<int>(hardware) : 1;
}

}  // namespace carovana::cli
