// SPDX-License-Identifier: GPL-3.0-or-later
// RunProcess: runs a program with arguments and collects its exit status, stdout and stderr.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace carovana::testing {

struct ProcessResult {
    int status = -1;  // the exit status, or -1 if the program did not exit normally
    int signal = 0;   // the signal that ended the program, or 0 if it exited
    std::string out;
    std::string err;
};

// Where the child's standard output goes: a file the result reads back, a device that is always
// full, nowhere at all (the descriptor closed), or a pipe whose reader has gone (as after head).
enum class Stdout { Collected, Full, Closed, ClosedPipe };

// One variable of the child's environment: set to value, or taken out when there is none.
struct EnvSetting {
    std::string name;
    std::optional<std::string> value;
};

// Whether the child starts from the test's own environment, or from nothing but PATH.
enum class Inherit { Environment, PathOnly };

// A child started and not yet waited for, so that a test can act on it while it runs. It starts
// with SIGTERM, SIGINT, SIGHUP, SIGXFSZ and SIGPIPE at their defaults and no signal blocked, whatever the
// test itself inherited (a shell's background job ignores SIGINT, say).
class Process {
public:
    Process(const std::string& program, const std::vector<std::string>& args, Stdout out = Stdout::Collected,
            const std::vector<EnvSetting>& env = {}, Inherit inherit = Inherit::Environment);
    ~Process();  // a child never waited for is killed and reaped
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t pid() const { return pid_; }
    ProcessResult wait();
    // The result if the child ends within allowed; otherwise nothing, the child left running.
    std::optional<ProcessResult> waitFor(std::chrono::milliseconds allowed);
    // What the child has written so far: stdout when collected, and stderr.
    std::string outSoFar() const;
    std::string errSoFar() const;

private:
    ProcessResult collect(int wstatus);

    Stdout out_;
    TempDir folder_;  // the child's outputs
    pid_t pid_ = -1;
};

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         Stdout out = Stdout::Collected);
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<EnvSetting>& env);

}  // namespace carovana::testing
