// SPDX-License-Identifier: GPL-3.0-or-later
// The page's canvas picture of the track is the window's drawing area, pixel for pixel: the same
// picture as the runner's track image, and only the rows that changed are told as changed.
#include <gtest/gtest.h>

#include <QImage>

#include "cli/track_image.h"
#include "track/track_geometry.h"
#include "web/engine/page_trip.h"
#include "web/engine/track_picture.h"

namespace carovana::web {
namespace {

TripCase Case(int count, int speed, int length) {
    TripCase trip;
    trip.count = count;
    trip.fixedSpeed = speed;
    trip.lengthKm = length;
    return trip;
}

// Every pixel of the picture against the runner's image of the same track, on all 32 rows.
void ExpectTheRunnersPicture(const TrackPicture& picture, const Track& track) {
    const QImage image = cli::RenderTrack(track, kTrackRows).convertToFormat(QImage::Format_RGB32);
    const std::uint8_t* bytes = picture.bytes();
    for (int y = 0; y < kAreaHeight; ++y) {
        for (int x = 0; x < kAreaWidth; ++x) {
            const QRgb want = image.pixel(x, y);
            const std::uint8_t* got = bytes + (static_cast<std::size_t>(y) * kAreaWidth + x) * 4;
            ASSERT_EQ((std::array<int, 4>{got[0], got[1], got[2], got[3]}),
                      (std::array<int, 4>{qRed(want), qGreen(want), qBlue(want), 255}))
                << "pixel " << x << ", " << y;
        }
    }
}

TEST(TrackPicture, ItIsTheWindowsDrawingAreaAtEveryStageOfATrip) {
    PageTrip page('.');
    TrackPicture picture;
    picture.draw(page.track());
    ExpectTheRunnersPicture(picture, page.track());  // built: white start markers
    page.validate(Case(20, 7, 9), 0);
    page.start(0);
    for (const double now : {4.0, 13.0, 100.0}) {
        page.frame(now);
        picture.draw(page.track());
        SCOPED_TRACE(::testing::Message() << "at " << now << " s, phase " << NameOf(page.phase()));
        ExpectTheRunnersPicture(picture, page.track());
    }
}

TEST(TrackPicture, OnlyTheRowsThatChangedAreTold) {
    PageTrip page('.');
    TrackPicture picture;
    EXPECT_EQ(picture.draw(page.track()), 0xFFFFFFFFu) << "the first picture draws every row";
    EXPECT_EQ(picture.draw(page.track()), 0u) << "nothing has changed";
    page.validate(Case(3, 10, 10), 0);
    // Validated: every row's start marker takes its colour; rows 4..32 keep the default speed's.
    const std::uint32_t validated = picture.draw(page.track());
    EXPECT_NE(validated & 0x7u, 0u);
    page.start(0);
    page.frame(1);
    picture.draw(page.track());
    page.frame(1.2);
    // A run of three moves rows 1..3 only.
    const std::uint32_t moved = picture.draw(page.track());
    EXPECT_NE(moved, 0u);
    EXPECT_EQ(moved & ~0x7u, 0u);
}

}  // namespace
}  // namespace carovana::web
