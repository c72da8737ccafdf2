// SPDX-License-Identifier: GPL-3.0-or-later
// What the program remembers across starts, in the test process's own settings folder: Durata and
// the folder of the last "Salva..."; and the toolkit speaking Italian.
#include <gtest/gtest.h>

#include <QComboBox>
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
#include "window/remembered.h"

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

TEST(Remembered, TheToolkitsOwnDialogsSpeakItalian) {
    QTranslator* italian = UseItalianForTheToolkit(*QCoreApplication::instance());
    ASSERT_NE(italian, nullptr) << "qtbase_it.qm is not installed (scripts/setup.sh installs qt6-translations-l10n)";
    QDialogButtonBox buttons(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    const QString cancel = buttons.button(QDialogButtonBox::Cancel)->text();
    QString save = buttons.button(QDialogButtonBox::Save)->text();
    QCoreApplication::removeTranslator(italian);
    delete italian;
    EXPECT_EQ(cancel.toStdString(), "Annulla");
    EXPECT_EQ(save.remove('&').toStdString(), "Salva");
}

}  // namespace
}  // namespace carovana::testing
