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
#include <random>
#include <thread>
#include <vector>

namespace carovana {

namespace {

using Kind = WriteFailure::Kind;
using Cause = WriteFailure::Cause;

WriteFailure Unusable(Cause cause, std::string reason) { return {Kind::UnusablePath, std::move(reason), cause}; }
WriteFailure SystemFailed(int error) { return {Kind::WriteFailed, std::strerror(error), Cause::SystemError, error}; }

// No space or quota is a failed write; the other errors of a create or rename mean the place.
WriteFailure FromErrno(int error) {
    if (error == ENOSPC || error == EDQUOT || error == EIO) return SystemFailed(error);
    return {Kind::UnusablePath, std::strerror(error), Cause::SystemError, error};
}

WriteFailure FolderRemoved() {
    return {Kind::WriteFailed, "its folder was removed during the write", Cause::FolderRemoved};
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
            failure = Unusable(Cause::OpenDescriptor, "is not a regular file but a descriptor the process has open");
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

std::string NameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The folder a write goes into, held open from the checks to the rename, so that every step
// after them acts on this folder wherever it is moved to.
class HeldFolder {
public:
    HeldFolder() = default;
    ~HeldFolder() {
        if (fd_ >= 0) close(fd_);
    }
    HeldFolder(const HeldFolder&) = delete;
    HeldFolder& operator=(const HeldFolder&) = delete;

    // 0, or the errno of the open. A folder that takes files but may not be listed (mode 0300) is
    // opened for lookups only, where the system has such a mode; it then cannot be synced.
    int open(const std::string& folder) {
        fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
#if defined(O_SEARCH)
        if (fd_ < 0 && errno == EACCES) fd_ = ::open(folder.c_str(), O_SEARCH | O_DIRECTORY | O_CLOEXEC);
#elif defined(O_PATH)
        if (fd_ < 0 && errno == EACCES) fd_ = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
#endif
        return fd_ < 0 ? errno : 0;
    }
    int fd() const { return fd_; }
    // Whether the folder has been removed since it was opened: a removed folder has no links left.
    bool removed() const {
        struct stat info {};
        return fstat(fd_, &info) == 0 && info.st_nlink == 0;
    }

private:
    int fd_ = -1;
};

// A failure of a step inside the held folder: a folder removed meanwhile says so, whatever the
// step's own error.
WriteFailure InFolder(const HeldFolder& folder, int error) { return folder.removed() ? FolderRemoved() : FromErrno(error); }

// What an existing target allows: its mode and owner to carry over, or a refusal.
struct Existing {
    bool exists = false;
    struct stat info {};
};

std::optional<WriteFailure> InspectTarget(const HeldFolder& folder, const std::string& name, Existing& existing) {
    if (fstatat(folder.fd(), name.c_str(), &existing.info, 0) != 0) {
        if (errno == ENOENT) return std::nullopt;
        return FromErrno(errno);
    }
    existing.exists = true;
    if (S_ISDIR(existing.info.st_mode)) return Unusable(Cause::IsAFolder, "is a folder");
    if (!S_ISREG(existing.info.st_mode)) return Unusable(Cause::NotARegularFile, "is not a regular file");
    // Renaming would replace a file the user may not write; refuse it as a plain write would.
    if (faccessat(folder.fd(), name.c_str(), W_OK, 0) != 0) return Unusable(Cause::NotWritable, "the file is not writable");
    return std::nullopt;
}

// The folder must take a new file, as the temporary's create will ask of it.
std::optional<WriteFailure> CheckFolder(const HeldFolder& folder, const std::string& path) {
    if (InProcessTable(path)) return Unusable(Cause::FolderInProcTable, "its folder is the process table in /proc");
    if (faccessat(folder.fd(), ".", W_OK | X_OK, 0) != 0) return FromErrno(errno);
    return std::nullopt;
}

// Where a write goes, once the checks have passed: its folder, held open, the file's name there
// (at the end of any links), and what stands there now.
struct Target {
    HeldFolder folder;
    std::string name;
    Existing existing;
};

std::optional<WriteFailure> Prepare(const std::string& path, Target& target) {
    if (path.empty()) return Unusable(Cause::NoFileName, "no file name");
    if (path.ends_with('/')) return Unusable(Cause::NamesAFolder, "names a folder, not a file");
    WriteFailure failure{};
    const auto file = FollowLinks(path, failure);
    if (!file) return failure;
    const std::string folder = FolderOf(*file);
    if (const int error = target.folder.open(folder)) {
        if (error == ENOENT) return Unusable(Cause::FolderMissing, "its folder does not exist");
        return FromErrno(error);
    }
    target.name = NameOf(*file);
    if (auto refused = InspectTarget(target.folder, target.name, target.existing)) return refused;
    return CheckFolder(target.folder, folder);
}

// The temporary of the write in flight, for the signal handler to remove: its name in the held
// folder. A handler may neither allocate nor lock, so the name sits in a fixed buffer behind a
// flag; writes in one process take turns (gWriting), so one buffer is enough. The flag is up from
// before the name is made until after it is renamed or removed: a handler that comes in between
// unlinks a name that is not there, which does no harm, rather than miss one that is.
char gTemporary[32];
volatile sig_atomic_t gTemporaryFolder = -1;
volatile sig_atomic_t gHasTemporary = 0;
std::mutex gWriting;
constexpr int kCleanedSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Async-signal-safe only: unlink, then the default disposition and the signal again, which is
// delivered once the handler returns (it is blocked until then) and ends the process as it would
// have ended without the handler.
extern "C" void RemoveTemporaryAndEnd(int signal) {
    std::atomic_thread_fence(std::memory_order_seq_cst);
    if (gHasTemporary) unlinkat(gTemporaryFolder, gTemporary, 0);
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

    // Makes the temporary in folder under a short hidden name of its own (".carovana-" and six
    // letters or digits), which never meets a file of the user's nor the name limit: its
    // descriptor, or -1 with errno set.
    int makeTemporary(int folder) {
        gTemporaryFolder = folder;
        for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
            NameTemporary();
            std::atomic_thread_fence(std::memory_order_seq_cst);
            gHasTemporary = 1;
            const int fd = openat(folder, gTemporary, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd >= 0) return fd;
            const int error = errno;
            gHasTemporary = 0;
            errno = error;
            if (error != EEXIST) return -1;
        }
        return -1;
    }
    const char* temporary() const { return gTemporary; }
    // Once the temporary is renamed or removed, the handler has nothing left to remove.
    void forget() { gHasTemporary = 0; }

private:
    static constexpr int kNameAttempts = 100;

    // Writes a fresh name into gTemporary; writers take turns, so one generator serves them all.
    static void NameTemporary() {
        static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        static std::mt19937_64 random(static_cast<std::uint64_t>(
            std::chrono::steady_clock::now().time_since_epoch().count() ^ (static_cast<long long>(getpid()) << 40)));
        constexpr char kPrefix[] = ".carovana-";
        std::memcpy(gTemporary, kPrefix, sizeof kPrefix - 1);
        char* letter = gTemporary + sizeof kPrefix - 1;
        for (int k = 0; k < 6; ++k) *letter++ = kLetters[random() % (sizeof kLetters - 1)];
        *letter = '\0';
    }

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

constexpr std::size_t kBytesBetweenLooks = 4 << 20;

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
            return SystemFailed(errno);
        }
        if (written == 0) return SystemFailed(EIO);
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
    if (fsync(fd) != 0) return SystemFailed(errno);
    return std::nullopt;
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

