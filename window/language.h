// SPDX-License-Identifier: GPL-3.0-or-later
// The language the windows speak: Italian, the texts as the code has them, unless the user asks for
// English (carovana --lang en, or the guide's choice, kept for the next start). The system's locale
// never chooses it; the legs alone keep the user's decimal separator.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <QString>

namespace carovana {

enum class Language { Italian, English };

// "it" or "en", the codes --lang and the settings file use.
std::optional<Language> LanguageOfCode(std::string_view code);
QString CodeOf(Language language);

// Installs the language's catalogue in the application (and, for Italian, the toolkit's own
// Italian for its dialogs), replacing the one installed before, and writes the numbers the program
// adds (the guide, the chart's axes, the diagram's caption) in that language. False when English is asked for and
// its catalogue cannot be found: the window then stays Italian.
bool SetLanguage(Language language);
// The language a start shows: the one --lang names, else the one the guide kept, else Italian.
// Never the system's locale.
Language StartLanguage(const std::optional<std::string>& code);
Language ShownLanguage();

}  // namespace carovana
