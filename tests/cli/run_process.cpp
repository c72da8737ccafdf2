/*
 * Starts a program with posix_spawn, waits for it to end and returns its status and output. The
 * child's descriptors are redirected by a list of file actions drawn up before the start, and its
 * collected output lands in a fresh temporary folder that is read once the child has ended and
 * then removed. A program that cannot be started is reported by an exception, thrown after that
 * cleanup.
 */
#include "run_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace carovana::cli::testing {

namespace {

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// The outputs go to files rather than pipes, so that neither can fill up and stall the child.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args, Stdout out) {
    namespace fs = std::filesystem;
    // mkdtemp writes the folder's real name over the six X in place, so pattern has to be
    // modifiable.
    std::string pattern = (fs::temp_directory_path() / "carovana-process-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    const fs::path folder = pattern;
    const std::string outFile = (folder / "out").string();
    const std::string errFile = (folder / "err").string();

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    switch (out) {
        case Stdout::Collected:
            posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0600);
            break;
        case Stdout::Full: posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/full", O_WRONLY, 0); break;
        case Stdout::Closed: posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO); break;
    }
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

    std::vector<char*> argv;
    std::vector<std::string> storage{program};
    storage.insert(storage.end(), args.begin(), args.end());
    // argv points into storage, so storage is filled first; adding to it afterwards could move the
    // strings.
    for (auto& s : storage) argv.push_back(s.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ProcessResult result;
    if (spawned == 0) {
        int wstatus = 0;
        // A signal can interrupt the wait before the child has ended; it is then taken up again.
        while (waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
        }
        // A child killed by a signal leaves status at -1.
        if (WIFEXITED(wstatus)) result.status = WEXITSTATUS(wstatus);
        if (out == Stdout::Collected) result.out = ReadAll(outFile);
        result.err = ReadAll(errFile);
    }
    fs::remove_all(folder);
    if (spawned != 0) throw std::runtime_error("cannot start " + program);
    return result;
}

}  // namespace carovana::cli::testing
