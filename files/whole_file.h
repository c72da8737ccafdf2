// WholeFile: writes a file whole or not at all, through a temporary file renamed over the target.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace carovana {

struct WriteFailure {
    enum class Kind {
        UnusablePath,  // the target cannot be written there: no folder, not a regular file, no permission
        WriteFailed,   // the place was fine but writing failed: no space, an I/O error
    };
    Kind kind;
    std::string reason;  // what went wrong, in a few words ("is a folder", "No space left on device")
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
// - Two writers of one target at once both succeed; the target is then one of their files, whole.
std::optional<WriteFailure> WriteWholeFile(const std::string& path, std::string_view bytes);

}  // namespace carovana
