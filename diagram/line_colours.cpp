// SPDX-License-Identifier: GPL-3.0-or-later
#include "diagram/line_colours.h"

#include <array>
#include <cmath>

namespace carovana {

namespace {

// Measures how far apart two colours look and uses that to choose which lines get an edge. A
// colour goes from sRGB through linear light and XYZ to Lab, where the straight-line distance is
// the difference. The lines are then taken in order, each choice resting on earlier ones, so
// reordering them can change the result.
std::array<double, 3> Lab(Colour c) {
    auto linear = [](std::uint32_t v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    const double r = linear(RedOf(c)), g = linear(GreenOf(c)), b = linear(BlueOf(c));
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    // The two pieces meet at 216/24389, where both give 6/29, so there is no jump between them.
    auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : t * 24389.0 / 3132 + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

}  // namespace

double ColourDifference(Colour a, Colour b) {
    const auto p = Lab(a), q = Lab(b);
    return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) + (p[2] - q[2]) * (p[2] - q[2]));
}

// key needs an entry for each colour, since both are read with the same index.
std::vector<bool> EdgedLines(const std::vector<Colour>& colours, const std::vector<int>& key) {
    std::vector<bool> edged(colours.size(), false);
    for (std::size_t k = 0; k < colours.size(); ++k) {
        // A coinciding earlier line is the same line, drawn the same way.
        std::size_t same = 0;
        while (same < k && key[same] != key[k]) ++same;
        if (same < k) {
            edged[k] = edged[same];
            continue;
        }
        int plain = 0, withEdge = 0;
        for (std::size_t j = 0; j < k; ++j) {
            if (ColourDifference(colours[j], colours[k]) < kTooClose) ++(edged[j] ? withEdge : plain);
        }
        // A tie, or no close line at all, stays plain. Of three distinct lines close to one
        // another, the first is plain, the second sees 1 against 0 and gets an edge, and the third
        // sees 1 against 1 and is plain.
        edged[k] = plain > withEdge;
    }
    return edged;
}

}  // namespace carovana
