// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/whole_file.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace carovana {

namespace {

using Kind = WriteFailure::Kind;

WriteFailure Unusable(std::string reason) { return {Kind::UnusablePath, std::move(reason)}; }
WriteFailure Failed(std::string reason) { return {Kind::WriteFailed, std::move(reason)}; }

// No space or quota is a failed write; the other errors of a create or rename mean the place.
WriteFailure FromErrno(int error) {
    const std::string reason = std::strerror(error);
    if (error == ENOSPC || error == EDQUOT || error == EIO) return Failed(reason);
    return Unusable(reason);
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Whether folder lies in /proc, where a link (/proc/self/fd/1, reached from /dev/stdout too) is an
// open descriptor: following it to a file and renaming over that would replace what the process
// writes to, and a pipe's link names no file at all.
bool InProcessTable(const std::string& folder) {
    char* real = realpath(folder.c_str(), nullptr);
    if (real == nullptr) return false;
    const std::string_view resolved(real);
    const bool inProc = resolved == "/proc" || resolved.starts_with("/proc/");
    std::free(real);
    return inProc;
}

// The file a chain of symbolic links ends at, so that the link itself survives the rename.
std::optional<std::string> FollowLinks(std::string path, WriteFailure& failure) {
    constexpr int kMaxLinks = 40;  // the kernel's own limit for a path lookup
    for (int hops = 0; hops <= kMaxLinks; ++hops) {
        struct stat info {};
        if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
        if (InProcessTable(FolderOf(path))) {
            failure = Unusable("is not a regular file but a descriptor the process has open");
            return std::nullopt;
        }
        std::vector<char> target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
        const ssize_t length = readlink(path.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<std::size_t>(length) >= target.size()) {
            failure = FromErrno(length < 0 ? errno : ENAMETOOLONG);
            return std::nullopt;
        }
        std::string next(target.data(), static_cast<std::size_t>(length));
        path = next.starts_with('/') ? next : FolderOf(path) + "/" + next;
    }
    failure = FromErrno(ELOOP);
    return std::nullopt;
}

// What an existing target allows: its mode and owner to carry over, or a refusal.
struct Existing {
    bool exists = false;
    struct stat info {};
};

std::optional<WriteFailure> InspectTarget(const std::string& path, Existing& existing) {
    if (stat(path.c_str(), &existing.info) != 0) {
        if (errno == ENOENT) return std::nullopt;
        return FromErrno(errno);
    }
    existing.exists = true;
    if (S_ISDIR(existing.info.st_mode)) return Unusable("is a folder");
    if (!S_ISREG(existing.info.st_mode)) return Unusable("is not a regular file");
    // Renaming would replace a file the user may not write; refuse it as a plain write would.
    if (access(path.c_str(), W_OK) != 0) return Unusable("the file is not writable");
    return std::nullopt;
}

// The folder must exist and take a new file, as the temporary's create will ask of it.
std::optional<WriteFailure> CheckFolder(const std::string& folder) {
    struct stat info {};
    if (stat(folder.c_str(), &info) != 0) {
        if (errno == ENOENT) return Unusable("its folder does not exist");
        return FromErrno(errno);
    }
    if (!S_ISDIR(info.st_mode)) return FromErrno(ENOTDIR);
    if (InProcessTable(folder)) return Unusable("its folder is the process table in /proc");
    if (access(folder.c_str(), W_OK | X_OK) != 0) return FromErrno(errno);
    return std::nullopt;
}

// Where a write goes, once the checks have passed: the file at the end of any links, its folder,
// and what stands there now.
struct Target {
    std::string file;
    std::string folder;
    Existing existing;
};

std::optional<WriteFailure> Prepare(const std::string& path, Target& target) {
    if (path.empty()) return Unusable("no file name");
    if (path.ends_with('/')) return Unusable("names a folder, not a file");
    WriteFailure failure{};
    const auto file = FollowLinks(path, failure);
    if (!file) return failure;
    target.file = *file;
    target.folder = FolderOf(*file);
    if (auto refused = InspectTarget(target.file, target.existing)) return refused;
    return CheckFolder(target.folder);
}

// The temporary of the write in flight, for the signal handler to remove. A handler may neither
// allocate nor lock, so the name sits in a fixed buffer behind a flag; writes in one process take
// turns (gWriting), so one buffer is enough. The flag is up from before the name is made until
// after it is renamed or removed: a handler that comes in between unlinks a name that is not
// there, which does no harm, rather than miss one that is.
char gTemporary[PATH_MAX];
volatile sig_atomic_t gHasTemporary = 0;
std::mutex gWriting;
constexpr int kCleanedSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Async-signal-safe only: unlink, then the default disposition and the signal again, which is
// delivered once the handler returns (it is blocked until then) and ends the process as it would
// have ended without the handler.
extern "C" void RemoveTemporaryAndEnd(int signal) {
    std::atomic_thread_fence(std::memory_order_seq_cst);
    if (gHasTemporary) unlink(gTemporary);
    ::signal(signal, SIG_DFL);
    raise(signal);
}

// Holds the writer's turn and the three signals for the life of one temporary. The handlers are
// put in for the write and the previous dispositions put back after it, so that a program's own
// handlers work between writes; a signal the process ignores (nohup, a background job) is left
// ignored, since taking it over would make it end the process.
class SignalCleanup {
public:
    SignalCleanup() : turn_(gWriting) {
        struct sigaction ours {};
        ours.sa_handler = RemoveTemporaryAndEnd;
        sigemptyset(&ours.sa_mask);
        for (const int signal : kCleanedSignals) sigaddset(&ours.sa_mask, signal);
        for (std::size_t k = 0; k < std::size(kCleanedSignals); ++k) {
            sigaction(kCleanedSignals[k], nullptr, &previous_[k]);
            if (previous_[k].sa_handler != SIG_IGN) sigaction(kCleanedSignals[k], &ours, nullptr);
        }
    }
    ~SignalCleanup() {
        gHasTemporary = 0;
        for (std::size_t k = 0; k < std::size(kCleanedSignals); ++k) sigaction(kCleanedSignals[k], &previous_[k], nullptr);
    }
    SignalCleanup(const SignalCleanup&) = delete;
    SignalCleanup& operator=(const SignalCleanup&) = delete;

    // Makes the temporary from pattern (ending in XXXXXX) in the handler's buffer: its descriptor,
    // or -1 with errno set.
    int makeTemporary(const std::string& pattern) {
        if (pattern.size() >= sizeof gTemporary) {
            errno = ENAMETOOLONG;
            return -1;
        }
        std::memcpy(gTemporary, pattern.c_str(), pattern.size() + 1);
        std::atomic_thread_fence(std::memory_order_seq_cst);
        gHasTemporary = 1;
        const int fd = mkostemp(gTemporary, O_CLOEXEC);
        if (fd < 0) {
            const int error = errno;
            gHasTemporary = 0;
            errno = error;
        }
        return fd;
    }
    const char* temporary() const { return gTemporary; }
    // Once the temporary is renamed or removed, the handler has nothing left to remove.
    void forget() { gHasTemporary = 0; }

private:
    std::lock_guard<std::mutex> turn_;
    struct sigaction previous_[std::size(kCleanedSignals)] {};
};

// For tests only: CAROVANA_TEST_WRITE_DELAY_MS holds each filled temporary that many milliseconds
// (at most a minute) before the rename, so that a test can signal a write in flight. Read once.
std::chrono::milliseconds TestWriteDelay() {
    static const std::chrono::milliseconds delay = [] {
        const char* text = std::getenv("CAROVANA_TEST_WRITE_DELAY_MS");
        if (text == nullptr) return std::chrono::milliseconds(0);
        const long value = std::strtol(text, nullptr, 10);
        return std::chrono::milliseconds(value < 0 ? 0 : value > 60000 ? 60000 : value);
    }();
    return delay;
}

mode_t ModeForNewFile() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

std::optional<WriteFailure> WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return Failed(std::strerror(errno));
        }
        if (written == 0) return Failed(std::strerror(EIO));
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return std::nullopt;
}

