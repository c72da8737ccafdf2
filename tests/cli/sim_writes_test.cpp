// SPDX-License-Identifier: GPL-3.0-or-later
// carovana-sim writing its picture: whole or not at all, whatever stands at the path or fills the disk.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <QByteArray>
#include <QImage>
#include <QXmlStreamReader>

#include "support/run_process.h"
#include "support/temp_folder.h"

namespace carovana::cli {
namespace {

namespace fs = std::filesystem;
using carovana::testing::EnvSetting;
using carovana::testing::Process;
using carovana::testing::ProcessResult;
using carovana::testing::RunProcess;
using carovana::testing::Stdout;

const std::vector<std::string> kTrip = {"--fixed", "10", "--count", "32"};

ProcessResult SimWritingTo(const fs::path& file) {
    std::vector<std::string> args = kTrip;
    args.insert(args.end(), {"--track", file.string()});
    return RunProcess(CAROVANA_SIM_PATH, args);
}



// The track picture's bytes, whole: the PNG signature, the end chunk last, 1014 x 485 pixels.
bool IsWholeTrackPng(const std::string& bytes) {
    static const std::string kSignature("\x89PNG\r\n\x1a\n", 8);
    static const std::string kEnd("IEND\xae\x42\x60\x82", 8);
    if (!bytes.starts_with(kSignature) || !bytes.ends_with(kEnd)) return false;
    const QImage image = QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()),
                                          static_cast<int>(bytes.size()), "PNG");
    return !image.isNull() && image.width() == 1014 && image.height() == 485;
}

bool IsWholePicture(const fs::path& file) {
    // Read as bytes: the name need not be one the toolkit can decode.
    return IsWholeTrackPng(carovana::testing::FileContents(file));
}

// A diagram's SVG and nothing else: it starts as one, reads to its end as XML (anything after the
// root element is an error) and closes its root.
bool IsWholeSvg(const std::string& bytes) {
    if (!bytes.starts_with("<?xml")) return false;
    QXmlStreamReader xml(QByteArray::fromStdString(bytes));
    bool closed = false;
    while (!xml.atEnd()) {
        xml.readNext();
        closed = closed || (xml.isEndElement() && xml.name() == QLatin1String("svg"));
    }
    return !xml.hasError() && closed;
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

// How long the runner's writer holds each filled temporary before the rename, so that a signal
// lands while it exists; the signal ends the runner long before.
const EnvSetting kSlowWrite{"CAROVANA_TEST_WRITE_DELAY_MS", "5000"};

// Waits until a temporary of the writer's stands in folder; false if none comes in 10 s.
bool AwaitTemporary(const fs::path& folder) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().filename().string().starts_with(".carovana-")) return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

TEST_F(SimWrites, ASignalDuringAWriteRemovesTheTemporaryAndEndsTheRunnerAsTheSignalWould) {
    const struct {
        int signal;
        bool existing;  // whether a picture stands at the target already
    } cases[] = {{SIGTERM, true}, {SIGINT, true}, {SIGHUP, true}, {SIGTERM, false}, {SIGINT, false}};
    const fs::path file = folder_ / "keep.png";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(strsignal(c.signal)) + (c.existing ? " over an old picture" : " with no picture there"));
        fs::remove(file);
        if (c.existing) carovana::testing::WriteFile(file, "old picture");
        std::vector<std::string> args = kTrip;
        args.insert(args.end(), {"--track", file.string()});
        Process runner(CAROVANA_SIM_PATH, args, Stdout::Collected, {kSlowWrite});
        ASSERT_TRUE(AwaitTemporary(folder_)) << "no temporary appeared";
        ASSERT_EQ(kill(runner.pid(), c.signal), 0);
        const ProcessResult r = runner.wait();
        EXPECT_EQ(r.signal, c.signal) << "status " << r.status << ": " << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(Entries(), c.existing ? std::vector<std::string>{"keep.png"} : std::vector<std::string>{});
        if (c.existing) {
            EXPECT_EQ(carovana::testing::FileContents(file), "old picture");
        }
    }
}

