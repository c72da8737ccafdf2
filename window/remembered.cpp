// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/remembered.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTranslator>

namespace carovana {

namespace {

QSettings Settings() { return QSettings(QStringLiteral("carovana"), QStringLiteral("carovana")); }

const QString kPace = QStringLiteral("Durata");
const QString kSaveFolder = QStringLiteral("CartellaSalvataggio");

}  // namespace

std::optional<int> RememberedPace(int entries) {
    bool ok = false;
    // Read wide: as an int, 2^32 + 2 would wrap round to entry 2.
    const qlonglong entry = Settings().value(kPace).toLongLong(&ok);
    if (!ok || entry < 0 || entry >= entries) return std::nullopt;
    return static_cast<int>(entry);
}

void RememberPace(int entry) { Settings().setValue(kPace, entry); }

QString SaveFolder() {
    const QString last = Settings().value(kSaveFolder).toString();
    if (!last.isEmpty() && QDir(last).exists()) return last;
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && QDir(pictures).exists()) return pictures;
    return QDir::homePath();
}

void RememberSaveFolder(const QString& folder) { Settings().setValue(kSaveFolder, folder); }

// The interface is Italian whatever the user's language: so are the toolkit's dialogs.
QTranslator* UseItalianForTheToolkit(QCoreApplication& app) {
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_it"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

}  // namespace carovana