// The temporary file once filled: given the target's owner and mode, and flushed.
std::optional<WriteFailure> FinishTemporary(int fd, const Existing& existing) {
    if (existing.exists) {
        // Only a privileged writer can give the file back its owner; others keep their own.
        if (existing.info.st_uid != geteuid() || existing.info.st_gid != getegid()) {
            [[maybe_unused]] const int ignored = fchown(fd, existing.info.st_uid, existing.info.st_gid);
        }
    }
    const mode_t mode = existing.exists ? (existing.info.st_mode & 07777) : ModeForNewFile();
    if (fchmod(fd, mode) != 0) return FromErrno(errno);
    if (fsync(fd) != 0) return Failed(std::strerror(errno));
    return std::nullopt;
}

void SyncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);  // the rename is done; a folder that cannot be synced changes nothing for the caller
    close(fd);
}

}  // namespace

std::optional<WriteFailure> CheckTarget(const std::string& path) {
    Target target;
    return Prepare(path, target);
}

std::optional<WriteFailure> WriteWholeFile(const std::string& path, std::string_view bytes) {
    return WriteWholeFileFrom(path, [bytes](const FileSink& sink) { sink(bytes); });
}

std::optional<WriteFailure> WriteWholeFileFrom(const std::string& path, const std::function<void(const FileSink&)>& fill) {
    Target target;
    if (auto refused = Prepare(path, target)) return refused;

    // A short hidden name of its own: it never meets a file of the user's, nor the name limit.
    SignalCleanup cleanup;
    const int fd = cleanup.makeTemporary(target.folder + "/.carovana-XXXXXX");
    if (fd < 0) {
        if (errno == ENOENT) return Unusable("its folder does not exist");
        return FromErrno(errno);
    }

    std::optional<WriteFailure> filled;
    try {
        fill([fd, &filled](std::string_view piece) {
            if (!filled) filled = WriteAll(fd, piece);
            return !filled;
        });
    } catch (...) {
        close(fd);
        unlink(cleanup.temporary());
        cleanup.forget();
        throw;
    }
    if (!filled) filled = FinishTemporary(fd, target.existing);
    if (!filled && TestWriteDelay().count() > 0) std::this_thread::sleep_for(TestWriteDelay());
    if (close(fd) != 0 && !filled) filled = Failed(std::strerror(errno));
    if (!filled && rename(cleanup.temporary(), target.file.c_str()) != 0) filled = FromErrno(errno);
    if (filled) {
        unlink(cleanup.temporary());
        cleanup.forget();
        return filled;
    }
    cleanup.forget();
    SyncFolder(target.folder);
    return std::nullopt;
}

}  // namespace carovana
