// SPDX-License-Identifier: GPL-3.0-or-later
// Quoted: a value from the command line or the environment as an error line may echo it, safe
// for a terminal. Both programs echo values through this one function, so they escape alike.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace carovana {

// The longest value an error line echoes, in characters of the quoted text.
constexpr std::size_t kMaxQuoted = 60;

// value between single quotes, with control characters, bytes that are not UTF-8, backslashes
// and quotes escaped (\n, \t, \x1b, \\, \'), and cut with "..." past kMaxQuoted characters, so
// that an error is always one line that cannot move the cursor or colour the terminal.
std::string Quoted(std::string_view value);

}  // namespace carovana
