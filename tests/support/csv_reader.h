// SPDX-License-Identifier: GPL-3.0-or-later
// CsvReader: a strict reader of RFC 4180 text for the tests, so that what the runner writes is
// read as any CSV reader would read it, not by splitting at commas.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace carovana::testing {

using CsvRecord = std::vector<std::string>;

// The records of text, each line ended by LF or CRLF; nullopt for text that is not CSV: a quote
// inside an unquoted field, text after a closing quote, an unclosed quote, a last line unended.
// separator: what stands between fields, "," or, in a table for a decimal-comma spreadsheet, ";".
inline std::optional<std::vector<CsvRecord>> ReadCsv(std::string_view text, char separator = ',') {
    std::vector<CsvRecord> records;
    CsvRecord record;
    std::string field;
    std::size_t k = 0;
    while (k < text.size()) {
        if (text[k] == '"') {
            ++k;
            while (true) {
                if (k >= text.size()) return std::nullopt;
                if (text[k] == '"') {
                    if (k + 1 < text.size() && text[k + 1] == '"') {
                        field += '"';
                        k += 2;
                        continue;
                    }
                    ++k;
                    break;
                }
                field += text[k++];
            }
            if (k < text.size() && text[k] != separator && text[k] != '\n' && text[k] != '\r') return std::nullopt;
        } else {
            while (k < text.size() && text[k] != separator && text[k] != '\n' && text[k] != '\r') {
                if (text[k] == '"') return std::nullopt;
                field += text[k++];
            }
        }
        if (k >= text.size()) return std::nullopt;
        if (text[k] == '\r') {
            if (k + 1 >= text.size() || text[k + 1] != '\n') return std::nullopt;
            ++k;
        }
        record.push_back(std::move(field));
        field.clear();
        if (text[k] == '\n') {
            records.push_back(std::move(record));
            record.clear();
        }
        ++k;
    }
    if (!record.empty()) return std::nullopt;
    return records;
}

}  // namespace carovana::testing
