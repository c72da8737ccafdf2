// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/quoted.h"

#include <cstdint>
#include <cstdio>

namespace carovana {

namespace {

// Length of the well-formed UTF-8 sequence of a printable character at the start of text, or 0.
std::size_t PrintableSequence(std::string_view text) {
    // The cast keeps bytes from 0x80 up from turning negative where char is signed. byte(0) needs
    // text that isn't empty, which the loop in Quoted ensures.
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    const std::uint8_t lead = byte(0);
    if (lead >= 0x20 && lead < 0x7f) return 1;
    std::size_t length = 0;
    std::uint32_t code = 0;
    // 0xc0 and 0xc1 could only begin overlong forms, and leads above 0xf4 would pass U+10FFFF, so
    // they count as no lead at all.
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2, code = lead & 0x1fu;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3, code = lead & 0x0fu;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4, code = lead & 0x07u;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(k) & 0xc0u) != 0x80u) return 0;
        // Each continuation byte adds six bits: for 0xc3 0xa9, code goes from 3 to (3 << 6) | 0x29
        // = 0xe9.
        code = (code << 6) | (byte(k) & 0x3fu);
    }
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xd800 && code <= 0xdfff;
    // U+0080..U+009F are the C1 controls: a terminal may take them as escapes too.
    if (overlong || surrogate || code > 0x10ffff || code < 0xa0) return 0;
    return length;
}

std::string Escaped(std::uint8_t byte) {
    switch (byte) {
        case '\n': return "\\n";
        case '\t': return "\\t";
        case '\r': return "\\r";
        case '\\': return "\\\\";
        case '\'': return "\\'";
        default: {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            return hex;
        }
    }
}

}  // namespace

std::string Quoted(std::string_view value) {
    std::string out = "'";
    std::size_t characters = 0;
    while (!value.empty()) {
        // Tested before a character is taken, so a value of exactly kMaxQuoted characters gets no
        // dots. An escape counts as one character, however long it is written.
        if (characters == kMaxQuoted) {
            out += "...";
            break;
        }
        const std::size_t length = PrintableSequence(value);
        if (length > 0 && value[0] != '\\' && value[0] != '\'') {
            out.append(value.substr(0, length));
        } else {
            out += Escaped(static_cast<std::uint8_t>(value[0]));
        }
        // After a bad byte only that byte is dropped, so reading resumes at the next one: 0xe2
        // 0x82 'A' gives \xe2\x82A.
        value.remove_prefix(length > 0 ? length : 1);
        ++characters;
    }
    return out + "'";
}

}  // namespace carovana
