// SPDX-License-Identifier: GPL-3.0-or-later
#include "diagram/plot_geometry.h"

namespace carovana {

namespace {

// A rect's span on one axis, lowest first whatever the sign of its size.
struct Span {
    double low;
    double high;
    bool empty() const { return low == high; }
};
// A negative size swaps the ends: from 10 with size -4 gives 6 to 10, so the tests below can
// compare low and high directly.
Span SpanOf(double from, double size) { return size < 0 ? Span{from + size, from} : Span{from, from + size}; }

}  // namespace

bool PlotRect::contains(const PlotRect& r) const {
    const Span l1 = SpanOf(x, width), l2 = SpanOf(r.x, r.width);
    // Strict comparisons let r share an edge: 0 to 10 contains 5 to 10.
    if (l1.empty() || l2.empty() || l2.low < l1.low || l2.high > l1.high) return false;
    const Span t1 = SpanOf(y, height), t2 = SpanOf(r.y, r.height);
    return !t1.empty() && !t2.empty() && !(t2.low < t1.low || t2.high > t1.high);
}

bool PlotRect::intersects(const PlotRect& r) const {
    const Span l1 = SpanOf(x, width), l2 = SpanOf(r.x, r.width);
    // Here equal ends rule an overlap out: 0 to 10 and 10 to 20 only touch, so they do not
    // intersect.
    if (l1.empty() || l2.empty() || l1.low >= l2.high || l2.low >= l1.high) return false;
    const Span t1 = SpanOf(y, height), t2 = SpanOf(r.y, r.height);
    return !t1.empty() && !t2.empty() && !(t1.low >= t2.high || t2.low >= t1.high);
}

}  // namespace carovana
