// SPDX-License-Identifier: GPL-3.0-or-later
// Remembered: what the program keeps across starts in the user's configuration folder
// (~/.config/carovana/carovana.conf): Durata's entry, the folder of the last "Salva..." and the
// language chosen in the guide. A settings file that is no
// regular file, cannot be read, does not parse or is over 1 MiB is left alone: nothing is read
// from it or written over it, and the defaults serve.
#pragma once

#include <optional>

#include <QString>

#include "window/language.h"

namespace carovana {

// Durata's entry of the last start, if one was kept and is one of the entries 0..entries-1.
std::optional<int> RememberedPace(int entries);
void RememberPace(int entry);

// Where "Salva..." opens: the folder of the last save while it exists and this user may read and
// write it, else the user's pictures folder on the same terms, else the home folder.
QString SaveFolder();
void RememberSaveFolder(const QString& folder);

// The language chosen in the guide, for the starts with no --lang; none until one is chosen.
std::optional<Language> RememberedLanguage();
void RememberLanguage(Language language);

}  // namespace carovana
