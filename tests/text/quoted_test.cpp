// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/quoted.h"

#include <gtest/gtest.h>

#include <string>

namespace carovana {
namespace {

TEST(Quoted, EscapesWhatATerminalWouldActOnAndKeepsTheRest) {
    const struct {
        std::string value;
        std::string quoted;
    } cases[] = {
        {"10", "'10'"},
        {"", "''"},
        {"3\n4", "'3\\n4'"},
        {"a\tb\rc", "'a\\tb\\rc'"},
        {"\x1b[31m", "'\\x1b[31m'"},
        {"\x7f", "'\\x7f'"},
        {"it's", "'it\\'s'"},
        {"back\\slash", "'back\\\\slash'"},
        {"velocit\xc3\xa0", "'velocit\xc3\xa0'"},       // UTF-8 letters pass as they are
        {"\xe2\x80\xa6", "'\xe2\x80\xa6'"},               // a three-byte character
        {"\xc2\x9b" "1m", "'\\xc2\\x9b1m'"},             // the C1 control CSI, as UTF-8
        {"\x9b" "1m", "'\\x9b1m'"},                       // CSI as a raw byte
        {"caf\xe9", "'caf\\xe9'"},                        // Latin-1, not UTF-8
        {"\xc0\xaf", "'\\xc0\\xaf'"},                     // an overlong slash
        {"\xe2\x80", "'\\xe2\\x80'"},                     // a sequence cut short
        {"\xed\xa0\x80", "'\\xed\\xa0\\x80'"},            // a surrogate
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Quoted(c.value), c.quoted) << "value of " << c.value.size() << " bytes";
    }
}

TEST(Quoted, CutsLongValuesWithAnEllipsisAfterTheLimit) {
    EXPECT_EQ(Quoted(std::string(kMaxQuoted, 'x')), "'" + std::string(kMaxQuoted, 'x') + "'");
    EXPECT_EQ(Quoted(std::string(kMaxQuoted + 1, 'x')), "'" + std::string(kMaxQuoted, 'x') + "...'");
    EXPECT_EQ(Quoted(std::string(128 * 1024, 'x')), "'" + std::string(kMaxQuoted, 'x') + "...'");
    // The limit counts characters as shown: an escape is one, and is never cut in two.
    const std::string newlines(kMaxQuoted + 5, '\n');
    std::string expected = "'";
    for (std::size_t k = 0; k < kMaxQuoted; ++k) expected += "\\n";
    EXPECT_EQ(Quoted(newlines), expected + "...'");
}

}  // namespace
}  // namespace carovana
