// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/whole_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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



// Checks on a real folder that a write replaces its target whole or leaves it as it was. The tests
// set up files, links, pipes and folders in the fixture's folder_, call WriteWholeFile,
// WriteWholeFileFrom or CheckTarget, then look at contents, permission bits and often the full
// list of entries, where a leftover temporary would show. An empty optional means success;
// otherwise the failure's kind tells an unusable path from a write that failed. Umask and signal
// handlers belong to the whole process, so tests that change them put them back, and the change of
// user happens in a child.
mode_t ModeOf(const fs::path& file) {
    struct stat info {};
    EXPECT_EQ(stat(file.c_str(), &info), 0) << file;
    // Cuts off the file type bits and keeps the permissions with setuid, setgid and sticky. Since
    // stat follows links, a link gives its target's mode.
    return info.st_mode & 07777;
}

class WholeFileTest : public testing::TempFolder {};

TEST_F(WholeFileTest, ANewFileIsWrittenWholeWithTheModeACreateGives) {
    const fs::path file = folder_ / "new.png";
    ASSERT_EQ(WriteWholeFile(file, "picture"), std::nullopt);
    EXPECT_EQ(carovana::testing::FileContents(file), "picture");
    // The umask can be read only by setting it, so it is set to 0 and put back at once. A mask of
    // 022 makes the expected mode 0644.
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(ModeOf(file), 0666 & ~mask);
    EXPECT_EQ(Entries(), std::vector<std::string>{"new.png"});
}

TEST_F(WholeFileTest, AReplacedFileKeepsItsPermissionBits) {
    // The modes differ from one another, so whatever the umask, a writer that gave each file the
    // mode of a fresh create would fail for some of them.
    for (const mode_t mode : {0600, 0640, 0604, 0755}) {
        // The trace shows the mode in decimal: 0600 appears as 384.
        SCOPED_TRACE("mode " + std::to_string(mode));
        const fs::path file = folder_ / "keep.png";
        carovana::testing::WriteFile(file, "old picture");
        // chmod is not subject to the umask, so the file has exactly these bits before it is
        // replaced.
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
    // Opening a pipe for writing blocks while nobody reads it, so a writer that simply opened its
    // target would hang here instead of failing.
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
        // Only a part of the reason is fixed by the table; the rest of the wording may vary.
        EXPECT_NE(failure->reason.find(c.reason), std::string::npos) << failure->reason;
    }
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"empty.png", "pipe.png"}));
}

