// SPDX-License-Identifier: GPL-3.0-or-later
// The help text, the manual page and the README name a sweep's columns by hand; these tests hold
// them to the one list the table and the JSON lines are written from.
#include "cli/options.h"
#include "sweep/csv_row.h"
#include "sweep/sweep_columns.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace carovana::cli {
namespace {

std::vector<std::string> Names(ColumnPart part) {
    std::vector<std::string> names;
    for (const SweepColumn& c : kSweepColumns) {
        if (c.part == part) names.emplace_back(c.name);
    }
    return names;
}

std::string FileText(const char* path) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << path;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        if (word.ends_with(',') || word.ends_with('.')) word.pop_back();
        words.push_back(word);
    }
    return words;
}

// "The table is CSV: a header, then count, ..., saved_hours, and with --run elapsed_hours, ...".
TEST(ColumnDocs, TheHelpNamesThePlansColumnsThenWithRunTheRunsInTheTablesOrder) {
    const std::string help = UsageText();
    const std::string opening = "The table is CSV: a header, then ";
    const auto from = help.find(opening);
    ASSERT_NE(from, std::string::npos);
    const auto to = help.find(". A sweep", from);
    ASSERT_NE(to, std::string::npos);
    const auto words = Words(help.substr(from + opening.size(), to - from - opening.size()));
    std::vector<std::string> plan, run;
    bool inRun = false;
    for (const auto& word : words) {
        if (word == "and" || word == "with") continue;
        if (word == "--run") {
            inRun = true;
            continue;
        }
        (inRun ? run : plan).push_back(word);
    }
    EXPECT_EQ(plan, Names(ColumnPart::Plan));
    EXPECT_EQ(run, Names(ColumnPart::Run));
}

// Each item of the page's SWEEP OUTPUT section names some columns in its .BR line; the run's
// columns are the ones whose item says --run.
TEST(ColumnDocs, TheManualPageDescribesEveryColumnInOrderTheRunsUnderRun) {
    std::istringstream page(FileText(CAROVANA_SIM_MANUAL_PAGE));
    std::vector<std::string> plan, run;
    bool inSection = false, afterTp = false, itemIsRun = false;
    std::vector<std::string> item;
    const auto endItem = [&] {
        for (const auto& name : item) (itemIsRun ? run : plan).push_back(name);
        item.clear();
        itemIsRun = false;
    };
    for (std::string line; std::getline(page, line);) {
        if (line.starts_with(".SH ")) {
            if (inSection) endItem();
            inSection = line == ".SH SWEEP OUTPUT";
            continue;
        }
        if (!inSection) continue;
        if (line == ".TP" || line == ".PP") {
            endItem();
            afterTp = line == ".TP";
            continue;
        }
        if (afterTp && (line.starts_with(".BR ") || line.starts_with(".B "))) {
            // The names stand outside the quoted ", " between them.
            bool quoted = false;
            std::string name;
            for (const char c : line.substr(line.find(' ') + 1) + ' ') {
                if (c == '"') quoted = !quoted;
                if (!quoted && c != '"' && c != ' ') {
                    name += c;
                } else if (!name.empty()) {
                    item.push_back(name);
                    name.clear();
                }
            }
        } else if (!item.empty() && line.find("\\-\\-run") != std::string::npos) {
            itemIsRun = true;
        }
        afterTp = false;
    }
    endItem();
    EXPECT_EQ(plan, Names(ColumnPart::Plan));
    EXPECT_EQ(run, Names(ColumnPart::Run));
}

// The README's example of a sweep with --run prints the header of every column.
TEST(ColumnDocs, TheReadmesExampleHeaderIsTheTablesHeaderWithTheRun) {
    const std::string header = CsvHeader(true);
    EXPECT_NE(FileText(CAROVANA_README).find("\n" + header), std::string::npos) << header;
}

}  // namespace
}  // namespace carovana::cli
