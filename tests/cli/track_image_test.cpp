// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/track_image.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <QImage>

#include "cli/headless_run.h"
#include "manual_options.h"
#include "track/colour.h"
#include "support/temp_folder.h"
#include "support/pixels.h"

namespace carovana::cli {
namespace {

namespace fs = std::filesystem;

// Checks the picture RenderTrack makes of a track and the PNG that WriteTrackImage puts on disk.
// Each test starts from a headless run of two participants at speed 10. The rendering is compared
// pixel by pixel with the track, while the file tests work in a temporary folder, where an empty
// result means success and the folder's entries show what was left behind.
std::unique_ptr<HeadlessRun> TwoWalkers() { return RunHeadless(testing::ManualOptions({10, 10})); }

// The row whose pixels y belongs to, or 0 between rows and outside them.
int RowAt(int y) {
    // Both edges belong to the row, and counting from 1 leaves 0 free to mean none.
    for (int i = 1; i <= kTrackRows; ++i) {
        if (y >= CellTop(i) && y <= CellBottom(i)) return i;
    }
    return 0;
}

TEST(RenderTrack, DrawsTheRowsOnBlackWithTheFinishLineOnTop) {
    const auto run = TwoWalkers();
    const int rows = 2;
    const QImage image = RenderTrack(run->track, rows);
    ASSERT_EQ(image.width(), 1014);
    ASSERT_EQ(image.height(), 485);
    for (int y = 0; y < image.height(); ++y) {
        const int row = RowAt(y);
        for (int x = 0; x < image.width(); ++x) {
            Colour expected = kBlack;
            // Tested before the rows so that the line wins where they cross. It ends at y 480;
            // pixels 481 to 484 of this column fall through to the other cases.
            if (x == kFinishColumn && y <= 480) {
                expected = kWhite;
            } else if (row >= 1 && row <= rows) {
                expected = run->track.colourAt(row, x);
            }
            // Stops at the first mismatch, since the loops visit 1014 * 485 = 491790 pixels.
            ASSERT_EQ(carovana::testing::ColourAt(image, x, y), expected) << "x " << x << " y " << y;
        }
    }
}

class TrackFileTest : public carovana::testing::TempFolder {};

TEST_F(TrackFileTest, WritesThePictureAndLeavesNoTemporaryFile) {
    const auto run = TwoWalkers();
    const fs::path file = folder_ / "track.png";
    ASSERT_EQ(WriteTrackImage(run->track, 2, file.string()), std::nullopt);
    const QImage back(QString::fromStdString(file.string()), "PNG");
    ASSERT_FALSE(back.isNull());
    // QImage equality also compares the pixel format, and the PNG reader chooses its own, so
    // convert before comparing.
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), RenderTrack(run->track, 2));
    // The writer's temporary has a name of its own making: nothing at all may stay beside the target.
    EXPECT_EQ(Entries(), std::vector<std::string>{"track.png"});
}

TEST_F(TrackFileTest, ReplacesAnExistingFile) {
    const auto run = TwoWalkers();
    const fs::path file = folder_ / "track.png";
    { std::FILE* f = std::fopen(file.c_str(), "w"); ASSERT_NE(f, nullptr); std::fputs("old", f); std::fclose(f); }
    ASSERT_EQ(WriteTrackImage(run->track, 2, file.string()), std::nullopt);
    // The old text is no PNG, so a picture that loads proves the content was replaced.
    EXPECT_FALSE(QImage(QString::fromStdString(file.string()), "PNG").isNull());
    EXPECT_EQ(Entries(), std::vector<std::string>{"track.png"});
}

TEST_F(TrackFileTest, AnUnwritablePathFailsAndLeavesNothing) {
    const auto run = TwoWalkers();
    // The parent folder does not exist, and the writer must fail rather than create it.
    const fs::path missingFolder = folder_ / "missing" / "track.png";
    EXPECT_NE(WriteTrackImage(run->track, 2, missingFolder.string()), std::nullopt);
    EXPECT_FALSE(fs::exists(folder_ / "missing"));

    // Here the target name is already a folder, which must survive, still empty.
    const fs::path folderAsFile = folder_ / "taken";
    fs::create_directory(folderAsFile);
    EXPECT_NE(WriteTrackImage(run->track, 2, folderAsFile.string()), std::nullopt);
    EXPECT_TRUE(fs::is_directory(folderAsFile));
    EXPECT_TRUE(fs::is_empty(folderAsFile));
    EXPECT_EQ(Entries(), std::vector<std::string>{"taken"}) << "nothing left beside the refused target";
}

}  // namespace
}  // namespace carovana::cli
