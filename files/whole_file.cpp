#include "files/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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

// The file a chain of symbolic links ends at, so that the link itself survives the rename.
std::optional<std::string> FollowLinks(std::string path, WriteFailure& failure) {
    constexpr int kMaxLinks = 40;  // the kernel's own limit for a path lookup
    for (int hops = 0; hops <= kMaxLinks; ++hops) {
        struct stat info {};
        if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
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

// The temporary file's whole life: filled, given the target's mode, flushed and closed.
std::optional<WriteFailure> FillTemporary(int fd, std::string_view bytes, const Existing& existing) {
    if (auto failure = WriteAll(fd, bytes)) return failure;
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

std::optional<WriteFailure> WriteWholeFile(const std::string& path, std::string_view bytes) {
    if (path.empty()) return Unusable("no file name");
    if (path.ends_with('/')) return Unusable("names a folder, not a file");

    WriteFailure failure{};
    const auto target = FollowLinks(path, failure);
    if (!target) return failure;
    Existing existing;
    if (auto refused = InspectTarget(*target, existing)) return refused;

    // A short hidden name of its own: it never meets a file of the user's, nor the name limit.
    const std::string folder = FolderOf(*target);
    std::string temporary = folder + "/.carovana-XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return Unusable("its folder does not exist");
        return FromErrno(errno);
    }

    auto filled = FillTemporary(fd, bytes, existing);
    if (close(fd) != 0 && !filled) filled = Failed(std::strerror(errno));
    if (!filled && rename(temporary.c_str(), target->c_str()) != 0) filled = FromErrno(errno);
    if (filled) {
        unlink(temporary.c_str());
        return filled;
    }
    SyncFolder(folder);
    return std::nullopt;
}

}  // namespace carovana
