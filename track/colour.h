// SPDX-License-Identifier: GPL-3.0-or-later
// Colour: a 24-bit RGB value packed as red + 256 * green + 65536 * blue.
#pragma once

#include <cstdint>

namespace carovana {

using Colour = std::uint32_t;

// The components are added without masking, so each must stay in 0..255 or it spills into the next
// one: Rgb(255, 255, 0) gives 255 + 65280 = 65535.
constexpr Colour Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return r + 256u * g + 65536u * b;
}
constexpr std::uint32_t RedOf(Colour c) { return c & 0xFFu; }
constexpr std::uint32_t GreenOf(Colour c) { return (c >> 8) & 0xFFu; }
// The mask discards bits 24..31, so only the 24-bit value counts.
constexpr std::uint32_t BlueOf(Colour c) { return (c >> 16) & 0xFFu; }

constexpr Colour kBlack = Rgb(0, 0, 0);
constexpr Colour kWhite = Rgb(255, 255, 255);
constexpr Colour kRed = Rgb(255, 0, 0);
constexpr Colour kGreen = Rgb(0, 255, 0);
constexpr Colour kBlue = Rgb(0, 0, 255);
constexpr Colour kYellow = Rgb(255, 255, 0);
constexpr Colour kGrey = Rgb(128, 128, 128);

}  // namespace carovana
