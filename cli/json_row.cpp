// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/json_row.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "sweep/sweep_columns.h"
#include "simulation/tempo_str.h"

namespace carovana::cli {

namespace {

// The columns in the order of their keys, as a JSON object with sorted keys writes them; the
// plan's alone are the same order with the run's left out.
constexpr std::array kColumnsByKey = [] {
    auto sorted = kSweepColumns;
    std::sort(sorted.begin(), sorted.end(), [](const SweepColumn& a, const SweepColumn& b) { return a.name < b.name; });
    return sorted;
}();

// The keys go in as they stand, unescaped.
static_assert(std::all_of(kColumnsByKey.begin(), kColumnsByKey.end(), [](const SweepColumn& column) {
    return std::all_of(column.name.begin(), column.name.end(), [](char c) { return (c >= 'a' && c <= 'z') || c == '_'; });
}));

template <typename Whole>
void AppendWhole(std::string& out, Whole value) {
    char text[24];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    out.append(text, static_cast<std::size_t>(end - text));
}

// A double in the fewest digits that read back to it, in the forms a JSON document gives: a whole
// number up to 2^53 in its integer's digits (-0 as 0), a larger one in fixed form as its shortest
// digits padded with zeros (to_chars would write every exact digit), and null where JSON has no
// number.
void AppendNumber(std::string& out, double value) {
    constexpr double kWholeDigits = 9007199254740992.0;  // 2^53
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    if (value == std::trunc(value) && std::abs(value) <= kWholeDigits) {
        AppendWhole(out, static_cast<std::int64_t>(value));
        return;
    }
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    if (std::abs(value) < kWholeDigits || std::find(text, end, 'e') != end) {
        out.append(text, static_cast<std::size_t>(end - text));
        return;
    }
    char shortest[32];
    const auto [last, error] = std::to_chars(shortest, shortest + sizeof shortest, value, std::chars_format::scientific);
    const std::string_view scientific(shortest, static_cast<std::size_t>(last - shortest));
    const std::size_t e = scientific.find('e');
    std::size_t digits = 0;
    if (value < 0) out += '-';
    for (const char c : scientific.substr(0, e)) {
        if (c >= '0' && c <= '9') {
            out += c;
            ++digits;
        }
    }
    int exponent = 0;
    std::from_chars(shortest + e + 2, last, exponent);  // past "e+": a whole number this large has a positive one
    out.append(static_cast<std::size_t>(exponent + 1) - digits, '0');
}

// Whether a character stands in a JSON string as it is.
constexpr bool Plain(char c) { return c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20; }

void AppendString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    // A text with nothing to escape, as the times always are, goes in at once.
    if (std::all_of(text.begin(), text.end(), Plain)) {
        out += text;
        out += '"';
        return;
    }
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (byte < 0x20) {
                    out += "\\u00";
                    out += kHex[byte >> 4];
                    out += kHex[byte & 0xf];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

void AppendSeed(std::string& out, const std::optional<std::uint64_t>& seed) {
    if (!seed) {
        out += "null";
    } else if (*seed > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        out += '"';
        AppendWhole(out, *seed);
        out += '"';
    } else {
        AppendWhole(out, *seed);
    }
}

template <ColumnForm form>
void AppendValue(std::string& out, const ColumnValue& value) {
    if constexpr (form == ColumnForm::Whole) {
        AppendWhole(out, std::get<std::int64_t>(value));
    } else if constexpr (form == ColumnForm::Seed) {
        AppendSeed(out, std::get<std::optional<std::uint64_t>>(value));
    } else if constexpr (form == ColumnForm::Speeds) {
        // Put together first and appended once: 32 small appends cost more than the digits.
        char text[kMaxParticipants * 12 + 2];
        char* end = text;
        *end++ = '[';
        for (const int speed : std::get<std::span<const int>>(value)) {
            if (end != text + 1) *end++ = ',';
            end = std::to_chars(end, text + sizeof text - 1, speed).ptr;
        }
        *end++ = ']';
        out.append(text, static_cast<std::size_t>(end - text));
    } else if constexpr (form == ColumnForm::Hours) {
        AppendNumber(out, std::get<double>(value));
    } else {
        static_assert(form == ColumnForm::Clock);
        AppendString(out, TempoStr(std::get<double>(value)));
    }
}

// The columns in their keys' order, unrolled where this is compiled, so that each one's reader and
// form are known at its place: read through pointers in a loop, they made a branch the processor
// mispredicted at nearly every key.
template <std::size_t... key>
void AppendJsonColumns(std::string& out, const CaseFigures& f, std::index_sequence<key...>) {
    bool first = true;
    ([&] {
        constexpr SweepColumn column = kColumnsByKey[key];
        if (column.part == ColumnPart::Run && !f.ran) return;
        if (!first) out += ',';
        first = false;
        out += '"';
        out += column.name;
        out += "\":";
        AppendValue<column.form>(out, column.read(f));
    }(), ...);
}

}  // namespace

QString JsonKey(const SweepColumn& column) {
    return QString::fromLatin1(column.name.data(), static_cast<qsizetype>(column.name.size()));
}

void AppendJsonRow(std::string& out, const CaseFigures& f) {
    // Written straight into the buffer: a document object per row cost many times the row itself.
    out += '{';
    AppendJsonColumns(out, f, std::make_index_sequence<kColumnsByKey.size()>{});
    out += "}\n";
}

}  // namespace carovana::cli
