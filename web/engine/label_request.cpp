// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/engine/label_request.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "web/engine/json_text.h"

namespace carovana::page {

namespace {

// Turns a label request into a flat line of numbers and back, and answers such a line with the
// label's place as JSON. LabelRequestText and ParseLabelRequest walk the same fields in the same
// order, with a count before each list, so a field added to one must be added to the other at the
// same spot. PlaceLabelJson parses, asks plot::PlaceBeside for a box and writes it out.
std::string Number(double v) { return web::ExactNumber(v); }

class NumberWriter {
public:
    NumberWriter& operator<<(double v) {
        text_ += (text_.empty() ? "" : ",") + Number(v);
        return *this;
    }
    NumberWriter& operator<<(const PlotRect& r) { return *this << r.x << r.y << r.width << r.height; }
    NumberWriter& operator<<(const PlotSegment& s) { return *this << s.from.x << s.from.y << s.to.x << s.to.y; }
    std::string text() const { return text_; }

private:
    std::string text_;
};

// Reads the numbers from left to right. A failure sticks: once ok_ is false next() refuses, so
// callers may chain reads with || and test just the outcome. The string given must outlive the
// reader, which keeps pointers into it.
class NumberReader {
public:
    explicit NumberReader(const std::string& text) : at_(text.c_str()), end_(at_ + text.size()) {}
    bool next(double& v) {
        if (!ok_ || at_ >= end_) return ok_ = false;
        char* after = nullptr;
        v = std::strtod(at_, &after);
        // Refuses a field with no number, "nan" and "inf", and a number followed by something
        // other than a comma, as in "12px".
        if (after == at_ || !std::isfinite(v) || (after < end_ && *after != ',')) return ok_ = false;
        comma_ = after < end_;
        at_ = comma_ ? after + 1 : after;
        return true;
    }
    // A count of items of `each` numbers: a whole number of them that the text left could hold
    // (a number and its comma take two characters at least), so that no bad count allocates much.
    bool count(std::size_t& n, std::size_t each) {
        double v = 0;
        // The + 1 allows for the last number, which has no comma: one box written "0,0,0,0" has 7
        // characters left, and 1 * 4 * 2 = 8 is not above 7 + 1. Comparing as doubles, before the
        // cast, keeps a huge count from overflowing.
        if (!next(v) || v < 0 || v != std::floor(v) ||
            v * static_cast<double>(each) * 2 > static_cast<double>(end_ - at_) + 1)
            return ok_ = false;
        n = static_cast<std::size_t>(v);
        return true;
    }
    bool rect(PlotRect& r) { return next(r.x) && next(r.y) && next(r.width) && next(r.height); }
    bool segment(PlotSegment& s) { return next(s.from.x) && next(s.from.y) && next(s.to.x) && next(s.to.y); }
    // A comma after the last number promises another, so "1,2," is not at its end.
    bool atEnd() const { return ok_ && at_ >= end_ && !comma_; }

private:
    const char* at_;
    const char* end_;
    bool ok_ = true;
    bool comma_ = false;  // the last number read had a comma after it
};

}  // namespace

std::string LabelRequestText(const LabelRequest& r) {
    NumberWriter out;
    out << r.ground.unit << r.ground.gap << r.ground.room << r.size.width << r.size.height
        << static_cast<double>(r.own);
    out << static_cast<double>(r.ground.taken.size());
    for (const PlotRect& t : r.ground.taken) out << t;
    out << static_cast<double>(r.ground.lines.size());
    for (const PlotSegment& s : r.ground.lines) out << s;
    out << static_cast<double>(r.way.size());
    for (const PlotPoint& p : r.way) out << p.x << p.y;
    out << static_cast<double>(r.readLines.size());
    for (const plot::ReadLine& line : r.readLines) {
        out << static_cast<double>(line.segments.size());
        for (const PlotSegment& s : line.segments) out << s;
    }
    return out.text();
}

std::optional<LabelRequest> ParseLabelRequest(const std::string& text) {
    NumberReader in(text);
    LabelRequest r;
    double own = 0;
    std::size_t n = 0;
    if (!in.next(r.ground.unit) || !in.next(r.ground.gap) || !in.rect(r.ground.room) || !in.next(r.size.width) ||
        !in.next(r.size.height) || !in.next(own) || !in.count(n, 4))
        return std::nullopt;
    r.ground.taken.resize(n);
    for (PlotRect& t : r.ground.taken) {
        if (!in.rect(t)) return std::nullopt;
    }
    if (!in.count(n, 4)) return std::nullopt;
    r.ground.lines.resize(n);
    for (PlotSegment& s : r.ground.lines) {
        if (!in.segment(s)) return std::nullopt;
    }
    if (!in.count(n, 2)) return std::nullopt;
    r.way.resize(n);
    for (PlotPoint& p : r.way) {
        if (!in.next(p.x) || !in.next(p.y)) return std::nullopt;
    }
    // A read line takes at least one number, its own count of segments, hence 1.
    if (!in.count(n, 1)) return std::nullopt;
    r.readLines.resize(n);
    for (plot::ReadLine& line : r.readLines) {
        // Reusing n is harmless here, as readLines already has its size.
        if (!in.count(n, 4)) return std::nullopt;
        line.segments.resize(n);
        for (PlotSegment& s : line.segments) {
            if (!in.segment(s)) return std::nullopt;
        }
    }
    // own is checked as a double before the cast, since converting a negative or too large one to
    // size_t is undefined. With no read lines, even own = 0 is refused.
    if (!in.atEnd() || own < 0 || own != std::floor(own) || own >= static_cast<double>(r.readLines.size()) ||
        r.way.empty())
        return std::nullopt;
    r.own = static_cast<std::size_t>(own);
    return r;
}

std::string PlaceLabelJson(const std::string& text) {
    const std::optional<LabelRequest> r = ParseLabelRequest(text);
    if (!r) return "null";
    const std::optional<PlotRect> box = plot::PlaceBeside(r->way, r->own, r->size, r->readLines, r->ground);
    if (!box) return "null";
    return "{\"x\":" + Number(box->x) + ",\"y\":" + Number(box->y) + ",\"w\":" + Number(box->width) +
           ",\"h\":" + Number(box->height) + "}";
}

}  // namespace carovana::page
