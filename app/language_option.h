// SPDX-License-Identifier: GPL-3.0-or-later
// carovana's --lang: the language of the windows for this start, read before the toolkit starts so
// that a bad value needs no display.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace carovana::app {

struct LanguageOption {
    // "it" or "en"; none when --lang is not given.
    std::optional<std::string> code;
    // The line to print when the option cannot be used.
    std::optional<std::string> error;
};

// "--lang CODE" or "--lang=CODE"; the last one given wins.
LanguageOption ReadLanguageOption(const std::vector<std::string>& args);

}  // namespace carovana::app
