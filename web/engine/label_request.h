// SPDX-License-Identifier: GPL-3.0-or-later
// LabelRequest: one label's placement asked of the engine as a text of numbers, so that the page's
// script, which measures its texts in the browser, hands in the box's size with the lines and
// boxes it must keep clear of, and gets back the desktop's place for it.
//
// The text is numbers separated by commas, each read back as the same double:
//   unit, gap, room (x, y, width, height), size (width, height), own,
//   the count of taken boxes, then each (x, y, width, height),
//   the count of lines drawn, then each segment (x1, y1, x2, y2),
//   the count of the way's points, then each (x, y),
//   the count of read lines, then each: its count of segments, then each segment (x1, y1, x2, y2).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "diagram/plot_label_place.h"

namespace carovana::page {

struct LabelRequest {
    std::vector<PlotPoint> way;
    std::size_t own = 0;
    PlotSize size;
    std::vector<plot::ReadLine> readLines;
    plot::LabelGround ground;
};

std::string LabelRequestText(const LabelRequest& request);
// Nullopt where the text is not such a request (a count past what follows it, a word, an own line
// not among the read lines).
std::optional<LabelRequest> ParseLabelRequest(const std::string& text);
// The place as JSON, {"x", "y", "w", "h"}, or null where the line gets no label or the text is no request.
std::string PlaceLabelJson(const std::string& text);

}  // namespace carovana::page
