// carovana-sim writing its picture: whole or not at all, whatever stands at the path or fills the disk.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <vector>

#include <QImage>

#include "run_process.h"
#include "support/temp_folder.h"

namespace carovana::cli {
namespace {

namespace fs = std::filesystem;
using testing::ProcessResult;
using testing::RunProcess;
using testing::Stdout;

const std::vector<std::string> kTrip = {"--fixed", "10", "--count", "32"};

ProcessResult SimWritingTo(const fs::path& file) {
    std::vector<std::string> args = kTrip;
    args.insert(args.end(), {"--track", file.string()});
    return RunProcess(CAROVANA_SIM_PATH, args);
}



bool IsWholePicture(const fs::path& file) {
    // Read as bytes: the name need not be one the toolkit can decode.
    const std::string bytes = carovana::testing::FileContents(file);
    const QImage image = QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()),
                                          static_cast<int>(bytes.size()), "PNG");
    return !image.isNull() && image.width() == 1014 && image.height() == 485;
}

// A failure as the runner reports one: its status, one line on stderr naming --track, no stdout.
void ExpectFailure(const ProcessResult& r, int status, const std::string& says) {
    EXPECT_EQ(r.status, status) << r.err;
    EXPECT_EQ(r.out, "");
    ASSERT_FALSE(r.err.empty());
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_NE(r.err.find("--track"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(says), std::string::npos) << r.err;
    EXPECT_LT(r.err.size(), 400u);
}

class SimWrites : public carovana::testing::TempFolder {};

TEST_F(SimWrites, AFullDiskFailsWithStatusOneAndKeepsTheOldPicture) {
    if (geteuid() != 0) GTEST_SKIP() << "making a small filesystem needs root (unshare and a 4 KiB tmpfs)";
    const fs::path disk = folder_ / "disk";
    fs::create_directory(disk);
    // In a mount namespace of its own, so that the small tmpfs goes away with the process.
    const std::string script = R"sh(
        mount -t tmpfs -o size=4k tmpfs "$1" || exit 77
        printf 'old picture' > "$1/keep.png"
        out=$("$2" --fixed 10 --count 32 --track "$1/keep.png"); status=$?
        printf 'status=%s\nout=[%s]\nkeep=[%s]\nentries=[%s]\n' "$status" "$out" "$(cat "$1/keep.png")" "$(ls -A "$1")"
    )sh";
    const ProcessResult r = RunProcess("/usr/bin/unshare",
                                       {"--mount", "--", "/bin/sh", "-c", script, "sh", disk.string(), CAROVANA_SIM_PATH});
    if (r.status == 77 || r.status == 1) GTEST_SKIP() << "no private tmpfs here: " << r.err;
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "status=1\nout=[]\nkeep=[old picture]\nentries=[keep.png]\n");
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_NE(r.err.find("No space left on device"), std::string::npos) << r.err;
}

TEST_F(SimWrites, FilesThatLookTemporaryAreTheUsersAndStayAsTheyAre) {
    carovana::testing::WriteFile(folder_ / "keep.png.tmp", "the user's own");
    fs::create_directory(folder_ / "empty.png.tmp");
    for (const char* name : {"keep.png", "empty.png"}) {
        const ProcessResult r = SimWritingTo(folder_ / name);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(IsWholePicture(folder_ / name));
    }
    EXPECT_EQ(carovana::testing::FileContents(folder_ / "keep.png.tmp"), "the user's own");
    EXPECT_TRUE(fs::is_directory(folder_ / "empty.png.tmp"));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"empty.png", "empty.png.tmp", "keep.png", "keep.png.tmp"}));
}

TEST_F(SimWrites, FortyRunnersOnOnePathAllSucceedAndLeaveOneWholePicture) {
    const fs::path file = folder_ / "shared.png";
    std::vector<std::future<ProcessResult>> runners;
    for (int k = 0; k < 40; ++k) runners.push_back(std::async(std::launch::async, [&] { return SimWritingTo(file); }));
    int succeeded = 0;
    for (auto& runner : runners) {
        const ProcessResult r = runner.get();
        EXPECT_EQ(r.status, 0) << r.err;
        succeeded += r.status == 0;
    }
    EXPECT_EQ(succeeded, 40);
    EXPECT_TRUE(IsWholePicture(file));
    EXPECT_EQ(Entries(), std::vector<std::string>{"shared.png"});
}

