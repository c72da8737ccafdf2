// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/language.h"

#include "diagram/diagram_texts.h"
#include "window/remembered.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace carovana {

namespace {

Language gShown = Language::Italian;
QTranslator* gCatalogue = nullptr;
QTranslator* gToolkit = nullptr;

void Remove(QTranslator*& translator) {
    if (translator == nullptr) return;
    QCoreApplication::removeTranslator(translator);
    delete translator;
    translator = nullptr;
}

// The first of folders that holds the catalogue name.
QTranslator* Loaded(const QString& name, const QStringList& folders) {
    auto* translator = new QTranslator();
    for (const QString& folder : folders) {
        if (translator->load(name, folder) && QCoreApplication::installTranslator(translator)) return translator;
    }
    delete translator;
    return nullptr;
}

// Under its prefix for an installed program; in the build folder for one run from there: the
// program one folder down in it (app/), a test two (tests/window/).
QStringList CatalogueFolders() {
    const QDir here(QCoreApplication::applicationDirPath());
    const QString inBuild = QString::fromUtf8(CAROVANA_BUILD_TRANSLATIONS);
    return {here.filePath(QStringLiteral("../share/carovana/translations")),
            here.filePath(QStringLiteral("../") + inBuild), here.filePath(QStringLiteral("../../") + inBuild)};
}

}  // namespace

std::optional<Language> LanguageOfCode(std::string_view code) {
    if (code == "it") return Language::Italian;
    if (code == "en") return Language::English;
    return std::nullopt;
}

QString CodeOf(Language language) {
    return language == Language::English ? QStringLiteral("en") : QStringLiteral("it");
}

bool SetLanguage(Language language) {
    Remove(gCatalogue);
    Remove(gToolkit);
    gShown = Language::Italian;
    SetNumbersLocale(QLocale(QLocale::Italian, QLocale::Italy));
    if (language == Language::English) {
        gCatalogue = Loaded(QStringLiteral("carovana_en"), CatalogueFolders());
        if (gCatalogue != nullptr) {
            gShown = Language::English;
            SetNumbersLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
            return true;
        }
    }
    // The interface is Italian whatever the user's language: so are the toolkit's dialogs.
    gToolkit = Loaded(QStringLiteral("qtbase_it"), {QLibraryInfo::path(QLibraryInfo::TranslationsPath)});
    return language == Language::Italian;
}

Language ShownLanguage() { return gShown; }

Language StartLanguage(const std::optional<std::string>& code) {
    const auto chosen = code ? LanguageOfCode(*code) : RememberedLanguage();
    return chosen.value_or(Language::Italian);
}

}  // namespace carovana
