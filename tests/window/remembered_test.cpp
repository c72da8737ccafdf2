// SPDX-License-Identifier: GPL-3.0-or-later
// What the program remembers across starts, in the test process's own settings folder: Durata and
// the folder of the last "Salva..."; and the toolkit speaking Italian.
#include <gtest/gtest.h>

#include <optional>

#include <QComboBox>
#include <QFile>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTranslator>

#include "tests/support/own_settings.h"
#include "window/carovana.h"
#include "window/diagram/diagram_window.h"
#include "window/language.h"
#include "window/remembered.h"
#include "window/trip/trip_controller.h"

namespace carovana::testing {
namespace {

QSettings Kept() { return QSettings(QStringLiteral("carovana"), QStringLiteral("carovana")); }

TEST(Remembered, DurataIsKeptForTheNextStartAndABadValueIsIgnored) {
    {
        Carovana first;
        EXPECT_EQ(first.controls().Durata->currentIndex(), 3) << "a first start: 20 s";
        first.controls().Durata->setCurrentIndex(4);
    }
    EXPECT_EQ(Kept().value("Durata").toInt(), 4);
    {
        Carovana second;
        EXPECT_EQ(second.controls().Durata->currentIndex(), 4);
        EXPECT_EQ(second.trip().paceEntry(), 4) << "the run plays at the pace shown";
        second.trip().faster();
    }
    EXPECT_EQ(Kept().value("Durata").toInt(), 3) << "a change by key is kept too";
    for (const QVariant& bad : {QVariant(17), QVariant(-1), QVariant(QStringLiteral("lenta"))}) {
        Kept().setValue("Durata", bad);
        Carovana w;
        EXPECT_EQ(w.controls().Durata->currentIndex(), 3) << bad.toString().toStdString();
    }
}

// Durata's entries are 0 ("Massima velocità") to 5 ("120 s"): both ends are loaded and shown, the
// values just outside them and those that are no entry at all give a first start's "20 s".
TEST(Remembered, DurataAtTheEndsOfItsEntriesAndJustOutside) {
    const struct {
        QVariant kept;
        std::optional<int> loaded;
        int shown;
        const char* caption;
    } cases[] = {
        {0, 0, 0, "Massima velocità"},
        {5, 5, 5, "120 s"},
        {QStringLiteral("0"), 0, 0, "Massima velocità"},
        {QStringLiteral("5"), 5, 5, "120 s"},
        {-1, std::nullopt, 3, "20 s"},
        {6, std::nullopt, 3, "20 s"},
        {QStringLiteral("2.5"), std::nullopt, 3, "20 s"},
        {QStringLiteral("4294967298"), std::nullopt, 3, "20 s"},   // 2^32 + 2, which wraps to 2 in an int
        {QStringLiteral("-4294967296"), std::nullopt, 3, "20 s"},  // -2^32, which wraps to 0
        {QStringLiteral(""), std::nullopt, 3, "20 s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kept.toString().toStdString());
        Kept().setValue("Durata", c.kept);
        EXPECT_EQ(RememberedPace(6), c.loaded);
        Carovana w;
        EXPECT_EQ(w.controls().Durata->currentIndex(), c.shown);
        EXPECT_EQ(w.controls().Durata->currentText().toStdString(), c.caption);
        EXPECT_EQ(w.trip().paceEntry(), c.shown) << "the run plays at the pace shown";
    }
    // A key past either end changes nothing, and what is kept stays the end.
    const struct {
        int entry;
        void (TripController::*key)();
        const char* which;
    } pastTheEnd[] = {{0, &TripController::faster, "faster than Massima velocità"},
                      {5, &TripController::slower, "slower than 120 s"}};
    for (const auto& c : pastTheEnd) {
        SCOPED_TRACE(c.which);
        Kept().setValue("Durata", c.entry);
        {
            Carovana w;
            (w.trip().*c.key)();
            EXPECT_EQ(w.controls().Durata->currentIndex(), c.entry);
        }
        EXPECT_EQ(Kept().value("Durata").toInt(), c.entry);
        EXPECT_EQ(RememberedPace(6), c.entry);
    }
}

// The save folder is any folder that exists: an empty setting, a path that is a file and a folder
// that is gone are not offered, and "Salva..." opens in the pictures folder (or home) instead.
TEST(Remembered, TheSaveFolderAtTheEdgesOfWhatIsOffered) {
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString fallback = !pictures.isEmpty() && QDir(pictures).exists() ? pictures : QDir::homePath();
    QTemporaryDir chosen;
    ASSERT_TRUE(chosen.isValid());
    ASSERT_TRUE(QDir(chosen.path()).mkpath("a/b"));
    QFile file(chosen.path() + "/a/file.svg");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const struct {
        QString kept;
        QString offered;
        const char* what;
    } cases[] = {
        {chosen.path() + "/a/b", chosen.path() + "/a/b", "a folder deep down"},
        {QString(), fallback, "nothing kept"},
        {chosen.path() + "/a/file.svg", fallback, "a file, not a folder"},
        {chosen.path() + "/a/gone", fallback, "a folder that is not there"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Kept().setValue("CartellaSalvataggio", c.kept);
        EXPECT_EQ(SaveFolder().toStdString(), c.offered.toStdString());
    }
}

TEST(Remembered, SalvaOpensInPicturesThenInTheLastFolderUsed) {
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString first = !pictures.isEmpty() && QDir(pictures).exists() ? pictures : QDir::homePath();
    EXPECT_EQ(SaveFolder(), first) << "nothing saved yet";

    QTemporaryDir chosen;
    ASSERT_TRUE(chosen.isValid());
    ASSERT_TRUE(QDir(chosen.path()).mkdir("disegni"));
    const QString folder = chosen.path() + "/disegni";
    {
        Carovana w;
        w.diagram()->useFileChooser([&] { return (folder + "/trip.svg").toStdString(); });
        w.diagram()->clickSalva();
        EXPECT_TRUE(QFile::exists(folder + "/trip.svg"));
        w.diagram()->useFileChooser([] { return std::string(); });  // cancelled: nothing changes
        w.diagram()->clickSalva();
    }
    EXPECT_EQ(SaveFolder(), folder) << "the folder of the last save, also after a restart";
    ASSERT_TRUE(QDir(folder).removeRecursively());
    EXPECT_EQ(SaveFolder(), first) << "a folder that is gone is not offered";
}

// The toolkit's dialogs speak the window's language: its own Italian only where the window is Italian.
TEST(Remembered, TheToolkitsOwnDialogsSpeakTheWindowsLanguage) {
    const struct {
        Language language;
        const char* cancel;
        const char* save;
    } cases[] = {{Language::Italian, "Annulla", "Salva"}, {Language::English, "Cancel", "Save"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(CodeOf(c.language).toStdString());
        ASSERT_TRUE(SetLanguage(c.language))
            << "qtbase_it.qm (scripts/setup.sh installs qt6-translations-l10n) or carovana_en.qm is missing";
        QDialogButtonBox buttons(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
        const QString cancel = buttons.button(QDialogButtonBox::Cancel)->text();
        QString save = buttons.button(QDialogButtonBox::Save)->text();
        EXPECT_EQ(cancel.toStdString(), c.cancel);
        EXPECT_EQ(save.remove('&').toStdString(), c.save);
    }
    SetLanguage(Language::Italian);
}

// The guide's choice of language is kept for the next start; a value the program did not write is
// no choice.
TEST(Remembered, TheLanguageIsKeptForTheNextStart) {
    ForgetSettings();
    EXPECT_EQ(RememberedLanguage(), std::nullopt) << "nothing chosen yet";
    RememberLanguage(Language::English);
    EXPECT_EQ(RememberedLanguage(), Language::English);
    RememberLanguage(Language::Italian);
    EXPECT_EQ(RememberedLanguage(), Language::Italian);
    Kept().setValue("Lingua", "fr");
    EXPECT_EQ(RememberedLanguage(), std::nullopt);
}

}  // namespace
}  // namespace carovana::testing
