// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/failed_write_text.h"

#include <cerrno>
#include <iterator>

namespace carovana {

namespace {

struct ErrorText {
    int error;
    const char* text;
};

// The errors a write can meet: the place (permissions, names, links), the disk, the limits.
constexpr ErrorText kErrorTexts[] = {
    {EPERM, "operazione non permessa"},
    {ENOENT, "il file o la cartella non esiste"},
    {EINTR, "chiamata di sistema interrotta"},
    {EIO, "errore di lettura o scrittura sul disco"},
    {ENXIO, "dispositivo o indirizzo inesistente"},
    {EBADF, "descrittore di file non valido"},
    {EAGAIN, "risorsa momentaneamente non disponibile"},
    {ENOMEM, "memoria esaurita"},
    {EACCES, "permesso negato"},
    {EBUSY, "dispositivo o risorsa occupati"},
    {EEXIST, "il file esiste già"},
    {EXDEV, "collegamento fra dischi diversi non ammesso"},
    {ENODEV, "dispositivo inesistente"},
    {ENOTDIR, "una parte del percorso non è una cartella"},
    {EISDIR, "è una cartella"},
    {EINVAL, "argomento non valido"},
    {ENFILE, "troppi file aperti nel sistema"},
    {EMFILE, "troppi file aperti dal programma"},
    {ETXTBSY, "file di programma in uso"},
    {EFBIG, "il file supera la dimensione massima consentita"},
    {ENOSPC, "il disco è pieno"},
    {EROFS, "il disco si può solo leggere"},
    {EMLINK, "troppi collegamenti"},
    {EPIPE, "canale chiuso dall'altra parte"},
    {ENAMETOOLONG, "nome del file troppo lungo"},
    {ENOLCK, "nessun blocco disponibile"},
    {ENOSYS, "funzione non disponibile"},
    {ENOTEMPTY, "cartella non vuota"},
    {ELOOP, "troppi livelli di collegamenti simbolici"},
    {EOVERFLOW, "valore troppo grande per il tipo di dato"},
    {EOPNOTSUPP, "operazione non supportata"},
    {ETIMEDOUT, "tempo di attesa scaduto"},
    {ESTALE, "riferimento scaduto a un file di rete"},
    {EUCLEAN, "il disco va riparato"},
    {EDQUOT, "lo spazio concesso sul disco è esaurito"},
    {ENOMEDIUM, "nessun supporto nell'unità"},
    {ECANCELED, "operazione annullata"},
    {EREMOTEIO, "errore di lettura o scrittura remoto"},
};

}  // namespace

QString SystemErrorText(int error) {
    for (const ErrorText& known : kErrorTexts) {
        if (known.error == error) return QString::fromUtf8(known.text);
    }
    return QString::fromUtf8("errore del sistema numero %1").arg(error);
}

QString FailedWriteText(const WriteFailure& failure) {
    using Cause = WriteFailure::Cause;
    switch (failure.cause) {
    case Cause::SystemError: return SystemErrorText(failure.error);
    case Cause::NoFileName: return QString::fromUtf8("manca il nome del file");
    case Cause::NamesAFolder: return QString::fromUtf8("il nome indica una cartella, non un file");
    case Cause::IsAFolder: return QString::fromUtf8("è una cartella");
    case Cause::NotARegularFile: return QString::fromUtf8("non è un file normale");
    case Cause::OpenDescriptor: return QString::fromUtf8("non è un file normale ma un canale aperto dal programma");
    case Cause::NotWritable: return QString::fromUtf8("il file non si può scrivere");
    case Cause::FolderMissing: return QString::fromUtf8("la sua cartella non esiste");
    case Cause::FolderInProcTable: return QString::fromUtf8("la sua cartella è la tabella dei processi in /proc");
    case Cause::FolderRemoved: return QString::fromUtf8("la sua cartella è stata eliminata durante la scrittura");
    case Cause::Other: break;
    }
    return QString::fromUtf8("la scrittura non è riuscita");
}

}  // namespace carovana
