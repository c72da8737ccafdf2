// SPDX-License-Identifier: GPL-3.0-or-later
// JsonFields: just enough reading of the runner's JSON for tests to pick out the fields they check.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace carovana::cli::testing {

// End of the value that starts at begin: past its closing quote or bracket, or at the
// delimiter after a bare number or word.
inline std::size_t ValueEnd(const std::string& text, std::size_t begin) {
    int depth = 0;
    bool inString = false;
    for (std::size_t k = begin; k < text.size(); ++k) {
        const char c = text[k];
        if (inString) {
            if (c == '\\') ++k;
            else if (c == '"') {
                inString = false;
                if (depth == 0) return k + 1;
            }
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') ++depth;
        else if (c == ']' || c == '}') {
            if (depth == 0) return k;
            if (--depth == 0) return k + 1;
        } else if (depth == 0 && (c == ',' || c == ' ' || c == '\n')) {
            return k;
        }
    }
    return text.size();
}

// The raw text of the first value named key ("" if absent); a string comes without its quotes.
inline std::string Field(const std::string& json, const std::string& key) {
    const std::string tag = "\"" + key + "\": ";
    const auto at = json.find(tag);
    if (at == std::string::npos) return "";
    const auto begin = at + tag.size();
    std::string value = json.substr(begin, ValueEnd(json, begin) - begin);
    if (value.size() >= 2 && value.front() == '"') value = value.substr(1, value.size() - 2);
    return value;
}

// The members of an array's raw text, strings without their quotes.
inline std::vector<std::string> Items(const std::string& array) {
    std::vector<std::string> items;
    std::size_t k = 1;
    while (k < array.size()) {
        while (k < array.size() && (array[k] == ' ' || array[k] == '\n' || array[k] == ',')) ++k;
        if (k >= array.size() || array[k] == ']') break;
        const auto end = ValueEnd(array, k);
        std::string item = array.substr(k, end - k);
        if (item.size() >= 2 && item.front() == '"') item = item.substr(1, item.size() - 2);
        items.push_back(item);
        k = end;
    }
    return items;
}

}  // namespace carovana::cli::testing
