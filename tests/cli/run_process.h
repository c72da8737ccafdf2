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

// Where the child's standard output goes: a file the result reads back, a device that is always
// full, or nowhere at all (the descriptor closed).
enum class Stdout { Collected, Full, Closed };

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         Stdout out = Stdout::Collected);

}  // namespace carovana::cli::testing