// What CheckTarget refuses, WriteWholeFile refuses the same way, and neither leaves a trace.
TEST_F(WholeFileTest, CheckTargetRefusesWhatTheWriterRefusesAndTouchesNothing) {
    fs::create_directory(folder_ / "empty.png");
    ASSERT_EQ(mkfifo((folder_ / "pipe.png").c_str(), 0600), 0);
    carovana::testing::WriteFile(folder_ / "plain.txt", "a file, not a folder");
    // A file the process has open: its /proc link leads to it, and renaming over it through the
    // link would replace what the descriptor writes to.
    carovana::testing::WriteFile(folder_ / "open.png", "held open");
    // Reading is enough: the case needs only a live descriptor for the /proc link to lead to.
    const int fd = open((folder_ / "open.png").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    // /proc/self stands for the process that resolves it, so descriptor 5, say, is reached as
    // /proc/self/fd/5 from this test alone.
    const std::string fdLink = "/proc/self/fd/" + std::to_string(fd);
    fs::create_symlink(fdLink, folder_ / "to-descriptor.png");
    fs::create_symlink("/dev/stdout", folder_ / "to-stdout.png");
    // Taken before any call under test; the list at the end must equal this one plus the two
    // entries the test itself adds.
    const std::vector<std::string> before = Entries();

    const struct {
        std::string path;
        std::string reason;
    } refused[] = {
        {folder_ / "empty.png", "is a folder"},
        {folder_ / "pipe.png", "is not a regular file"},
        {folder_ / "missing" / "t.png", "its folder does not exist"},
        {folder_ / "plain.txt" / "t.png", "Not a directory"},
        {folder_.string() + "/", "names a folder"},
        {"", "no file name"},
        {"/dev/stdout", "is not a regular file"},
        {"/dev/fd/2", "is not a regular file"},
        {fdLink, "is not a regular file"},
        {folder_ / "to-descriptor.png", "is not a regular file"},
        {folder_ / "to-stdout.png", "is not a regular file"},
        {"/proc/self/fd/new.png", "/proc"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.path);
        // The check runs first and is held against the table; the writer is then held against the
        // check, so the two must agree in kind and in the full text of the reason.
        const auto checked = CheckTarget(c.path);
        ASSERT_NE(checked, std::nullopt);
        EXPECT_EQ(checked->kind, Kind::UnusablePath);
        EXPECT_NE(checked->reason.find(c.reason), std::string::npos) << checked->reason;
        const auto written = WriteWholeFile(c.path, "bytes");
        ASSERT_NE(written, std::nullopt);
        EXPECT_EQ(written->kind, checked->kind);
        EXPECT_EQ(written->reason, checked->reason);
    }
    // Closed only after the loop, because the cases that go through fdLink need the descriptor to
    // exist.
    close(fd);
    EXPECT_EQ(carovana::testing::FileContents(folder_ / "open.png"), "held open");

    carovana::testing::WriteFile(folder_ / "old.png", "old");
    fs::create_symlink("old.png", folder_ / "link.png");
    // One target that does not exist yet, one plain file and one link to a plain file: the places
    // a write may go to.
    for (const char* usable : {"new.png", "old.png", "link.png"}) {
        SCOPED_TRACE(usable);
        EXPECT_EQ(CheckTarget(folder_ / usable), std::nullopt);
    }
    EXPECT_EQ(carovana::testing::FileContents(folder_ / "old.png"), "old");
    // new.png is not added, so a check that created its target would show as an extra entry. The
    // sort puts the two additions where Entries is expected to list them.
    std::vector<std::string> after = before;
    after.insert(after.end(), {"link.png", "old.png"});
    std::sort(after.begin(), after.end());
    EXPECT_EQ(Entries(), after);
}

// The writer takes the three signals only while its temporary exists: a program's own handler is
// back after the write, and a signal it ignores was never taken over.
TEST_F(WholeFileTest, TheSignalDispositionsAreAsTheyWereAfterAWrite) {
    // The braces zero sa_flags as well, so SA_SIGINFO is off and sa_handler is the member in
    // force.
    struct sigaction own {};
    own.sa_handler = [](int) {};
    sigemptyset(&own.sa_mask);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    // The test program's own dispositions are kept here, to be put back before the results are
    // judged.
    struct sigaction savedTerm {}, savedHup {};
    ASSERT_EQ(sigaction(SIGTERM, &own, &savedTerm), 0);
    ASSERT_EQ(sigaction(SIGHUP, &ignore, &savedHup), 0);

    const auto written = WriteWholeFile(folder_ / "t.png", "bytes");
    // A refused write is tried after the good one, so a handler left behind on either way out
    // would show below.
    const auto refused = WriteWholeFile(folder_ / "missing" / "t.png", "bytes");
    struct sigaction term {}, hup {};
    // A null new action only asks for the current one and changes nothing.
    sigaction(SIGTERM, nullptr, &term);
    sigaction(SIGHUP, nullptr, &hup);
    sigaction(SIGTERM, &savedTerm, nullptr);
    sigaction(SIGHUP, &savedHup, nullptr);

    EXPECT_EQ(written, std::nullopt);
    EXPECT_NE(refused, std::nullopt);
    EXPECT_EQ(term.sa_handler, own.sa_handler);
    EXPECT_EQ(hup.sa_handler, SIG_IGN);
}

TEST_F(WholeFileTest, TheUsersOwnTemporaryLookingFilesAreNeverTouched) {
    carovana::testing::WriteFile(folder_ / "keep.png.tmp", "the user's own");
    // A folder in that place could be neither opened for writing nor replaced by a plain file, so
    // a writer with the fixed temporary name "empty.png.tmp" would fail.
    fs::create_directory(folder_ / "empty.png.tmp");
    ASSERT_EQ(WriteWholeFile(folder_ / "keep.png", "new"), std::nullopt);
    ASSERT_EQ(WriteWholeFile(folder_ / "empty.png", "new"), std::nullopt);
    EXPECT_EQ(carovana::testing::FileContents(folder_ / "keep.png.tmp"), "the user's own");
    EXPECT_TRUE(fs::is_directory(folder_ / "empty.png.tmp"));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"empty.png", "empty.png.tmp", "keep.png", "keep.png.tmp"}));
}

