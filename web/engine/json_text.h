// SPDX-License-Identifier: GPL-3.0-or-later
// JsonText: a small writer of JSON text, enough for the bridge's answers to the page.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace carovana::web {

class JsonText {
public:
    JsonText& open(char bracket);   // '{' or '['
    JsonText& close(char bracket);  // '}' or ']'
    JsonText& key(std::string_view name);
    JsonText& text(std::string_view value);
    JsonText& text(const char* value);  // null is written as null
    JsonText& number(double value);     // to the last bit: 17 significant digits
    JsonText& whole(long long value);
    JsonText& boolean(bool value);
    JsonText& null();
    const std::string& str() const { return out_; }

private:
    void comma();
    std::string out_;
    bool first_ = true;
};

std::string HexColour(std::uint32_t colour);

// A finite double in 17 significant digits, which read back as the same double.
std::string ExactNumber(double value);

}  // namespace carovana::web
