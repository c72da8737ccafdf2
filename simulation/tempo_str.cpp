// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulation/tempo_str.h"

#include <charconv>

#include "simulation/floor.h"

namespace carovana {

namespace {
// Appends the decimal digits of a whole number, padded to two when pad is set.
void AppendWhole(std::string& out, double value, bool pad) {
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits,
                                   static_cast<unsigned long long>(value)).ptr;
    if (pad && end - digits == 1) out += '0';
    out.append(digits, static_cast<std::size_t>(end - digits));
}
}  // namespace

std::string TempoStr(double t) {
    double h = Floor(t);
    const double m = (t - h) * 60;
    double mi = Floor(m);
    // The seconds come from the fractional minutes, never from t * 3600: that would round differently.
    const double s = (m - mi) * 60;
    auto si = static_cast<unsigned>(Floor(s));
    if (s - si >= 0.5) {
        si = si + 1;
        if (si == 60) {
            si = 0;
            mi = mi + 1;
            if (mi == 60) {
                mi = 0;
                h = h + 1;
            }
        }
    }
    std::string text;
    AppendWhole(text, h, false);
    text += 'h';
    AppendWhole(text, mi, true);
    text += 'm';
    AppendWhole(text, si, true);
    text += 's';
    return text;
}

}  // namespace carovana