TEST_F(WholeFileTest, NamesAsLongAsTheSystemAllowsAndNamesThatAreNotUtf8) {
    // 251 letters and ".png" make 255 bytes, the longest name common Linux file systems take, so a
    // temporary named by adding to the target's name would not fit. In the second name the hyphen
    // ends the hex escape; neither \xe9 before a hyphen nor \xff can occur in UTF-8.
    const std::string names[] = {std::string(251, 'n') + ".png", "caf\xe9-\xff.png", "line\nbreak.png"};
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        ASSERT_EQ(WriteWholeFile(folder_ / name, "bytes"), std::nullopt);
        EXPECT_EQ(carovana::testing::FileContents(folder_ / name), "bytes");
        fs::remove(folder_ / name);
        // With the written file removed, anything still in the folder would be a leftover of the
        // writer.
        EXPECT_TRUE(fs::is_empty(folder_));
    }
}

TEST_F(WholeFileTest, ALinkIsFollowedTheLinkStaysAndItsTargetIsReplaced) {
    fs::create_directory(folder_ / "pictures");
    carovana::testing::WriteFile(folder_ / "pictures" / "real.png", "old");
    // A mode that a create would not usually give, to show that the bits are taken from the file
    // at the end of the links.
    ASSERT_EQ(chmod((folder_ / "pictures" / "real.png").c_str(), 0600), 0);
    fs::create_symlink("pictures/real.png", folder_ / "link.png");  // relative to the link's folder
    // This link is absolute and leads to the relative one, so a write through it takes two steps,
    // the second resolved from the folder of link.png.
    fs::create_symlink(folder_ / "link.png", folder_ / "link-to-link.png");

    ASSERT_EQ(WriteWholeFile(folder_ / "link-to-link.png", "new"), std::nullopt);
    // A rename over the path as given would have turned the link into a plain file.
    EXPECT_TRUE(fs::is_symlink(folder_ / "link.png"));
    EXPECT_TRUE(fs::is_symlink(folder_ / "link-to-link.png"));
    EXPECT_EQ(carovana::testing::FileContents(folder_ / "pictures" / "real.png"), "new");
    EXPECT_EQ(ModeOf(folder_ / "pictures" / "real.png"), 0600u);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"link-to-link.png", "link.png", "pictures"}));

    // A dangling link creates the file it names; a loop of links is refused.
    fs::create_symlink("pictures/later.png", folder_ / "dangling.png");
    ASSERT_EQ(WriteWholeFile(folder_ / "dangling.png", "later"), std::nullopt);
    EXPECT_EQ(carovana::testing::FileContents(folder_ / "pictures" / "later.png"), "later");
    // A link may name something that does not exist yet, so the loop closes with the second call.
    fs::create_symlink("loop-b.png", folder_ / "loop-a.png");
    fs::create_symlink("loop-a.png", folder_ / "loop-b.png");
    const auto failure = WriteWholeFile(folder_ / "loop-a.png", "x");
    ASSERT_NE(failure, std::nullopt);
    EXPECT_EQ(failure->kind, Kind::UnusablePath);
    // is_symlink looks at the link itself, so it can answer even for a loop.
    EXPECT_TRUE(fs::is_symlink(folder_ / "loop-a.png"));
}

TEST_F(WholeFileTest, AReadOnlyFileIsRefusedForAnOrdinaryUser) {
    if (geteuid() == 0) GTEST_SKIP() << "root may write any file: the refusal cannot show";
    const fs::path file = folder_ / "locked.png";
    carovana::testing::WriteFile(file, "old");
    ASSERT_EQ(chmod(file.c_str(), 0444), 0);
    // The folder is the user's own, so the system would allow a rename over the file whatever its
    // mode. The refusal has to come from the writer looking at the file's own permissions.
    const auto failure = WriteWholeFile(file, "new");
    ASSERT_NE(failure, std::nullopt);
    EXPECT_EQ(failure->kind, Kind::UnusablePath);
    EXPECT_EQ(carovana::testing::FileContents(file), "old");
}

