// SPDX-License-Identifier: GPL-3.0-or-later
// The page's bridge places each line's number where the desktop's diagram places it, to the last
// bit, from the request the page's script sends; a text that is no request gets no place.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include <QGuiApplication>
#include <QRectF>

#include "label_calls.h"

namespace carovana::testing {
namespace {

TEST(LabelPlace, ThePageBridgePlacesEveryLabelOfTheTableWhereTheDesktopDoes) {
    int placed = 0, none = 0, backAlong = 0;
    for (const LabelCase& c : LabelCases()) {
        SCOPED_TRACE(NameOf(c));
        int n = 0;
        ForEachLabelCall(c, [&](const LabelCall& call, const std::optional<QRectF>& box) {
            const std::string page = page::PlaceLabelJson(page::LabelRequestText(RequestOf(call)));
            EXPECT_EQ(page, PlaceJson(box)) << "line " << ++n;
            if (!box) {
                ++none;
                return;
            }
            ++placed;
            // Beyond the way's end the box's middle or its left edge is the end's.
            const QPointF end = call.way.back();
            if (box->center().x() != end.x() && box->left() != end.x() + call.ground.gap) ++backAlong;
        });
    }
    // The table takes the placement's every way: beyond a line's end, back along it, and none.
    EXPECT_GT(placed, 50);
    EXPECT_GT(backAlong, 10);
    EXPECT_GT(none, 0);
}

TEST(LabelPlace, ARequestReadsBackAsTheSameNumbers) {
    page::LabelRequest r;
    r.way = {{0.1, 1e-300}, {-0.0, 123456.789012345678}, {1.0 / 3, 2.0 / 3}};
    r.own = 1;
    r.size = {17.000000000000004, 15};
    r.readLines = {{{}, {{{1, 2}, {3, 4}}}}, {{}, {{{0.1, 0.2}, {0.30000000000000004, 5e-324}}, {{7, 8}, {9, 10}}}}};
    r.ground = {{{{0, 0}, {1e300, -1e-300}}}, {{1, 2, 3, 4}}, {0, 0, 1000, 600}, 5.25, 0.75};
    const std::string text = page::LabelRequestText(r);
    const std::optional<page::LabelRequest> back = page::ParseLabelRequest(text);
    ASSERT_TRUE(back.has_value()) << text;
    EXPECT_EQ(page::LabelRequestText(*back), text);
    EXPECT_EQ(back->way[1].y, 123456.789012345678);
    EXPECT_EQ(back->readLines[1].segments[0].to.y, 5e-324);
}

TEST(LabelPlace, ATextThatIsNoRequestGetsNoPlace) {
    // unit, gap, room, size, own, no taken box, no line drawn, a way of two points, one read line.
    const std::string good = "1,5,0,0,1000,600,9,15,0,0,0,2,100,500,200,300,1,1,100,500,200,300";
    ASSERT_NE(page::PlaceLabelJson(good), "null") << "the good request itself";
    const struct {
        const char* why;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"cut short", "1,5,0,0,1000,600,9,15"},
        {"a word", "1,5,0,0,1000,six,9,15,0,0,0,2,100,500,200,300,1,1,100,500,200,300"},
        {"a trailing comma", good + ","},
        {"a number more", good + ",1"},
        {"a count past the numbers", "1,5,0,0,1000,600,9,15,0,1e9,0,2,100,500,200,300,1,1,100,500,200,300"},
        {"a count not whole", "1,5,0,0,1000,600,9,15,0,0.5,0,2,100,500,200,300,1,1,100,500,200,300"},
        {"its own line not among the read lines", "1,5,0,0,1000,600,9,15,1,0,0,2,100,500,200,300,1,1,100,500,200,300"},
        {"no way", "1,5,0,0,1000,600,9,15,0,0,0,0,1,1,100,500,200,300"},
        {"not finite", "1,inf,0,0,1000,600,9,15,0,0,0,2,100,500,200,300,1,1,100,500,200,300"},
    };
    for (const auto& c : cases) EXPECT_EQ(page::PlaceLabelJson(c.text), "null") << c.why;
}

// The plain rect the page's placement works with answers as the desktop's QRectF, edges, empty and
// turned-over rects included.
TEST(LabelPlace, APlainRectContainsAndMeetsAsQRectFDoes) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const QRectF rects[] = {
        {0, 0, 10, 10},    {0, 0, 10, 10},  {10, 0, 5, 5},   {9.999999999999998, 0, 5, 5}, {2, 2, 6, 6},
        {0, 0, 0, 10},     {5, 5, 0, 0},    {10, 10, -4, -4}, {-1, -1, 12, 12},            {0, 10, 10, 3},
        {0.1, 0.2, 0.3, 0.4}, {0.30000000000000004, 0.2, 1, 1}, {nan, 0, 1, 1},           {0, 0, 10, nan},
    };
    for (const QRectF& a : rects) {
        for (const QRectF& b : rects) {
            const PlotRect pa{a.x(), a.y(), a.width(), a.height()}, pb{b.x(), b.y(), b.width(), b.height()};
            const std::string what = PlaceJson(a) + " and " + PlaceJson(b);
            EXPECT_EQ(pa.contains(pb), a.contains(b)) << what;
            EXPECT_EQ(pa.intersects(pb), a.intersects(b)) << what;
            const QRectF moved = a.adjusted(-0.75, -0.1, 0.75, 0.3);
            const PlotRect plainMoved = pa.adjusted(-0.75, -0.1, 0.75, 0.3);
            EXPECT_EQ(PlaceJson(QRectF(plainMoved.x, plainMoved.y, plainMoved.width, plainMoved.height)), PlaceJson(moved));
        }
    }
}

}  // namespace
}  // namespace carovana::testing

// The desktop's layout measures its texts with the toolkit's fonts, which need an application.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
