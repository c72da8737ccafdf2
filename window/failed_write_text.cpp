// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/failed_write_text.h"

#include <cerrno>
#include <iterator>

#include <QCoreApplication>

namespace carovana {

namespace {

// Turns the outcome of a failed write into Italian words for a notice. FailedWriteText() picks a
// phrase by cause, and for a system error passes the number on to SystemErrorText(), which looks
// it up in a fixed table. The phrases are put in the middle of a sentence by the save notice, so
// they begin in lower case and have no full stop. The table holds the marked source text, and
// translation happens at the moment of the call, so it follows the translator installed then.
struct ErrorText {
    int error;
    const char* text;
};

// The errors a write can meet: the place (permissions, names, links), the disk, the limits.
constexpr ErrorText kErrorTexts[] = {
    {EPERM, QT_TRANSLATE_NOOP("carovana::FailedWrite", "operazione non permessa")},
    {ENOENT, QT_TRANSLATE_NOOP("carovana::FailedWrite", "il file o la cartella non esiste")},
    {EINTR, QT_TRANSLATE_NOOP("carovana::FailedWrite", "chiamata di sistema interrotta")},
    {EIO, QT_TRANSLATE_NOOP("carovana::FailedWrite", "errore di lettura o scrittura sul disco")},
    {ENXIO, QT_TRANSLATE_NOOP("carovana::FailedWrite", "dispositivo o indirizzo inesistente")},
    {EBADF, QT_TRANSLATE_NOOP("carovana::FailedWrite", "descrittore di file non valido")},
    {EAGAIN, QT_TRANSLATE_NOOP("carovana::FailedWrite", "risorsa momentaneamente non disponibile")},
    {ENOMEM, QT_TRANSLATE_NOOP("carovana::FailedWrite", "memoria esaurita")},
    {EACCES, QT_TRANSLATE_NOOP("carovana::FailedWrite", "permesso negato")},
    {EBUSY, QT_TRANSLATE_NOOP("carovana::FailedWrite", "dispositivo o risorsa occupati")},
    {EEXIST, QT_TRANSLATE_NOOP("carovana::FailedWrite", "il file esiste già")},
    {EXDEV, QT_TRANSLATE_NOOP("carovana::FailedWrite", "collegamento fra dischi diversi non ammesso")},
    {ENODEV, QT_TRANSLATE_NOOP("carovana::FailedWrite", "dispositivo inesistente")},
    {ENOTDIR, QT_TRANSLATE_NOOP("carovana::FailedWrite", "una parte del percorso non è una cartella")},
    {EISDIR, QT_TRANSLATE_NOOP("carovana::FailedWrite", "è una cartella")},
    {EINVAL, QT_TRANSLATE_NOOP("carovana::FailedWrite", "argomento non valido")},
    {ENFILE, QT_TRANSLATE_NOOP("carovana::FailedWrite", "troppi file aperti nel sistema")},
    {EMFILE, QT_TRANSLATE_NOOP("carovana::FailedWrite", "troppi file aperti dal programma")},
    {ETXTBSY, QT_TRANSLATE_NOOP("carovana::FailedWrite", "file di programma in uso")},
    {EFBIG, QT_TRANSLATE_NOOP("carovana::FailedWrite", "il file supera la dimensione massima consentita")},
    {ENOSPC, QT_TRANSLATE_NOOP("carovana::FailedWrite", "il disco è pieno")},
    {EROFS, QT_TRANSLATE_NOOP("carovana::FailedWrite", "il disco si può solo leggere")},
    {EMLINK, QT_TRANSLATE_NOOP("carovana::FailedWrite", "troppi collegamenti")},
    {EPIPE, QT_TRANSLATE_NOOP("carovana::FailedWrite", "canale chiuso dall'altra parte")},
    {ENAMETOOLONG, QT_TRANSLATE_NOOP("carovana::FailedWrite", "nome del file troppo lungo")},
    {ENOLCK, QT_TRANSLATE_NOOP("carovana::FailedWrite", "nessun blocco disponibile")},
    {ENOSYS, QT_TRANSLATE_NOOP("carovana::FailedWrite", "funzione non disponibile")},
    {ENOTEMPTY, QT_TRANSLATE_NOOP("carovana::FailedWrite", "cartella non vuota")},
    {ELOOP, QT_TRANSLATE_NOOP("carovana::FailedWrite", "troppi livelli di collegamenti simbolici")},
    {EOVERFLOW, QT_TRANSLATE_NOOP("carovana::FailedWrite", "valore troppo grande per il tipo di dato")},
    {EOPNOTSUPP, QT_TRANSLATE_NOOP("carovana::FailedWrite", "operazione non supportata")},
    {ETIMEDOUT, QT_TRANSLATE_NOOP("carovana::FailedWrite", "tempo di attesa scaduto")},
    {ESTALE, QT_TRANSLATE_NOOP("carovana::FailedWrite", "riferimento scaduto a un file di rete")},
    {EUCLEAN, QT_TRANSLATE_NOOP("carovana::FailedWrite", "il disco va riparato")},
    {EDQUOT, QT_TRANSLATE_NOOP("carovana::FailedWrite", "lo spazio concesso sul disco è esaurito")},
    {ENOMEDIUM, QT_TRANSLATE_NOOP("carovana::FailedWrite", "nessun supporto nell'unità")},
    {ECANCELED, QT_TRANSLATE_NOOP("carovana::FailedWrite", "operazione annullata")},
    {EREMOTEIO, QT_TRANSLATE_NOOP("carovana::FailedWrite", "errore di lettura o scrittura remoto")},
};

}  // namespace

// Searches the table from the top and returns the first match, so a number listed twice would show
// only its first text. ENOSPC, for example, gives "il disco è pieno". The wording comes from this
// table and the translator, not from the C library's locale. Some entries, such as EUCLEAN and
// EREMOTEIO, are Linux error codes, which ties the table to that platform.
QString SystemErrorText(int error) {
    for (const ErrorText& known : kErrorTexts) {
        if (known.error == error) return QCoreApplication::translate("carovana::FailedWrite", known.text);
    }
    // A number without an entry is still reported, so the user has something to look up: 9999
    // gives "errore del sistema numero 9999".
    return QCoreApplication::translate("carovana::FailedWrite", "errore del sistema numero %1").arg(error);
}

// Always gives a phrase that is not specific to the file: the path is left to the caller, which
// puts it in front. Causes found by the writer's own checks have their own wording here, while
// those that come from the system go through the table.
QString FailedWriteText(const WriteFailure& failure) {
    using Cause = WriteFailure::Cause;
    // There is no default, so a compiler that checks switches over enumerations can point out a
    // cause added later without a text.
    switch (failure.cause) {
    // The one branch that reads failure.error; for the other causes the number plays no part in
    // the text.
    case Cause::SystemError: return SystemErrorText(failure.error);
    case Cause::NoFileName:
        return QCoreApplication::translate("carovana::FailedWrite", "manca il nome del file");
    case Cause::NamesAFolder:
        return QCoreApplication::translate("carovana::FailedWrite", "il nome indica una cartella, non un file");
    case Cause::IsAFolder:
        return QCoreApplication::translate("carovana::FailedWrite", "è una cartella");
    case Cause::NotARegularFile:
        return QCoreApplication::translate("carovana::FailedWrite", "non è un file normale");
    case Cause::OpenDescriptor:
        return QCoreApplication::translate("carovana::FailedWrite",
                                           "non è un file normale ma un canale aperto dal programma");
    case Cause::NotWritable:
        return QCoreApplication::translate("carovana::FailedWrite", "il file non si può scrivere");
    case Cause::FolderMissing:
        return QCoreApplication::translate("carovana::FailedWrite", "la sua cartella non esiste");
    case Cause::FolderInProcTable:
        return QCoreApplication::translate("carovana::FailedWrite",
                                           "la sua cartella è la tabella dei processi in /proc");
    case Cause::FolderRemoved:
        return QCoreApplication::translate("carovana::FailedWrite",
                                           "la sua cartella è stata eliminata durante la scrittura");
    // Leaves the switch for the general phrase below, which also catches a value outside the
    // enumeration, so the notice is never left without a reason.
    case Cause::Other: break;
    }
    return QCoreApplication::translate("carovana::FailedWrite", "la scrittura non è riuscita");
}

}  // namespace carovana