// Root may write any file, so the refusal is shown by a child that gives root up for the user
// nobody (65534), in a folder it may write, before a file root owns with mode 0444.
TEST_F(WholeFileTest, AReadOnlyFileIsRefusedForAnOrdinaryUserAlsoUnderRoot) {
    if (geteuid() != 0) GTEST_SKIP() << "not root: the case above shows the refusal as this user";
    const fs::path file = folder_ / "locked.png";
    carovana::testing::WriteFile(file, "old");
    ASSERT_EQ(chmod(file.c_str(), 0444), 0);
    ASSERT_EQ(chmod(folder_.c_str(), 0777), 0);
    // The child's exit status says how far it got: 0 refused as unusable, others below.
    enum Outcome { Refused = 0, NoUser = 10, FreshRefused, Accepted, WrongKind };
    // The change of user cannot be undone, so it is made in a child and the test process stays
    // root.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The order matters: groups and group id go first, because after setuid the process no
        // longer has the right to change them.
        if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0 || geteuid() != 65534) {
            // _exit skips exit handlers and the flushing of buffers copied from the parent, and
            // the child never returns into the test framework, where it would run the fixture's
            // cleanup on the shared folder.
            _exit(NoUser);
        }
        // The place itself must take a file from this user, or a refusal would prove nothing.
        if (WriteWholeFile(folder_ / "fresh.png", "fresh")) _exit(FreshRefused);
        const auto failure = WriteWholeFile(file, "new");
        if (!failure) _exit(Accepted);
        _exit(failure->kind == Kind::UnusablePath ? Refused : WrongKind);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Only a normal exit has a status to read; a crash in the child is reported by its signal
    // instead.
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
    const char* says[] = {"refused", "could not become nobody", "a new file in the folder was refused",
                          "the read-only file was written", "refused, but not as an unusable path"};
    const int code = WEXITSTATUS(status);
    // The codes from 10 to 13 map to the texts 1 to 4: 11 gives says[2], a new file refused. A
    // code outside the enum prints "?".
    EXPECT_EQ(code, Refused) << (code == 0 ? says[0] : code >= NoUser && code <= WrongKind ? says[code - NoUser + 1] : "?");
    EXPECT_EQ(carovana::testing::FileContents(file), "old");
    // Seen from the parent, this confirms that the child really wrote as the other user before it
    // was refused.
    EXPECT_EQ(carovana::testing::FileContents(folder_ / "fresh.png"), "fresh");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"fresh.png", "locked.png"})) << "no temporary left";
}

TEST_F(WholeFileTest, WritersOfOneTargetAtOnceAllSucceedAndLeaveOneWholeFile) {
    constexpr int kWriters = 16;
    const fs::path file = folder_ / "shared.png";
    std::vector<std::string> payloads;
    // Each payload is one letter repeated, from 'a' to 'p', so a file mixed from two writers would
    // equal none of them.
    for (int k = 0; k < kWriters; ++k) payloads.push_back(std::string(200000, static_cast<char>('a' + k)));
    // Sized before the threads start: each writes only its own element and the vector never grows,
    // so no lock is needed.
    std::vector<std::optional<WriteFailure>> results(kWriters);
    std::vector<std::thread> writers;
    for (int k = 0; k < kWriters; ++k) {
        // k is copied because the loop goes on changing it; the rest is shared by reference and
        // outlives the threads, which are joined below.
        writers.emplace_back([&, k] { results[k] = WriteWholeFile(file, payloads[k]); });
    }
    for (auto& w : writers) w.join();
    for (int k = 0; k < kWriters; ++k) EXPECT_EQ(results[k], std::nullopt) << "writer " << k;
    const std::string written = carovana::testing::FileContents(file);
    // Which writer comes last is left open; only that the file is one payload from end to end is
    // required.
    EXPECT_NE(std::find(payloads.begin(), payloads.end(), written), payloads.end())
        << "the file is no writer's whole payload (" << written.size() << " bytes)";
    EXPECT_EQ(Entries(), std::vector<std::string>{"shared.png"});
}

}  // namespace
}  // namespace carovana