TEST_F(SimWrites, ASignalTheRunnerWasStartedIgnoringStaysIgnoredDuringAWrite) {
    // As nohup starts it: the shell ignores SIGHUP and the runner inherits that through exec.
    const fs::path file = folder_ / "keep.png";
    carovana::testing::WriteFile(file, "old picture");
    std::vector<std::string> args = {"-c", "trap '' HUP; exec \"$0\" \"$@\"", CAROVANA_SIM_PATH};
    args.insert(args.end(), kTrip.begin(), kTrip.end());
    args.insert(args.end(), {"--track", file.string()});
    Process runner("/bin/sh", args, Stdout::Collected, {{"CAROVANA_TEST_WRITE_DELAY_MS", "300"}});
    ASSERT_TRUE(AwaitTemporary(folder_)) << "no temporary appeared";
    ASSERT_EQ(kill(runner.pid(), SIGHUP), 0);
    const ProcessResult r = runner.wait();
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(IsWholePicture(file));
    EXPECT_EQ(Entries(), std::vector<std::string>{"keep.png"});
}

TEST_F(SimWrites, AWriteOverTheFileSizeLimitFailsWithStatusOneAndLeavesNothingBeside) {
    const struct {
        std::string name;
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {"the diagram", {"--diagram", (folder_ / "keep.svg").string()}, "--diagram: cannot write"},
        {"the table on standard output", {}, "cannot write to standard output"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        carovana::testing::WriteFile(folder_ / "keep.svg", "old picture");
        // The limit in the shell's blocks (512 or 1024 bytes): far below the diagram and the table.
        std::vector<std::string> args = {"-c", "ulimit -f 1 && exec \"$0\" \"$@\"", CAROVANA_SIM_PATH,
                                         "--fixed", "1", "--count", "32"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ProcessResult r = RunProcess("/bin/sh", args);
        EXPECT_EQ(r.signal, 0) << "ended by " << strsignal(r.signal);
        EXPECT_EQ(r.status, 1) << r.err;
        ASSERT_FALSE(r.err.empty());
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        if (!c.args.empty()) {
            EXPECT_NE(r.err.find("File too large"), std::string::npos) << r.err;
        }
        EXPECT_EQ(carovana::testing::FileContents(folder_ / "keep.svg"), "old picture");
        EXPECT_EQ(Entries(), std::vector<std::string>{"keep.svg"});
    }
}

TEST_F(SimWrites, EveryTargetIsCheckedFirstAndStandardOutputTakesOnePictureAlone) {
    enum class Out { Nothing, Table, Png, Svg };
    const fs::path old = folder_ / "ok.png";
    fs::create_directory(folder_ / "dir.svg");
    fs::create_symlink("/dev/stdout", folder_ / "link.png");
    const std::string missing = (folder_ / "missing" / "t.png").string();
    const std::string newSvg = (folder_ / "new.svg").string();
    const std::string newPng = (folder_ / "new.png").string();
    const struct {
        std::string name;
        std::vector<std::string> args;
        int status;
        Out out;
        std::string says;                  // in the one line on stderr, when status is not 0
        std::vector<std::string> written;  // the new files, beside ok.png, dir.svg and link.png
    } cases[] = {
        {"a folder for the diagram keeps the track from being written",
         {"--track", old.string(), "--diagram", (folder_ / "dir.svg").string()}, 2, Out::Nothing, "is a folder", {}},
        {"a missing folder for the track keeps the diagram from being written",
         {"--track", missing, "--diagram", newSvg}, 2, Out::Nothing, "its folder does not exist", {}},
        {"the track to standard output", {"--track", "-"}, 0, Out::Png, "", {}},
        {"the diagram to standard output", {"--diagram", "-", "--json"}, 0, Out::Svg, "", {}},
        {"the track to standard output, the diagram to a file", {"--track", "-", "--diagram", newSvg}, 0, Out::Png,
         "", {"new.svg"}},
        {"the diagram to standard output, the track to a file", {"--diagram", "-", "--track", newPng, "--events"}, 0,
         Out::Svg, "", {"new.png"}},
        {"both to standard output", {"--track", "-", "--diagram", "-"}, 2, Out::Nothing, "only one of them", {}},
        {"/dev/stdout", {"--track", "/dev/stdout"}, 2, Out::Nothing, "give -", {}},
        {"/dev/fd/1", {"--diagram", "/dev/fd/1"}, 2, Out::Nothing, "is not a regular file", {}},
        {"/proc/self/fd/1", {"--track", "/proc/self/fd/1"}, 2, Out::Nothing, "is not a regular file", {}},
        {"a link to /dev/stdout", {"--track", (folder_ / "link.png").string()}, 2, Out::Nothing,
         "is not a regular file", {}},
        {"a track named .svg", {"--track", (folder_ / "t.svg").string()}, 2, Out::Nothing, "ending in .png", {}},
        {"a track with no extension", {"--track", (folder_ / "t").string()}, 2, Out::Nothing, "ending in .png", {}},
        {"a track named .PNG", {"--track", (folder_ / "T.PNG").string()}, 0, Out::Table, "", {"T.PNG"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        carovana::testing::WriteFile(old, "old picture");
        std::vector<std::string> args = kTrip;
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ProcessResult r = RunProcess(CAROVANA_SIM_PATH, args);
        EXPECT_EQ(r.status, c.status) << r.err;
        if (c.status == 0) {
            EXPECT_EQ(r.err, "");
        } else {
            ASSERT_FALSE(r.err.empty());
            EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
            EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        }
        switch (c.out) {
            case Out::Nothing: EXPECT_EQ(r.out, ""); break;
            case Out::Table: EXPECT_NE(r.out.find("Predicted time:"), std::string::npos) << r.out; break;
            case Out::Png: EXPECT_TRUE(IsWholeTrackPng(r.out)) << r.out.size() << " bytes"; break;
            case Out::Svg: EXPECT_TRUE(IsWholeSvg(r.out)) << r.out.substr(0, 200); break;
        }
        EXPECT_EQ(carovana::testing::FileContents(old), "old picture");
        EXPECT_TRUE(fs::is_empty(folder_ / "dir.svg"));
        std::vector<std::string> expected = {"dir.svg", "link.png", "ok.png"};
        expected.insert(expected.end(), c.written.begin(), c.written.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Entries(), expected);
        for (const auto& name : c.written) {
            const std::string bytes = carovana::testing::FileContents(folder_ / name);
            EXPECT_TRUE(name.ends_with(".svg") ? IsWholeSvg(bytes) : IsWholeTrackPng(bytes)) << name;
            fs::remove(folder_ / name);
        }
    }
}

TEST_F(SimWrites, StandardOutputThatIsAPipeIsRefusedAsADescriptorNotAMissingFolder) {
    fs::create_symlink("/dev/stdout", folder_ / "link.png");
    for (const std::string& target : {std::string("/dev/stdout"), (folder_ / "link.png").string()}) {
        SCOPED_TRACE(target);
        // The runner's status is echoed on stderr after its own line; cat keeps the pipe open.
        const ProcessResult r = RunProcess(
            "/bin/sh", {"-c", "{ \"$0\" \"$@\"; echo \"status=$?\" >&2; } | cat", CAROVANA_SIM_PATH, "--fixed", "10",
                        "--count", "2", "--track", target});
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("is not a regular file"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("folder"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("\nstatus=2\n"), std::string::npos) << r.err;
    }
    EXPECT_EQ(Entries(), std::vector<std::string>{"link.png"});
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
