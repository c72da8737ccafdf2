// SPDX-License-Identifier: GPL-3.0-or-later
// Why a save failed, as the window says it: in Italian for every cause the writer names and every
// error the system has, with no English word left over.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <set>

#include <QRegularExpression>
#include <QStringList>

#include "window/failed_write_text.h"

namespace carovana::testing {
namespace {

using Cause = WriteFailure::Cause;
using Kind = WriteFailure::Kind;

// The reason is left empty, so the sentence a test gets back can come only from the cause.
WriteFailure Because(Cause cause) { return {Kind::UnusablePath, "", cause}; }
// The system's own text goes in as the reason beside its number; a FailedWriteText that merely
// passed the reason on would be caught by the word check below.
WriteFailure System(int error) { return {Kind::WriteFailed, std::strerror(error), Cause::SystemError, error}; }

// Splits on runs of anything but letters, so accented letters stay and digits and punctuation
// vanish: "I/O error 5" gives "i", "o", "error".
QStringList WordsOf(const QString& text) {
    return text.toLower().split(QRegularExpression(QStringLiteral("[^\\p{L}]+")), Qt::SkipEmptyParts);
}

TEST(FailedWriteText, TheReasonsAWindowMeetsReadInItalian) {
    // The last row has a number the system gives no name to, so the number itself must appear in
    // the text.
    const struct {
        WriteFailure failure;
        const char* italian;
    } cases[] = {
        {Because(Cause::NotARegularFile), "non è un file normale"},
        {Because(Cause::NotWritable), "il file non si può scrivere"},
        {Because(Cause::FolderMissing), "la sua cartella non esiste"},
        {Because(Cause::IsAFolder), "è una cartella"},
        {Because(Cause::FolderRemoved), "la sua cartella è stata eliminata durante la scrittura"},
        {System(EACCES), "permesso negato"},
        {System(ENOSPC), "il disco è pieno"},
        {System(EFBIG), "il file supera la dimensione massima consentita"},
        {System(EROFS), "il disco si può solo leggere"},
        {System(EDQUOT), "lo spazio concesso sul disco è esaurito"},
        {System(4095), "errore del sistema numero 4095"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FailedWriteText(c.failure).toStdString(), c.italian) << c.failure.reason;
    }
}

// Every English word of the system's error texts and of the writer's own reasons, less the few that
// Italian shares.
std::set<QString> EnglishWords() {
    QStringList english;
    // The texts are English only while the process's message locale is. The range must match that
    // of the system error loop in the test below.
    for (int error = 1; error < 134; ++error) english += WordsOf(QString::fromLocal8Bit(std::strerror(error)));
    for (const char* reason : {"no file name", "names a folder, not a file", "is a folder", "is not a regular file",
                               "is not a regular file but a descriptor the process has open", "the file is not writable",
                               "its folder does not exist", "its folder is the process table in /proc",
                               "its folder was removed during the write"}) {
        english += WordsOf(QString::fromUtf8(reason));
    }
    std::set<QString> words(english.begin(), english.end());
    // Without this a right sentence would fail: "non è un file normale" holds "non", which "Socket
    // operation on non-socket" also yields, and "file".
    for (const char* shared : {"file", "in", "a", "i", "o", "proc", "non", "quota"}) words.erase(QString::fromUtf8(shared));
    return words;
}

TEST(FailedWriteText, NoCauseAndNoSystemErrorLeavesAnEnglishWord) {
    const std::set<QString> english = EnglishWords();
    auto expectItalian = [&](const QString& text, const std::string& what) {
        // An empty text has no words, so the loop alone would let it pass.
        EXPECT_FALSE(text.isEmpty()) << what;
        // Whole words are compared, so "errore" does not count as "error".
        for (const QString& word : WordsOf(text)) {
            EXPECT_EQ(english.count(word), 0u) << what << ": \"" << text.toStdString() << "\" has \"" << word.toStdString() << "\"";
        }
    };
    for (const Cause cause : kWriteFailureCauses) {
        // Because gives no error number, so SystemError is left to the loop over the numbers.
        if (cause != Cause::SystemError) expectItalian(FailedWriteText(Because(cause)), "cause " + std::to_string(int(cause)));
    }
    for (int error = 1; error < 134; ++error) {
        const QString text = FailedWriteText(System(error));
        expectItalian(text, std::strerror(error));
        // For a system error the window adds nothing of its own around SystemErrorText.
        EXPECT_EQ(text, SystemErrorText(error));
    }
}

}  // namespace
}  // namespace carovana::testing