namespace carovana {
namespace {

class WholeFileInPiecesTest : public testing::TempFolder {};

TEST_F(WholeFileInPiecesTest, PiecesMakeOneFileAndAFillThatThrowsLeavesTheOldOne) {
    const fs::path file = folder_ / "table.csv";
    carovana::testing::WriteFile(file, "old table\n");
    // While the pieces are being made, the target is still the old file and nothing else shows.
    const auto failure = WriteWholeFileFrom(file, [&](const FileSink& sink) {
        for (int k = 0; k < 1000; ++k) {
            // A failed ASSERT inside the lambda returns from the lambda only, so the fill would
            // end early and the test go on to the checks after the write.
            ASSERT_TRUE(sink("row " + std::to_string(k) + "\n"));
            if (k == 500) EXPECT_EQ(carovana::testing::FileContents(file), "old table\n");
        }
    });
    ASSERT_EQ(failure, std::nullopt);
    std::string expected;
    for (int k = 0; k < 1000; ++k) expected += "row " + std::to_string(k) + "\n";
    EXPECT_EQ(carovana::testing::FileContents(file), expected);

    // The sink has already taken bytes when the fill throws, so the writer has something to clear
    // away, and the exception must still reach the caller with its own type.
    EXPECT_THROW(WriteWholeFileFrom(file,
                                    [](const FileSink& sink) {
                                        sink("half a table");
                                        throw std::runtime_error("the sweep failed");
                                    }),
                 std::runtime_error);
    // The old file is now the 1000 rows of the first write, not "old table".
    EXPECT_EQ(carovana::testing::FileContents(file), expected);
    EXPECT_EQ(Entries(), std::vector<std::string>{"table.csv"});
}

// The writer holds the folder it writes into: moved between two pieces, it takes the whole file
// along; removed, the write fails as a failed write (not a bad place) and leaves nothing.
TEST_F(WholeFileInPiecesTest, AFolderMovedDuringTheWriteTakesTheFileAlongAndOneRemovedFailsIt) {
    const fs::path before = folder_ / "Z", after = folder_ / "Z2";
    fs::create_directory(before);
    carovana::testing::WriteFile(before / "table.csv", "old table\n");
    ASSERT_EQ(chmod((before / "table.csv").c_str(), 0640), 0);
    auto moving = [&](const FileSink& sink) {
        sink("first half, ");
        // From here the path given to the writer no longer exists, so the second piece and the
        // final replacement can succeed only through the folder itself.
        fs::rename(before, after);
        sink("second half\n");
    };
    ASSERT_EQ(WriteWholeFileFrom(before / "table.csv", moving), std::nullopt);
    EXPECT_EQ(carovana::testing::FileContents(after / "table.csv"), "first half, second half\n");
    EXPECT_EQ(ModeOf(after / "table.csv"), 0640u) << "the replaced file's bits";
    EXPECT_EQ(carovana::testing::EntriesOf(after), std::vector<std::string>{"table.csv"});

    // Removed, the fill is told to stop within a few megabytes rather than make the whole table.
    fs::create_directory(before);
    std::size_t afterRemoval = 0;
    // Rows of 1000 bytes make the count below grow in small steps: staying under 16 MiB means at
    // most 16777 rows accepted after the removal. The bound of 64 MiB ends the loop even if the
    // sink never returns false.
    const std::string row(1000, 'r');
    const auto failure = WriteWholeFileFrom(before / "table.csv", [&](const FileSink& sink) {
        sink("half a table");
        // Takes the old table away with the folder, so there is no earlier file left to keep.
        fs::remove_all(before);
        while (afterRemoval < (64u << 20) && sink(row)) afterRemoval += row.size();
    });
    EXPECT_LT(afterRemoval, 16u << 20) << "the sink never said to stop";
    ASSERT_NE(failure, std::nullopt);
    EXPECT_EQ(failure->kind, Kind::WriteFailed);
    // The cause tells this apart from other failed writes without reading the reason's text.
    EXPECT_EQ(failure->cause, WriteFailure::Cause::FolderRemoved);
    EXPECT_EQ(failure->reason, "its folder was removed during the write");
    // Z2 is left from the first half of the test; Z must not have been made again by the writer.
    EXPECT_EQ(Entries(), std::vector<std::string>{"Z2"});
}

}  // namespace
}  // namespace carovana
