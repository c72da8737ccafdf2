// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/language_option.h"

#include "text/quoted.h"

namespace carovana::app {

namespace {

// Scans the arguments for the option in either spelling, keeps the last accepted code, and stops
// at the first missing or unknown value with an error and no code.
constexpr const char* kOption = "--lang";

bool Known(const std::string& code) { return code == "it" || code == "en"; }

}  // namespace

LanguageOption ReadLanguageOption(const std::vector<std::string>& args) {
    LanguageOption option;
    for (std::size_t k = 0; k < args.size(); ++k) {
        std::optional<std::string> value;
        if (args[k] == kOption) {
            if (k + 1 == args.size()) return {std::nullopt, std::string(kOption) + " needs a value: it or en"};
            value = args[++k];
        } else if (args[k].rfind(std::string(kOption) + "=", 0) == 0) {
            // "--lang=" gives an empty value, which the check below turns down.
            value = args[k].substr(std::string(kOption).size() + 1);
        } else {
            continue;
        }
        // Each value is checked as it is met, so "--lang=fr --lang=it" is an error although the
        // last one is good.
        if (!Known(*value)) {
            return {std::nullopt,
                    std::string(kOption) + " " + Quoted(*value) + " is not a language of carovana: it or en"};
        }
        option.code = *value;
    }
    return option;
}

}  // namespace carovana::app
