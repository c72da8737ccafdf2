// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/engine/json_text.h"

#include <cmath>
#include <cstdio>

#include "track/colour.h"

namespace carovana::web {

// Builds JSON text by appending to out_, the public writers returning the object so that calls
// chain. One flag, first_, decides the commas: comma() writes one unless the flag is set, then
// clears it. Opening a bracket or writing a key sets it and closing clears it, so nesting needs no
// stack. Callers must pair the brackets themselves.
void JsonText::comma() {
    if (!first_) out_ += ',';
    first_ = false;
}

JsonText& JsonText::open(char bracket) {
    comma();
    out_ += bracket;
    first_ = true;
    return *this;
}

JsonText& JsonText::close(char bracket) {
    out_ += bracket;
    // The parent now holds at least this value, so its next item takes a comma even where the
    // closed list was empty: [[],1].
    first_ = false;
    return *this;
}

JsonText& JsonText::key(std::string_view name) {
    text(name);
    out_ += ':';
    first_ = true;  // the value follows without a comma
    return *this;
}

JsonText& JsonText::text(std::string_view value) {
    comma();
    out_ += '"';
    for (char c : value) {
        // Unsigned, so that UTF-8 bytes from 0x80 up don't turn negative where char is signed and
        // get escaped as control characters.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out_ += '\\';
            out_ += c;
        } else if (u < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
            out_ += escaped;
        } else {
            out_ += c;
        }
    }
    out_ += '"';
    return *this;
}

JsonText& JsonText::text(const char* value) { return value ? text(std::string_view(value)) : null(); }

JsonText& JsonText::number(double value) {
    // JSON has no word for infinity or NaN.
    if (!std::isfinite(value)) return null();
    comma();
    out_ += ExactNumber(value);
    return *this;
}

// 17 significant digits name every double exactly: the page's figures are the engine's.
std::string ExactNumber(double value) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

JsonText& JsonText::whole(long long value) {
    comma();
    out_ += std::to_string(value);
    return *this;
}

JsonText& JsonText::boolean(bool value) {
    comma();
    out_ += value ? "true" : "false";
    return *this;
}

JsonText& JsonText::null() {
    comma();
    out_ += "null";
    return *this;
}

std::string HexColour(std::uint32_t colour) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", RedOf(colour), GreenOf(colour), BlueOf(colour));
    return buffer;
}

}  // namespace carovana::web
