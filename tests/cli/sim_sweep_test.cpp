// SPDX-License-Identifier: GPL-3.0-or-later
// carovana-sim's sweeps as a user runs them: their rows against single runs, threads, parts, files,
// refusals and the progress bar.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "support/csv_reader.h"
#include "support/in_child.h"
#include "json_fields.h"
#include "support/run_process.h"
#include "support/temp_folder.h"
#include "usage_error.h"

namespace carovana::cli {
namespace {

using carovana::testing::CsvRecord;
using testing::Field;
using testing::Items;
using carovana::testing::ProcessResult;
using carovana::testing::ReadCsv;
using carovana::testing::RunProcess;
using Args = std::vector<std::string>;

ProcessResult Sim(const Args& args) { return RunProcess(CAROVANA_SIM_PATH, args); }

Args Join(Args a, const Args& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A CSV table read back: its header and, for each row, a field by its column's name.
struct Table {
    CsvRecord header;
    std::vector<CsvRecord> rows;
    std::string at(std::size_t row, const std::string& column) const {
        for (std::size_t k = 0; k < header.size(); ++k) {
            if (header[k] == column) return rows.at(row).at(k);
        }
        ADD_FAILURE() << "no column " << column;
        return "";
    }
};

Table ReadTable(const std::string& text) {
    Table table;
    const auto records = ReadCsv(text);
    EXPECT_TRUE(records.has_value()) << "not CSV:\n" << text.substr(0, 400);
    if (!records || records->empty()) return table;
    table.header = records->front();
    table.rows.assign(records->begin() + 1, records->end());
    for (const auto& row : table.rows) EXPECT_EQ(row.size(), table.header.size());
    return table;
}

double Number(const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    EXPECT_TRUE(!text.empty() && *end == '\0') << "not a number: " << text;
    return value;
}

// Single runs in the order a grid lists them: each axis is an option with its values, the last
// varied fastest.
std::vector<Args> Grid(const Args& base, const std::vector<std::pair<std::string, Args>>& axes) {
    std::vector<Args> cases{base};
    for (const auto& [option, values] : axes) {
        std::vector<Args> next;
        for (const auto& c : cases) {
            for (const auto& value : values) next.push_back(Join(c, {option, value}));
        }
        cases = next;
    }
    return cases;
}

TEST(CarovanaSimSweep, RowsHoldTheFiguresOfTheSingleRunsOfTheirCases) {
    const struct {
        std::string name;
        Args sweep;
        std::vector<Args> singles;
    } cases[] = {
        {"the length, in steps of 7",
         {"--fixed", "10", "--count", "3", "--vary", "length=1:50:7"},
         Grid({"--fixed", "10", "--count", "3"}, {{"--length", {"1", "8", "15", "22", "29", "36", "43", "50"}}})},
        {"the count, the last value short of TO",
         {"--fixed", "25", "--length", "13", "--vary", "count=2:32:10"},
         Grid({"--fixed", "25", "--length", "13"}, {{"--count", {"2", "12", "22", "32"}}})},
        {"repeated random classes over lengths, the seeds fastest",
         {"--random", "60", "--count", "6", "--seed", "2024", "--repeat", "3", "--vary", "length=5:15:5"},
         Grid({"--random", "60", "--count", "6"}, {{"--length", {"5", "10", "15"}}, {"--seed", {"2024", "2025", "2026"}}})},
        {"speeds given one by one, over lengths",
         {"--speeds", "30,10,20", "--vary", "length=10:40:15"},
         Grid({"--speeds", "30,10,20"}, {{"--length", {"10", "25", "40"}}})},
        {"the random maximum, one seed for every value",
         {"--vary", "max=10:90:40", "--count", "32", "--seed", "5"},
         Grid({"--count", "32", "--seed", "5"}, {{"--random", {"10", "50", "90"}}})},
        {"a grid of the fixed speed and the length, in the order given",
         {"--vary", "speed=1:99:49", "--count", "4", "--vary", "length=2:3"},
         Grid({"--count", "4"}, {{"--fixed", {"1", "50", "99"}}, {"--length", {"2", "3"}}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProcessResult r = Sim(Join(c.sweep, {"--run"}));
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        const Table table = ReadTable(r.out);
        ASSERT_EQ(table.rows.size(), c.singles.size());
        for (std::size_t k = 0; k < c.singles.size(); ++k) {
            SCOPED_TRACE("case " + std::to_string(k));
            const ProcessResult one = Sim(Join(c.singles[k], {"--json"}));
            ASSERT_EQ(one.status, 0) << one.err;
            const std::string& json = one.out;
            EXPECT_EQ(table.at(k, "count"), Field(json, "participants"));
            EXPECT_EQ(table.at(k, "length_km"), Field(json, "length_km"));
            EXPECT_EQ(table.at(k, "group_size"), Field(json, "group_size"));
            EXPECT_EQ(table.at(k, "predicted"), Field(json, "predicted"));
            EXPECT_EQ(table.at(k, "elapsed"), Field(json, "elapsed"));
            EXPECT_EQ(table.at(k, "passes"), Field(json, "passes"));
            for (const char* name : {"predicted_hours", "lower_bound_hours", "walking_alone_hours", "elapsed_hours"}) {
                EXPECT_EQ(Number(table.at(k, name)), Number(Field(json, name))) << name;
            }
            EXPECT_EQ(Number(table.at(k, "saved_hours")),
                      Number(Field(json, "walking_alone_hours")) - Number(Field(json, "predicted_hours")));
            std::string speeds;
            for (const auto& row : Items(Field(json, "rows"))) speeds += (speeds.empty() ? "" : " ") + Field(row, "speed");
            EXPECT_EQ(table.at(k, "speeds"), speeds);
        }
    }
}

TEST(CarovanaSimSweep, JsonLinesCarryTheSameFieldsAsTheCsv) {
    const Args sweep = {"--random", "40", "--count", "5", "--seed", "7", "--repeat", "4", "--run"};
    const ProcessResult csv = Sim(sweep);
    const ProcessResult json = Sim(Join(sweep, {"--json"}));
    ASSERT_EQ(csv.status, 0) << csv.err;
    ASSERT_EQ(json.status, 0) << json.err;
    const Table table = ReadTable(csv.out);
    std::vector<QJsonObject> lines;
    std::size_t begin = 0;
    while (begin < json.out.size()) {
        const auto end = json.out.find('\n', begin);
        ASSERT_NE(end, std::string::npos) << "the last line is not ended";
        QJsonParseError error{};
        const auto document = QJsonDocument::fromJson(QByteArray::fromStdString(json.out.substr(begin, end - begin)), &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << json.out.substr(begin, end - begin);
        lines.push_back(document.object());
        begin = end + 1;
    }
    ASSERT_EQ(lines.size(), table.rows.size());
    for (std::size_t k = 0; k < lines.size(); ++k) {
        SCOPED_TRACE("line " + std::to_string(k));
        const QJsonObject& line = lines[k];
        EXPECT_EQ(static_cast<std::size_t>(line.size()), table.header.size());
        for (const auto& column : table.header) {
            const QJsonValue value = line.value(QString::fromStdString(column));
            const std::string cell = table.at(k, column);
            if (value.isString()) {
                EXPECT_EQ(value.toString().toStdString(), cell) << column;
            } else if (value.isArray()) {
                std::string joined;
                for (const auto& item : value.toArray()) joined += (joined.empty() ? "" : " ") + std::to_string(item.toInt());
                EXPECT_EQ(joined, cell) << column;
            } else {
                ASSERT_TRUE(value.isDouble()) << column << " is missing or not a number";
                EXPECT_EQ(value.toDouble(), Number(cell)) << column;
            }
        }
    }
}

TEST(CarovanaSimSweep, OutputIsTheSameWhateverTheNumberOfThreads) {
    for (const Args& sweep : {Args{"--random", "99", "--count", "32", "--seed", "11", "--repeat", "40", "--run"},
                              Args{"--fixed", "7", "--vary", "count=2:32:3", "--vary", "length=1:50:12", "--run", "--json"}}) {
        SCOPED_TRACE(sweep[0] + " " + sweep[1]);
        const ProcessResult one = Sim(Join(sweep, {"--jobs", "1"}));
        ASSERT_EQ(one.status, 0) << one.err;
        ASSERT_GT(one.out.size(), 1000u);
        for (const char* jobs : {"2", "8", "64"}) {
            const ProcessResult many = Sim(Join(sweep, {"--jobs", jobs}));
            ASSERT_EQ(many.status, 0) << many.err;
            EXPECT_TRUE(many.out == one.out) << "--jobs " << jobs << " differs from --jobs 1";
        }
        const ProcessResult cores = Sim(sweep);
        EXPECT_TRUE(cores.out == one.out) << "the default number of threads differs from --jobs 1";
    }
}

TEST(CarovanaSimSweep, PartsJoinedHoldTheWholeEveryNthRowFromTheKth) {
    const struct {
        Args sweep;
        int parts;
    } cases[] = {
        {{"--random", "50", "--count", "8", "--seed", "3", "--repeat", "10", "--vary", "length=1:3", "--run"}, 4},
        {{"--fixed", "20", "--vary", "count=2:32", "--vary", "length=1:50"}, 7},
        {{"--fixed", "20", "--count", "3", "--vary", "length=1:5"}, 8},  // more parts than cases
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sweep[0] + " in " + std::to_string(c.parts) + " parts");
        const ProcessResult whole = Sim(c.sweep);
        ASSERT_EQ(whole.status, 0) << whole.err;
        const Table all = ReadTable(whole.out);
        std::string joined;
        for (int part = 1; part <= c.parts; ++part) {
            const ProcessResult r = Sim(Join(c.sweep, {"--shard", std::to_string(part) + "/" + std::to_string(c.parts)}));
            ASSERT_EQ(r.status, 0) << r.err;
            const auto records = ReadCsv(r.out);
            ASSERT_TRUE(records.has_value());
            // Only the first part has the header, so that the parts joined have one.
            const std::size_t first = part == 1 ? 1 : 0;
            if (part == 1) {
                ASSERT_FALSE(records->empty());
                EXPECT_EQ(records->front(), all.header);
            }
            std::vector<CsvRecord> expected;
            for (std::size_t k = static_cast<std::size_t>(part - 1); k < all.rows.size(); k += static_cast<std::size_t>(c.parts)) {
                expected.push_back(all.rows[k]);
            }
            EXPECT_EQ(std::vector<CsvRecord>(records->begin() + static_cast<long>(first), records->end()), expected)
                << "part " << part;
            joined += r.out;
        }
        // Joined with cat: one header and every row of the whole exactly once.
        const Table parts = ReadTable(joined);
        EXPECT_EQ(parts.header, all.header);
        std::multiset<CsvRecord> a(all.rows.begin(), all.rows.end()), b(parts.rows.begin(), parts.rows.end());
        EXPECT_TRUE(a == b);
    }
}

class CarovanaSimSweepFiles : public carovana::testing::TempFolder {};

// The plain table as a decimal-comma spreadsheet reads it: each field's point a comma, ";" between
// the fields. No field of the table holds a ";", so none needs quotes.
std::string WithDecimalCommas(const std::string& plain) {
    const auto records = ReadCsv(plain);
    EXPECT_TRUE(records.has_value());
    std::string out;
    for (const auto& record : records.value_or(std::vector<CsvRecord>{})) {
        for (std::size_t k = 0; k < record.size(); ++k) {
            std::string field = record[k];
            EXPECT_EQ(field.find(';'), std::string::npos) << field;
            std::replace(field.begin(), field.end(), '.', ',');
            out += (k > 0 ? ";" : "") + field;
        }
        out += '\n';
    }
    return out;
}

TEST_F(CarovanaSimSweepFiles, DecimalCommaWritesTheSameFieldsWithSemicolonsAndDecimalCommas) {
    // The first sweep's plain table is the README's, byte for byte: the option changes nothing without it.
    const Args readme = {"--random", "40", "--count", "8", "--seed", "7", "--repeat", "3", "--run"};
    const ProcessResult plain = Sim(readme);
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(plain.out,
              "count,length_km,seed,speeds,group_size,predicted_hours,predicted,lower_bound_hours,walking_alone_hours,"
              "saved_hours,elapsed_hours,elapsed,passes\n"
              "8,10,7,3 6 7 30 33 36 36 38,3,0.39849568347223085,0h23m55s,0.3984956834722308,3.3333333333333335,"
              "2.9348376498611026,0.39849589843747235,0h23m55s,4049\n"
              "8,10,8,9 13 19 20 26 35 35 37,5,0.3524860982366602,0h21m09s,0.35248609823666016,1.1111111111111112,"
              "0.7586250128744509,0.3524862304687273,0h21m09s,3589\n"
              "8,10,9,2 7 10 20 21 33 35 36,5,0.42716869097451715,0h25m38s,0.42716869097451726,5,4.572831309025483,"
              "0.427168847656219,0h25m38s,4345\n");
    for (const Args& sweep : {readme, Args{"--fixed", "10", "--vary", "count=2:32:5", "--vary", "length=1:50:9"},
                              Args{"--fixed", "7", "--count", "4", "--vary", "length=1:50", "--run", "--shard", "2/3"}}) {
        SCOPED_TRACE(sweep[0] + " " + sweep[1] + " " + sweep.back());
        const ProcessResult table = Sim(sweep);
        const ProcessResult comma = Sim(Join(sweep, {"--decimal-comma"}));
        ASSERT_EQ(table.status, 0) << table.err;
        ASSERT_EQ(comma.status, 0) << comma.err;
        EXPECT_EQ(comma.err, "");
        EXPECT_EQ(comma.out, WithDecimalCommas(table.out));
        EXPECT_EQ(comma.out.find('.'), std::string::npos);
        EXPECT_NE(comma.out.find(','), std::string::npos);
        // A reader told of the semicolons finds the plain table's records, decimals aside.
        const auto records = ReadCsv(comma.out, ';');
        ASSERT_TRUE(records.has_value());
        EXPECT_EQ(records->size(), ReadCsv(table.out)->size());
        // To a file, the same bytes.
        const auto file = folder_ / "foglio.csv";
        const ProcessResult written = Sim(Join(sweep, {"--csv", file.string(), "--decimal-comma"}));
        EXPECT_EQ(written.status, 0) << written.err;
        EXPECT_EQ(written.out, "");
        EXPECT_EQ(carovana::testing::FileContents(file), comma.out);
    }
}

TEST_F(CarovanaSimSweepFiles, CsvFileHoldsWhatStandardOutputWouldAndReplacesAnOldOne) {
    const Args sweep = {"--random", "30", "--count", "4", "--seed", "1", "--repeat", "5", "--vary", "length=3:4", "--run"};
    const ProcessResult shown = Sim(sweep);
    ASSERT_EQ(shown.status, 0) << shown.err;
    const auto file = folder_ / "sweep.csv";
    carovana::testing::WriteFile(file, "old\n");
    const ProcessResult written = Sim(Join(sweep, {"--csv", file.string()}));
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(written.out, "");
    EXPECT_EQ(written.err, "");
    EXPECT_EQ(carovana::testing::FileContents(file), shown.out);
    EXPECT_EQ(Entries(), std::vector<std::string>{"sweep.csv"});
    // "-" is standard output, as for the pictures, not a file of that name.
    const ProcessResult dashed = Sim(Join(sweep, {"--csv", "-"}));
    EXPECT_EQ(dashed.status, 0) << dashed.err;
    EXPECT_EQ(dashed.out, shown.out);
    EXPECT_FALSE(std::filesystem::exists("-"));
}

TEST_F(CarovanaSimSweepFiles, BadInputIsOneLineAndStatusTwoWithNothingWritten) {
    const Args fixed = {"--fixed", "10", "--count", "3"};
    const struct {
        Args args;
        std::string named;
        std::string namedWithCsv = "";  // what a --csv added is refused for, where that comes first
    } cases[] = {
        {Join(fixed, {"--vary", "length=9:3"}), "FROM is greater than TO"},
        {Join(fixed, {"--vary", "length=1:9:0"}), "STEP"},
        {{"--fixed", "10", "--vary", "count=1:5"}, "count=1:5"},
        {{"--count", "3", "--vary", "speed=0:10"}, "speed=0:10"},
        {Join(fixed, {"--vary", "length=1:51"}), "length=1:51"},
        {{"--count", "3", "--vary", "max=5:100"}, "max=5:100"},
        {Join(fixed, {"--vary", "width=1:3"}), "width"},
        {Join(fixed, {"--vary", "length=1"}), "--vary"},
        {Join(fixed, {"--vary", "length=a:b"}), "--vary"},
        {Join(fixed, {"--vary", "length"}), "--vary"},
        {Join(fixed, {"--vary", "length=1:2:3:4"}), "--vary"},
        {Join(fixed, {"--vary", "length=-1:2"}), "--vary"},
        {Join(fixed, {"--vary", "length=1:2", "--vary", "length=3:4"}), "given twice"},
        {Join(fixed, {"--repeat", "3"}), "--repeat"},
        {{"--random", "9", "--count", "3", "--repeat", "0"}, "--repeat"},
        {{"--seed", "1", "--vary", "count=2:32", "--vary", "length=1:50", "--vary", "max=1:99", "--repeat", "7"},
         "1000000"},
        {Join(fixed, {"--vary", "length=1:2", "--jobs", "0"}), "--jobs"},
        {Join(fixed, {"--vary", "length=1:2", "--shard", "3/2"}), "--shard"},
        {Join(fixed, {"--vary", "length=1:2", "--shard", "0/2"}), "--shard"},
        {Join(fixed, {"--vary", "length=1:2", "--shard", "1/0"}), "--shard"},
        {Join(fixed, {"--vary", "length=1:2", "--shard", "half"}), "--shard"},
        {{"--random", "9", "--count", "3", "--repeat", "4", "--shard", "1/2"}, "--seed"},
        {Join(fixed, {"--run"}), "--run"},
        {Join(fixed, {"--jobs", "2"}), "--jobs"},
        {Join(fixed, {"--vary", "length=1:2", "--track", "t.png"}), "--track"},
        {Join(fixed, {"--vary", "length=1:2", "--events"}), "--events"},
        {Join(fixed, {"--vary", "length=1:2", "--json", "--csv", "x.csv"}), "--json"},
        {Join(fixed, {"--decimal-comma"}), "--decimal-comma: goes only with a sweep", "--csv: goes only with a sweep"},
        {Join(fixed, {"--json", "--decimal-comma"}), "--decimal-comma", "--csv: goes only with a sweep"},
        {Join(fixed, {"--vary", "length=1:2", "--json", "--decimal-comma"}), "--decimal-comma: goes only with the CSV",
         "--json and --csv"},
        {Join(fixed, {"--vary", "length=1:2", "--decimal-comma=yes"}), "--decimal-comma: takes no value"},
        {Join(fixed, {"--vary", "length=1:2", "--decimal-comma", "--decimal-comma"}), "--decimal-comma: given twice"},
        {{"--random", "9", "--count", "3", "--vary", "speed=1:3"}, "--vary speed"},
        {Join(fixed, {"--vary", "speed=1:3"}), "--fixed"},
        {Join(fixed, {"--vary", "count=2:3"}), "--count"},
        {Join(fixed, {"--length", "4", "--vary", "length=1:3"}), "--length"},
        {{"--speeds", "10,20", "--vary", "count=2:4"}, "--vary count"},
        {Join(fixed, {"--vary", "length=1:2", "--csv", (folder_ / "missing" / "x.csv").string()}), "--csv"},
        {Join(fixed, {"--vary", "length=1:2", "--csv", folder_.string()}), "--csv"},
    };
    const auto kept = folder_ / "kept.csv";
    carovana::testing::WriteFile(kept, "kept\n");
    for (const auto& c : cases) {
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        EXPECT_TRUE(carovana::testing::RefusedAsUsage([&] { return Sim(c.args); }, folder_, c.named));
        // Asked to write a file, it leaves the one there as it was.
        if (std::find(c.args.begin(), c.args.end(), "--csv") == c.args.end()) {
            EXPECT_TRUE(carovana::testing::RefusedAsUsage([&] { return Sim(Join(c.args, {"--csv", kept.string()})); },
                                                          folder_, c.namedWithCsv.empty() ? c.named : c.namedWithCsv));
        }
    }
    EXPECT_EQ(carovana::testing::FileContents(kept), "kept\n");
    EXPECT_EQ(Entries(), std::vector<std::string>{"kept.csv"});
}

// Under an address-space limit some of the threads asked for cannot start (each takes its stack's
// megabytes), or memory runs out: the sweep ends, either whole with the threads it got or with one
// line and status 1, and leaves no temporary beside the file.
TEST_F(CarovanaSimSweepFiles, UnderAnAddressSpaceLimitASweepEndsWholeOrWithOneLine) {
    if (carovana::testing::kSanitizerBuild) GTEST_SKIP() << "a sanitizer's shadow memory needs the address space a limit takes away";
    const struct {
        const char* kilobytes;
        const char* jobs;
    } cases[] = {{"4000000", "200"}, {"1500000", "1000"}, {"600000", "1000"}};
    // More cases than the ring of results a thousand threads may fill.
    const Args sweep = {"--random", "40", "--count", "32", "--seed", "1", "--repeat", "4500", "--run"};
    const auto expected = folder_ / "expected.csv";
    ASSERT_EQ(Sim(Join(sweep, {"--csv", expected.string()})).status, 0);
    const auto file = folder_ / "v.csv";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("ulimit -v ") + c.kilobytes + ", --jobs " + c.jobs);
        Args args = {"-c", std::string("ulimit -v ") + c.kilobytes + " && exec \"$0\" \"$@\"", CAROVANA_SIM_PATH};
        args = Join(Join(args, sweep), {"--jobs", c.jobs, "--csv", file.string()});
        carovana::testing::Process sim("/bin/sh", args);
        const auto r = sim.waitFor(std::chrono::seconds(60));
        ASSERT_TRUE(r.has_value()) << "still running after a minute";
        EXPECT_EQ(r->signal, 0) << "ended by " << strsignal(r->signal);
        if (r->status == 0) {
            EXPECT_EQ(r->err, "");
            EXPECT_TRUE(carovana::testing::FileContents(file) == carovana::testing::FileContents(expected));
            EXPECT_EQ(Entries(), (std::vector<std::string>{"expected.csv", "v.csv"}));
        } else {
            EXPECT_EQ(r->status, 1);
            EXPECT_EQ(r->err, "carovana-sim: out of memory\n");
            EXPECT_EQ(Entries(), std::vector<std::string>{"expected.csv"});
        }
        std::filesystem::remove(file);
    }
}

// The runner with its standard error on a pseudo-terminal and its standard output in a file:
// everything the terminal showed, and the status.
struct TerminalRun {
    int status = -1;
    std::string terminal;
};

// With no file for standard output, it stays on the terminal too.
// barAfterMs, where given, is how long a sweep must look like taking to earn a bar.
TerminalRun RunOnTerminal(const Args& args, const std::optional<std::filesystem::path>& out,
                          std::optional<int> barAfterMs = std::nullopt) {
    int master = -1;
    const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    if (pid == 0) {
        if (barAfterMs) setenv("CAROVANA_TEST_BAR_AFTER_MS", std::to_string(*barAfterMs).c_str(), 1);
        const int fd = out ? open(out->c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644) : STDOUT_FILENO;
        if (fd < 0 || (out && dup2(fd, STDOUT_FILENO) < 0)) _exit(126);
        std::vector<char*> argv{const_cast<char*>(CAROVANA_SIM_PATH)};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(CAROVANA_SIM_PATH, argv.data());
        _exit(127);
    }
    TerminalRun run;
    if (pid < 0) return run;
    char buffer[4096];
    while (true) {
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n > 0) {
            run.terminal.append(buffer, static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            break;  // EIO once the child has closed the terminal's last descriptor
        }
    }
    close(master);
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST_F(CarovanaSimSweepFiles, ProgressBarIsShownOnATerminalOnly) {
    // 100 runs, told that any sweep earns a bar: so on any machine and in any build.
    const Args sweep = {"--random", "40", "--count", "32", "--seed", "1", "--repeat", "100", "--run", "--jobs", "1"};
    const auto out = folder_ / "out.csv";
    const TerminalRun onTerminal = RunOnTerminal(sweep, out, 0);
    ASSERT_EQ(onTerminal.status, 0) << onTerminal.terminal;
    EXPECT_NE(onTerminal.terminal.find("/100 cases"), std::string::npos) << onTerminal.terminal;
    EXPECT_NE(onTerminal.terminal.find(" left"), std::string::npos) << onTerminal.terminal;
    EXPECT_NE(onTerminal.terminal.find("["), std::string::npos) << onTerminal.terminal;
    // The bar goes to the terminal, never into the table.
    const Table table = ReadTable(carovana::testing::FileContents(out));
    EXPECT_EQ(table.rows.size(), 100u);

    const ProcessResult offTerminal = RunProcess(CAROVANA_SIM_PATH, sweep, {{"CAROVANA_TEST_BAR_AFTER_MS", "0"}});
    EXPECT_EQ(offTerminal.status, 0);
    EXPECT_EQ(offTerminal.err, "");
    EXPECT_EQ(offTerminal.out, carovana::testing::FileContents(out));
}

TEST_F(CarovanaSimSweepFiles, TheBarStaysOffATerminalThatShowsTheTable) {
    // Told that any sweep earns a bar, so that where none shows, it is for the terminal's sake.
    const Args sweep = {"--random", "40", "--count", "32", "--seed", "1", "--repeat", "100", "--run", "--jobs", "1"};
    const auto file = folder_ / "out.csv";
    const struct {
        const char* name;
        Args more;
        bool bar;
    } cases[] = {
        {"the table on the terminal", {}, false},
        {"the table on the terminal through --csv -", {"--csv", "-"}, false},
        {"the table in a file, standard output on the terminal", {"--csv", file.string()}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TerminalRun run = RunOnTerminal(Join(sweep, c.more), std::nullopt, 0);
        ASSERT_EQ(run.status, 0) << run.terminal.substr(0, 400);
        EXPECT_EQ(run.terminal.find("/100 cases") != std::string::npos, c.bar) << run.terminal.substr(0, 400);
        if (c.bar) continue;
        EXPECT_EQ(run.terminal.find('\033'), std::string::npos);
        // The terminal ends its lines with CR LF; what is left is the table, whole: a header and
        // 100 rows, each of as many fields.
        std::erase(run.terminal, '\r');
        EXPECT_EQ(std::count(run.terminal.begin(), run.terminal.end(), '\n'), 101);
        const auto records = ReadCsv(run.terminal);
        ASSERT_TRUE(records.has_value());
        EXPECT_TRUE(std::all_of(records->begin(), records->end(),
                                [&](const CsvRecord& row) { return row.size() == records->front().size(); }));
    }
}

TEST_F(CarovanaSimSweepFiles, AShortSweepShowsNoBarEvenOnATerminal) {
    const TerminalRun run = RunOnTerminal({"--fixed", "10", "--vary", "count=2:32", "--vary", "length=1:50"}, folder_ / "out.csv");
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.terminal, "");
}

}  // namespace
}  // namespace carovana::cli
