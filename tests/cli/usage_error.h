// SPDX-License-Identifier: GPL-3.0-or-later
// RefusedAsUsage: the runner's answer to a command line it cannot take, as every such case checks it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "support/run_process.h"
#include "support/temp_folder.h"

namespace carovana::testing {

// Everything under folder: each entry's path and, for a file, its bytes.
inline std::map<std::string, std::string> HoldingsOf(const std::filesystem::path& folder) {
    std::map<std::string, std::string> held;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        held[entry.path().lexically_relative(folder).string()] = entry.is_regular_file() ? FileContents(entry.path()) : "";
    }
    return held;
}

// The runner refuses the command line: status 2, one line on standard error that names `named`,
// nothing on standard output, and folder holds afterwards exactly what it held before.
inline ::testing::AssertionResult RefusedAsUsage(const std::function<ProcessResult()>& run,
                                                 const std::filesystem::path& folder, const std::string& named) {
    const auto before = HoldingsOf(folder);
    const ProcessResult r = run();
    auto failure = [&]() { return ::testing::AssertionFailure() << "status " << r.status << ", stderr \"" << r.err << "\": "; };
    if (r.status != 2) return failure() << "the status is not 2";
    if (!r.out.empty()) return failure() << "standard output holds \"" << r.out << "\"";
    if (r.err.empty() || r.err.find('\n') != r.err.size() - 1) return failure() << "standard error is not one line";
    if (r.err.find(named) == std::string::npos) return failure() << "standard error does not name " << named;
    if (HoldingsOf(folder) != before) return failure() << "something was written in " << folder;
    return ::testing::AssertionSuccess();
}

}  // namespace carovana::testing
