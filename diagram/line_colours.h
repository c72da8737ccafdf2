// SPDX-License-Identifier: GPL-3.0-or-later
// LineColours: which participants' lines need an edge to be told apart on black, and the colours
// the diagram adds to the participants' own.
#pragma once

#include <vector>

#include "track/colour.h"

namespace carovana {

// The motorbike's own colour, apart from both of the participants' gradients.
constexpr Colour kDiagramMotorbike = Rgb(255, 0, 255);
// The cursor's: a blue no participant can have (theirs have green equal to blue, or full green),
// at least 65 units of colour difference from every one of theirs, the motorbike's and the white
// of the finish line.
constexpr Colour kDiagramCursor = Rgb(80, 140, 255);

// The CIE 1976 colour difference (Delta E*ab, sRGB under D65) between two colours.
double ColourDifference(Colour a, Colour b);

// Two lines' colours closer than this are too close to tell apart as thin lines on black: about
// four times the difference an eye notices between large patches side by side.
constexpr double kTooClose = 10;

// For each line, whether it is drawn with an edge. Lines of equal key coincide and count as one;
// any two other lines whose colours are too close get different looks where the lines around them
// allow it: the lines are taken in order, each with the look fewer of its close earlier lines have.
std::vector<bool> EdgedLines(const std::vector<Colour>& colours, const std::vector<int>& key);

}  // namespace carovana
