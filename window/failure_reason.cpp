// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/failure_reason.h"

#include <cerrno>
#include <cstring>

namespace carovana {

namespace {

// The writer's own reasons (files/whole_file.cpp) and the system's for the failures a save meets.
struct Fixed {
    const char* english;
    const char* italian;
};
// Matched as whole strings, so the short "is not a regular file" can't catch the longer descriptor
// reason. Wording that differs from the writer's by one character matches nothing, and the notice
// then shows the English.
constexpr Fixed kWriters[] = {
    {"is not a regular file but a descriptor the process has open", "non è un file ma un canale aperto dal programma"},
    {"is a folder", "è una cartella"},
    {"is not a regular file", "non è un file normale"},
    {"the file is not writable", "il file non si può scrivere"},
    {"its folder does not exist", "la sua cartella non esiste"},
    {"its folder is the process table in /proc", "la sua cartella è la tabella dei processi in /proc"},
    {"no file name", "manca il nome del file"},
    {"names a folder, not a file", "è il nome di una cartella, non di un file"},
};

struct Coded {
    int code;
    const char* italian;
};
// Keyed by errno code, not by text, because the system's words change with its locale.
constexpr Coded kSystems[] = {
    {ENOSPC, "il disco è pieno"},
    {EDQUOT, "lo spazio concesso sul disco è esaurito"},
    {EIO, "errore di scrittura sul disco"},
    {EFBIG, "il file supera la dimensione massima consentita"},
    {EACCES, "permesso negato"},
    {EPERM, "operazione non permessa"},
    {EROFS, "il disco si può solo leggere"},
    {ENOENT, "il file o la cartella non esiste"},
    {ENOTDIR, "una parte del percorso non è una cartella"},
    {EISDIR, "è una cartella"},
    {ENAMETOOLONG, "il nome è troppo lungo"},
    {EMFILE, "il programma ha troppi file aperti"},
};

}  // namespace

QString ReasonInItalian(const QString& reason) {
    for (const Fixed& f : kWriters) {
        // The English side is compared as Latin-1 and must stay plain ASCII; the Italian has
        // accents and is read as UTF-8.
        if (reason == QLatin1String(f.english)) return QString::fromUtf8(f.italian);
    }
    // The system's words are those of the language it runs in: matched as it writes them now.
    for (const Coded& c : kSystems) {
        // strerror may reuse its buffer at the next call, so each text is turned into a QString at
        // once; its bytes are in the locale's encoding.
        if (reason == QString::fromLocal8Bit(std::strerror(c.code))) return QString::fromUtf8(c.italian);
    }
    // An empty reason also ends here, since no entry in either table is empty.
    return reason;
}

}  // namespace carovana