TEST_F(SimWrites, TargetsThatAreNoRegularFileAreRefusedWithStatusTwo) {
    struct Node {
        std::string name;
        mode_t type;
        dev_t device;
    };
    std::vector<Node> nodes = {{"pipe.png", S_IFIFO, 0}};
    // Private copies of /dev/null and /dev/full: only root may make device nodes.
    if (geteuid() == 0) {
        nodes.push_back({"null.png", S_IFCHR, makedev(1, 3)});
        nodes.push_back({"full.png", S_IFCHR, makedev(1, 7)});
    }
    for (const auto& node : nodes) {
        SCOPED_TRACE(node.name);
        const fs::path path = folder_ / node.name;
        ASSERT_EQ(mknod(path.c_str(), node.type | 0600, node.device), 0) << std::strerror(errno);
        ExpectFailure(SimWritingTo(path), 2, "is not a regular file");
        struct stat info {};
        ASSERT_EQ(lstat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & S_IFMT, node.type);
        EXPECT_EQ(info.st_rdev, node.device);
    }
    fs::create_directory(folder_ / "folder.png");
    ExpectFailure(SimWritingTo(folder_ / "folder.png"), 2, "is a folder");
    ExpectFailure(SimWritingTo(folder_ / "missing" / "t.png"), 2, "its folder does not exist");
    EXPECT_TRUE(fs::is_empty(folder_ / "folder.png"));
    EXPECT_EQ(Entries().size(), nodes.size() + 1);
}

TEST_F(SimWrites, AReplacedPictureKeepsItsPermissionBits) {
    const fs::path file = folder_ / "private.png";
    carovana::testing::WriteFile(file, "old");
    ASSERT_EQ(chmod(file.c_str(), 0600), 0);
    const ProcessResult r = SimWritingTo(file);
    ASSERT_EQ(r.status, 0) << r.err;
    struct stat info {};
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_TRUE(IsWholePicture(file));
}

TEST_F(SimWrites, LongAndNonUtf8NamesAreWrittenWithNothingLeftBeside) {
    for (const std::string& name : {std::string(251, 'n') + ".png", std::string("caf\xe9.png")}) {
        SCOPED_TRACE(name.size());
        const ProcessResult r = SimWritingTo(folder_ / name);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(IsWholePicture(folder_ / name));
        EXPECT_EQ(Entries(), std::vector<std::string>{name});
        fs::remove(folder_ / name);
    }
}

TEST_F(SimWrites, ALinkAtThePathIsFollowedAndStaysALink) {
    fs::create_directory(folder_ / "pictures");
    carovana::testing::WriteFile(folder_ / "pictures" / "real.png", "old");
    fs::create_symlink("pictures/real.png", folder_ / "link.png");
    const ProcessResult r = SimWritingTo(folder_ / "link.png");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::is_symlink(folder_ / "link.png"));
    EXPECT_TRUE(IsWholePicture(folder_ / "pictures" / "real.png"));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"link.png", "pictures"}));
}

TEST_F(SimWrites, APathThatCannotBeEchoedAsGivenIsQuotedOnOneLine) {
    const fs::path odd = folder_ / "missing\n\x1b[31m" / "t.png";
    ProcessResult r = SimWritingTo(odd);
    ExpectFailure(r, 2, "\\n\\x1b[31m");
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos);

    // Nearly as long as one argument may be (128 KiB).
    r = SimWritingTo(folder_ / std::string(100 * 1024, 'x'));
    ExpectFailure(r, 2, "...'");
}

TEST(SimStdout, AnOutputThatCannotBeWrittenFailsWithStatusOne) {
    const struct {
        std::vector<std::string> args;
        Stdout out;
    } cases[] = {
        {{"--help"}, Stdout::Full},
        {{"--help"}, Stdout::Closed},
        {{"--version"}, Stdout::Full},
        {{"--version"}, Stdout::Closed},
        {{"--fixed", "10", "--count", "2"}, Stdout::Full},
        {{"--fixed", "10", "--count", "2", "--json"}, Stdout::Closed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + (c.out == Stdout::Full ? " to /dev/full" : " with stdout closed"));
        const ProcessResult r = RunProcess(CAROVANA_SIM_PATH, c.args, c.out);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "carovana-sim: cannot write to standard output\n");
    }
}

}  // namespace
}  // namespace carovana::cli
