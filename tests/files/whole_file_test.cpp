#include "files/whole_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_folder.h"

namespace carovana {
namespace {

namespace fs = std::filesystem;
using Kind = WriteFailure::Kind;



mode_t ModeOf(const fs::path& file) {
    struct stat info {};
    EXPECT_EQ(stat(file.c_str(), &info), 0) << file;
    return info.st_mode & 07777;
}

class WholeFileTest : public testing::TempFolder {};

TEST_F(WholeFileTest, ANewFileIsWrittenWholeWithTheModeACreateGives) {
    const fs::path file = folder_ / "new.png";
    ASSERT_EQ(WriteWholeFile(file, "picture"), std::nullopt);
    EXPECT_EQ(carovana::testing::FileContents(file), "picture");
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(ModeOf(file), 0666 & ~mask);
    EXPECT_EQ(Entries(), std::vector<std::string>{"new.png"});
}

TEST_F(WholeFileTest, AReplacedFileKeepsItsPermissionBits) {
    for (const mode_t mode : {0600, 0640, 0604, 0755}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        const fs::path file = folder_ / "keep.png";
        carovana::testing::WriteFile(file, "old picture");
        ASSERT_EQ(chmod(file.c_str(), mode), 0);
        ASSERT_EQ(WriteWholeFile(file, "new"), std::nullopt);
        EXPECT_EQ(carovana::testing::FileContents(file), "new");
        EXPECT_EQ(ModeOf(file), mode);
        EXPECT_EQ(Entries(), std::vector<std::string>{"keep.png"});
    }
}

TEST_F(WholeFileTest, TargetsThatAreNoRegularFileAreRefusedAndLeftAsTheyAre) {
    const fs::path folder = folder_ / "empty.png";
    fs::create_directory(folder);
    const fs::path fifo = folder_ / "pipe.png";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        fs::path path;
        std::string reason;
    } cases[] = {
        {folder, "is a folder"},
        {fifo, "is not a regular file"},
        {folder_ / "missing" / "t.png", "its folder does not exist"},
        {folder_.string() + "/", "names a folder"},
        {"", "no file name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        const auto failure = WriteWholeFile(c.path, "bytes");
        ASSERT_NE(failure, std::nullopt);
        EXPECT_EQ(failure->kind, Kind::UnusablePath);
        EXPECT_NE(failure->reason.find(c.reason), std::string::npos) << failure->reason;
    }
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"empty.png", "pipe.png"}));
}

TEST_F(WholeFileTest, TheUsersOwnTemporaryLookingFilesAreNeverTouched) {
    carovana::testing::WriteFile(folder_ / "keep.png.tmp", "the user's own");
    fs::create_directory(folder_ / "empty.png.tmp");
    ASSERT_EQ(WriteWholeFile(folder_ / "keep.png", "new"), std::nullopt);
    ASSERT_EQ(WriteWholeFile(folder_ / "empty.png", "new"), std::nullopt);
    EXPECT_EQ(carovana::testing::FileContents(folder_ / "keep.png.tmp"), "the user's own");
    EXPECT_TRUE(fs::is_directory(folder_ / "empty.png.tmp"));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"empty.png", "empty.png.tmp", "keep.png", "keep.png.tmp"}));
}

TEST_F(WholeFileTest, NamesAsLongAsTheSystemAllowsAndNamesThatAreNotUtf8) {
    const std::string names[] = {std::string(251, 'n') + ".png", "caf\xe9-\xff.png", "line\nbreak.png"};
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        ASSERT_EQ(WriteWholeFile(folder_ / name, "bytes"), std::nullopt);
        EXPECT_EQ(carovana::testing::FileContents(folder_ / name), "bytes");
        fs::remove(folder_ / name);
        EXPECT_TRUE(fs::is_empty(folder_));
    }
}

TEST_F(WholeFileTest, ALinkIsFollowedTheLinkStaysAndItsTargetIsReplaced) {
    fs::create_directory(folder_ / "pictures");
    carovana::testing::WriteFile(folder_ / "pictures" / "real.png", "old");
    ASSERT_EQ(chmod((folder_ / "pictures" / "real.png").c_str(), 0600), 0);
    fs::create_symlink("pictures/real.png", folder_ / "link.png");  // relative to the link's folder
    fs::create_symlink(folder_ / "link.png", folder_ / "link-to-link.png");

    ASSERT_EQ(WriteWholeFile(folder_ / "link-to-link.png", "new"), std::nullopt);
    EXPECT_TRUE(fs::is_symlink(folder_ / "link.png"));
    EXPECT_TRUE(fs::is_symlink(folder_ / "link-to-link.png"));
    EXPECT_EQ(carovana::testing::FileContents(folder_ / "pictures" / "real.png"), "new");
    EXPECT_EQ(ModeOf(folder_ / "pictures" / "real.png"), 0600u);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"link-to-link.png", "link.png", "pictures"}));

    // A dangling link creates the file it names; a loop of links is refused.
    fs::create_symlink("pictures/later.png", folder_ / "dangling.png");
    ASSERT_EQ(WriteWholeFile(folder_ / "dangling.png", "later"), std::nullopt);
    EXPECT_EQ(carovana::testing::FileContents(folder_ / "pictures" / "later.png"), "later");
    fs::create_symlink("loop-b.png", folder_ / "loop-a.png");
    fs::create_symlink("loop-a.png", folder_ / "loop-b.png");
    const auto failure = WriteWholeFile(folder_ / "loop-a.png", "x");
    ASSERT_NE(failure, std::nullopt);
    EXPECT_EQ(failure->kind, Kind::UnusablePath);
    EXPECT_TRUE(fs::is_symlink(folder_ / "loop-a.png"));
}

TEST_F(WholeFileTest, AReadOnlyFileIsRefusedForAnOrdinaryUser) {
    if (geteuid() == 0) GTEST_SKIP() << "root may write any file: the refusal cannot show";
    const fs::path file = folder_ / "locked.png";
    carovana::testing::WriteFile(file, "old");
    ASSERT_EQ(chmod(file.c_str(), 0444), 0);
    const auto failure = WriteWholeFile(file, "new");
    ASSERT_NE(failure, std::nullopt);
    EXPECT_EQ(failure->kind, Kind::UnusablePath);
    EXPECT_EQ(carovana::testing::FileContents(file), "old");
}

TEST_F(WholeFileTest, WritersOfOneTargetAtOnceAllSucceedAndLeaveOneWholeFile) {
    constexpr int kWriters = 16;
    const fs::path file = folder_ / "shared.png";
    std::vector<std::string> payloads;
    for (int k = 0; k < kWriters; ++k) payloads.push_back(std::string(200000, static_cast<char>('a' + k)));
    std::vector<std::optional<WriteFailure>> results(kWriters);
    std::vector<std::thread> writers;
    for (int k = 0; k < kWriters; ++k) {
        writers.emplace_back([&, k] { results[k] = WriteWholeFile(file, payloads[k]); });
    }
    for (auto& w : writers) w.join();
    for (int k = 0; k < kWriters; ++k) EXPECT_EQ(results[k], std::nullopt) << "writer " << k;
    const std::string written = carovana::testing::FileContents(file);
    EXPECT_NE(std::find(payloads.begin(), payloads.end(), written), payloads.end())
        << "the file is no writer's whole payload (" << written.size() << " bytes)";
    EXPECT_EQ(Entries(), std::vector<std::string>{"shared.png"});
}

}  // namespace
}  // namespace carovana
