// SPDX-License-Identifier: GPL-3.0-or-later
#include "run_process.h"

#include "temp_folder.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

// Starts a child program with posix_spawn, sends its output to files in a temporary folder and
// turns its wait status into a ProcessResult. The constructor starts the child; wait() or
// waitFor() reaps it and hands the status to collect(), which reads the files and sets pid_ to -1.
// From then on a further wait returns a default result at once and the destructor has nothing to
// kill. The files last only as long as the Process, so results carry copies of their text.
extern char** environ;

namespace carovana::testing {

namespace {

namespace fs = std::filesystem;

// The test's own environment (or its PATH alone) with the settings applied, as NAME=value strings.
std::vector<std::string> ChildEnvironment(const std::vector<EnvSetting>& settings, Inherit inherit) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text(*entry);
        const std::string name = text.substr(0, text.find('='));
        if (inherit == Inherit::PathOnly && name != "PATH") continue;
        bool replaced = false;
        for (const auto& setting : settings) replaced = replaced || setting.name == name;
        // A variable named in settings is dropped here even if its setting has no value; the loop
        // below adds back only those with one, which is how a variable is taken out.
        if (!replaced) entries.push_back(text);
    }
    for (const auto& setting : settings) {
        if (setting.value) entries.push_back(setting.name + "=" + *setting.value);
    }
    return entries;
}

}  // namespace

// The outputs go to files rather than pipes, so that neither can fill up and stall the child.
Process::Process(const std::string& program, const std::vector<std::string>& args, Stdout out,
                 const std::vector<EnvSetting>& env, Inherit inherit)
    : out_(out) {
    const std::string outFile = (folder_.path() / "out").string();
    const std::string errFile = (folder_.path() / "err").string();

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int pipeEnds[2] = {-1, -1};
    switch (out) {
        case Stdout::Collected:
            posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0600);
            break;
        case Stdout::Full: posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/full", O_WRONLY, 0); break;
        case Stdout::Closed: posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO); break;
        case Stdout::ClosedPipe:
            // O_CLOEXEC keeps the pipe's own descriptors out of the child; the copy that dup2
            // makes on stdout does not inherit the flag and stays open.
            if (pipe2(pipeEnds, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
            close(pipeEnds[0]);  // nobody reads: the child's first write meets a broken pipe
            posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
            break;
    }
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Ignored signals and the signal mask survive an exec, so both are reset explicitly; the two
    // sets take effect only through the flags given below.
    sigset_t defaults;
    sigemptyset(&defaults);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGXFSZ, SIGPIPE}) sigaddset(&defaults, signal);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    std::vector<std::string> storage{program};
    storage.insert(storage.end(), args.begin(), args.end());
    // Pointers are taken only once storage is complete: growing it later could move the strings
    // and leave argv dangling. The same holds for environment and envp.
    std::vector<char*> argv;
    for (auto& s : storage) argv.push_back(s.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment = ChildEnvironment(env, inherit);
    std::vector<char*> envp;
    for (auto& s : environment) envp.push_back(s.data());
    envp.push_back(nullptr);

    const int spawned = posix_spawn(&pid_, program.c_str(), &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (pipeEnds[1] >= 0) close(pipeEnds[1]);
    // posix_spawn returns the error number itself instead of setting errno.
    if (spawned != 0) {
        pid_ = -1;
        throw std::runtime_error("cannot start " + program + ": " + std::strerror(spawned));
    }
}

Process::~Process() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
}

ProcessResult Process::wait() {
    if (pid_ <= 0) return {};
    int wstatus = 0;
    while (waitpid(pid_, &wstatus, 0) < 0 && errno == EINTR) {
    }
    return collect(wstatus);
}

std::optional<ProcessResult> Process::waitFor(std::chrono::milliseconds allowed) {
    if (pid_ <= 0) return ProcessResult{};
    const auto deadline = std::chrono::steady_clock::now() + allowed;
    int wstatus = 0;
    // With WNOHANG, waitpid gives 0 while the child runs. The child is checked before the clock,
    // so one that has already ended is collected even with 0 ms allowed; after a nullopt, pid_ is
    // kept and the wait can be repeated.
    for (pid_t reaped = 0; (reaped = waitpid(pid_, &wstatus, WNOHANG)) != pid_;) {
        if (reaped < 0 && errno != EINTR) throw std::runtime_error("cannot wait for a child");
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return collect(wstatus);
}

std::string Process::outSoFar() const { return FileContents(folder_.path() / "out"); }

std::string Process::errSoFar() const { return FileContents(folder_.path() / "err"); }

ProcessResult Process::collect(int wstatus) {
    ProcessResult result;
    // Once reaped, the number may be given to another process, which the destructor must not kill.
    pid_ = -1;
    // An exit with 3 gives status 3 and signal 0; a death by SIGKILL leaves status at -1 and gives
    // signal 9.
    if (WIFEXITED(wstatus)) result.status = WEXITSTATUS(wstatus);
    if (WIFSIGNALED(wstatus)) result.signal = WTERMSIG(wstatus);
    if (out_ == Stdout::Collected) result.out = FileContents(folder_.path() / "out");
    result.err = FileContents(folder_.path() / "err");
    return result;
}

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args, Stdout out) {
    return Process(program, args, out).wait();
}

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<EnvSetting>& env) {
    return Process(program, args, Stdout::Collected, env).wait();
}

}  // namespace carovana::testing
