// SPDX-License-Identifier: GPL-3.0-or-later
// WholeFile: writes a file whole or not at all, through a temporary file renamed over the target.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace carovana {

struct WriteFailure {
    enum class Kind {
        UnusablePath,  // the target cannot be written there: no folder, not a regular file, no permission
        WriteFailed,   // the place was fine but writing failed: no space, an I/O error
    };
    // What went wrong, for a caller that words it in a language of its own.
    enum class Cause {
        Other,              // a caller's own failure; reason alone says what
        SystemError,        // the system refused: error holds its errno, reason its text
        NoFileName,         // "no file name"
        NamesAFolder,       // "names a folder, not a file" (the path ends in a slash)
        IsAFolder,          // "is a folder"
        NotARegularFile,    // "is not a regular file" (a FIFO, a device)
        OpenDescriptor,     // "is not a regular file but a descriptor the process has open"
        NotWritable,        // "the file is not writable"
        FolderMissing,      // "its folder does not exist"
        FolderInProcTable,  // "its folder is the process table in /proc"
        FolderRemoved,      // "its folder was removed during the write"
    };
    Kind kind;
    std::string reason;  // what went wrong, in a few words ("is a folder", "No space left on device")
    Cause cause = Cause::Other;
    int error = 0;  // the errno of a SystemError, else 0
};

// Every cause, for a caller's table of texts to be checked against.
inline constexpr WriteFailure::Cause kWriteFailureCauses[] = {
    WriteFailure::Cause::Other,           WriteFailure::Cause::SystemError,     WriteFailure::Cause::NoFileName,
    WriteFailure::Cause::NamesAFolder,    WriteFailure::Cause::IsAFolder,       WriteFailure::Cause::NotARegularFile,
    WriteFailure::Cause::OpenDescriptor,  WriteFailure::Cause::NotWritable,     WriteFailure::Cause::FolderMissing,
    WriteFailure::Cause::FolderInProcTable, WriteFailure::Cause::FolderRemoved,
};

// Writes bytes to path so that a reader sees either the old file or the whole new one, never a
// part. The bytes go to a temporary file of a unique name in the target's folder; every write,
// the flush to disk and the close are checked, and only then is the temporary renamed over the
// target; on any failure it is removed and the target is left as it was.
//
// - A target that exists must be a regular file the caller may write; anything else (a folder,
//   a FIFO, a device) is refused and left untouched.
// - A replaced file keeps its permission bits (and, where the process may set them, its owner
//   and group); a new file gets the bits a plain create would give it under the umask.
// - A symbolic link at the target is followed: the file it points at is replaced and the link
//   stays, as an editor saving through a link does. A dangling link creates its target.
// - A path that names an open descriptor of the process (/dev/stdout, /dev/fd/N, /proc/self/fd/N)
//   is refused as not a regular file: renaming over it would replace what it points at.
// - Two writers of one target at once both succeed; the target is then one of their files, whole.
// - The target's folder is opened once and every step after is made relative to it: a folder moved
//   during the write takes the file with it, whole; a folder removed during it is a failed write
//   (FolderRemoved) and leaves nothing behind.
// - SIGTERM, SIGINT or SIGHUP while the temporary exists remove it, and the process then ends as
//   the signal would have ended it; the target stays as it was. A signal the process ignores stays
//   ignored, and the dispositions the process had are back once the call returns.
std::optional<WriteFailure> WriteWholeFile(const std::string& path, std::string_view bytes);

// Takes the bytes of a file piece by piece; returns false once a write has failed, after which the
// rest need not be made.
using FileSink = std::function<bool(std::string_view bytes)>;

// WriteWholeFile for a file made as it goes, so that a long one is never held whole: fill is called
// once, between the checks and the rename, and hands every piece to the sink in turn. Everything
// said above holds; an exception out of fill removes the temporary, leaves the target as it was and
// goes on to the caller.
std::optional<WriteFailure> WriteWholeFileFrom(const std::string& path, const std::function<void(const FileSink&)>& fill);

// The checks WriteWholeFile makes before it writes anything, on their own: whether path could be
// written (its folder exists and takes new files; what stands there, if anything, is a regular
// file the caller may write). Nothing is created or changed. A write can still fail later, with
// the disk full, say; a target that fails this check is refused by WriteWholeFile too.
std::optional<WriteFailure> CheckTarget(const std::string& path);

}  // namespace carovana
