// RunProcess: runs a program with arguments and collects its exit status, stdout and stderr.
#pragma once

#include <string>
#include <vector>

namespace carovana::cli::testing {

struct ProcessResult {
    int status = -1;  // the exit status, or -1 if the program did not exit normally
    std::string out;
    std::string err;
};

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args);

}  // namespace carovana::cli::testing
