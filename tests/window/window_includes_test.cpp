// SPDX-License-Identifier: GPL-3.0-or-later
// Inside window/ the includes point down: the screen reader's support (access/) holds no other
// view, and no view's folder reaches it, directly or through what it includes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace carovana::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kRoot = fs::path(CAROVANA_DATA_DIR).parent_path();

// The project's own includes of a file, as paths from the tree's root.
std::vector<std::string> IncludesOf(const std::string& file) {
    std::ifstream in(kRoot / file);
    std::vector<std::string> out;
    const std::string mark = "#include \"";
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(mark, 0) == 0) out.push_back(line.substr(mark.size(), line.find('"', mark.size()) - mark.size()));
    }
    return out;
}

// Every file of window/ that file reaches through its includes, the sources of those headers too.
std::set<std::string> Reached(const std::string& file) {
    std::set<std::string> seen;
    std::vector<std::string> todo = {file};
    while (!todo.empty()) {
        const std::string now = todo.back();
        todo.pop_back();
        for (const std::string& header : IncludesOf(now)) {
            if (header.rfind("window/", 0) != 0 || !seen.insert(header).second) continue;
            todo.push_back(header);
            const std::string source = header.substr(0, header.size() - 2) + ".cpp";
            if (fs::exists(kRoot / source) && seen.insert(source).second) todo.push_back(source);
        }
    }
    return seen;
}

std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(kRoot / folder)) {
        files.push_back(folder + "/" + entry.path().filename().string());
    }
    return files;
}

TEST(WindowIncludes, NoViewReachesTheScreenReadersSupport) {
    for (const char* view : {"window/diagram", "window/main", "window/experiments", "window/guide", "window/trip"}) {
        const std::vector<std::string> files = FilesIn(view);
        ASSERT_FALSE(files.empty()) << view;
        for (const std::string& file : files) {
            for (const std::string& reached : Reached(file)) {
                EXPECT_NE(reached.rfind("window/access/", 0), 0u) << file << " reaches " << reached;
            }
        }
    }
}

TEST(WindowIncludes, TheScreenReadersSupportHoldsNoOtherView) {
    for (const std::string& file : FilesIn("window/access")) {
        for (const std::string& header : IncludesOf(file)) {
            for (const char* view : {"window/diagram/", "window/experiments/", "window/guide/", "window/carovana.h"}) {
                EXPECT_NE(header.rfind(view, 0), 0u) << file << " includes " << header;
            }
        }
    }
}

}  // namespace
}  // namespace carovana::testing
