// SPDX-License-Identifier: GPL-3.0-or-later
// Floor: the greatest whole number not above x, for the range of values a run handles.
#pragma once

namespace carovana {

// Exactly std::floor for |x| < 2^63, but inline: without SSE4.1 std::floor is a library call,
// and the run takes about a hundred of them per pass.
// WebAssembly has floor as an instruction of its own, which the page's build uses instead.
constexpr double Floor(double x) {
#if defined(__wasm__)
    if (!__builtin_is_constant_evaluated()) return __builtin_floor(x);
#endif
    const auto whole = static_cast<double>(static_cast<long long>(x));
    return whole > x ? whole - 1 : whole;
}

}  // namespace carovana