    SignalCleanup cleanup;
    const int fd = cleanup.makeTemporary(target.folder.fd());
    if (fd < 0) {
        if (target.folder.removed()) return FolderRemoved();
        return FromErrno(errno);
    }

    std::optional<WriteFailure> filled;
    try {
        // A folder removed meanwhile is noticed every few megabytes, so that a long fill stops
        // early rather than write on into a file no one can reach.
        std::size_t sinceLook = 0;
        fill([&](std::string_view piece) {
            if (!filled) filled = WriteAll(fd, piece);
            sinceLook += piece.size();
            if (!filled && sinceLook >= kBytesBetweenLooks) {
                sinceLook = 0;
                if (target.folder.removed()) filled = FolderRemoved();
            }
            return !filled;
        });
    } catch (...) {
        close(fd);
        unlinkat(target.folder.fd(), cleanup.temporary(), 0);
        cleanup.forget();
        throw;
    }
    if (!filled) filled = FinishTemporary(fd, target.existing);
    if (!filled && TestWriteDelay().count() > 0) std::this_thread::sleep_for(TestWriteDelay());
    if (close(fd) != 0 && !filled) filled = SystemFailed(errno);
    if (!filled && renameat(target.folder.fd(), cleanup.temporary(), target.folder.fd(), target.name.c_str()) != 0) {
        filled = InFolder(target.folder, errno);
    }
    if (filled) {
        unlinkat(target.folder.fd(), cleanup.temporary(), 0);
        cleanup.forget();
        return filled;
    }
    cleanup.forget();
    fsync(target.folder.fd());  // the rename is done; a folder that cannot be synced changes nothing for the caller
    return std::nullopt;
}

}  // namespace carovana
