// SPDX-License-Identifier: GPL-3.0-or-later
// carovana-sim writing its files: whole or not at all, whatever stands at the path or fills the disk.
// One table of the writer's outcomes, run for every option that names a file.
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

// One single trip's arguments. The track and diagram rows of kFileOptions and the
// SimStandardOutput cases copy it and append their options after it.
const std::vector<std::string> kTrip = {"--fixed", "10", "--count", "32"};

// The track picture's bytes, whole: the PNG signature, the end chunk last, 1014 x 485 pixels.
bool IsWholeTrackPng(const std::string& bytes) {
    static const std::string kSignature("\x89PNG\r\n\x1a\n", 8);
    // The last eight bytes of a PNG: the end chunk's type, then its checksum, which is constant
    // because that chunk carries no data.
    static const std::string kEnd("IEND\xae\x42\x60\x82", 8);
    // Both ends are compared before decoding, because a decoder may accept bytes that follow the
    // end chunk. Two pictures written one after the other, or a tail left from a longer old file,
    // must not pass as whole.
    if (!bytes.starts_with(kSignature) || !bytes.ends_with(kEnd)) return false;
    // The format is named so that the decoder does not guess it from the content.
    const QImage image = QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()),
                                          static_cast<int>(bytes.size()), "PNG");
    return !image.isNull() && image.width() == 1014 && image.height() == 485;
}

// A diagram's SVG and nothing else: it starts as one, reads to its end as XML (anything after the
// root element is an error) and closes its root.
bool IsWholeSvg(const std::string& bytes) {
    // The XML reader would accept a document without a declaration, so the start is compared by
    // hand. This also turns away empty input.
    if (!bytes.starts_with("<?xml")) return false;
    QXmlStreamReader xml(QByteArray::fromStdString(bytes));
    bool closed = false;
    // atEnd() becomes true on an error as well as at the end, so a cut or malformed document
    // leaves the loop too and is told apart by hasError() below.
    while (!xml.atEnd()) {
        xml.readNext();
        closed = closed || (xml.isEndElement() && xml.name() == QLatin1String("svg"));
    }
    return !xml.hasError() && closed;
}

// A sweep's table, whole: its header and one line for each of the fifty cases of kSweep, each
// line with as many fields as the header.
bool IsWholeSweepCsv(const std::string& bytes) {
    // The final newline has to be checked here: getline returns an unterminated last line like any
    // other, so a table cut inside its last record could still count 51 lines.
    if (!bytes.starts_with("count,length_km,") || !bytes.ends_with("\n")) return false;
    std::istringstream lines(bytes);
    std::size_t records = 0, fields = 0;
    for (std::string line; std::getline(lines, line); ++records) {
        const auto commas = static_cast<std::size_t>(std::count(line.begin(), line.end(), ','));
        // The header's comma count is the measure for the lines after it. Commas are counted
        // plainly, so one inside a quoted field would count as a separator.
        if (records == 0) fields = commas;
        if (commas != fields) return false;
    }
    // One header and fifty cases. The number depends on the range in kSweep: with length=1:40 it
    // would have to be 41.
    return records == 51;
}

const std::vector<std::string> kSweep = {"--fixed", "10", "--count", "3", "--vary", "length=1:50"};

// An option of the runner that names a file, the ending it takes, what its whole file is and a
// trip that writes it.
struct FileOption {
    // Passed to the runner as it stands and looked for in its error line. It must begin with two
    // dashes, because the test names drop the first two characters.
    const char* option;
    // Includes the dot, since it is appended directly to a stem. Four characters long in each row,
    // which the 255-byte name in the long-name test counts on.
    const char* extension;
    // Judges bytes rather than a path, so the same checks serve for files and for what arrives on
    // standard output.
    bool (*whole)(const std::string& bytes);
    // Comes before the option and its target on the command line.
    std::vector<std::string> trip;
};

// Named in the tests' names by the option alone.
void PrintTo(const FileOption& file, std::ostream* out) { *out << file.option; }

// Each row runs the whole SimWrites suite once more, so a new option that names a file gets all
// these tests by adding a row here.
const FileOption kFileOptions[] = {
    {"--track", ".png", IsWholeTrackPng, kTrip},
    {"--diagram", ".svg", IsWholeSvg, kTrip},
    {"--csv", ".csv", IsWholeSweepCsv, kSweep},
};

// A failure as the runner reports one: its status, one line on stderr naming the option, no stdout.
void ExpectFailure(const ProcessResult& r, int status, const std::string& option, const std::string& says) {
    EXPECT_EQ(r.status, status) << r.err;
    EXPECT_EQ(r.out, "");
    // Needed before the next check: on an empty string find() gives npos, and size() - 1 wraps
    // round to the same value, so silence would pass as one line.
    ASSERT_FALSE(r.err.empty());
    // The first newline must also be the last character. For "a\nb\n" find() gives 1 while size()
    // - 1 is 3, so a second line fails, and so does a line without its newline.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_NE(r.err.find(option), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(says), std::string::npos) << r.err;
    // Bounds the message even when the path given is very long, so the runner has to shorten what
    // it echoes.
    EXPECT_LT(r.err.size(), 400u);
}

// Runs each test once per row of kFileOptions. The folder and the listing of its entries come from
// TempFolder; the helpers here combine them with the row's option, so that a test body never names
// a particular file kind.
class SimWrites : public carovana::testing::TempFolder, public ::testing::WithParamInterface<FileOption> {
protected:
    const FileOption& file() const { return GetParam(); }
    // A name in the folder with the option's ending.
    fs::path named(const std::string& stem) const { return folder_ / (stem + file().extension); }
    // The bare file name, for comparing with a folder listing; named() gives the full path for the
    // runner and for file calls.
    std::string name(const std::string& stem) const { return stem + file().extension; }
    std::vector<std::string> argsWritingTo(const fs::path& target) const {
        std::vector<std::string> args = file().trip;
        // The option and its target go last, as a pair, after a copy of the row's trip.
        args.insert(args.end(), {file().option, target.string()});
        return args;
    }
    // Returns when the runner has ended. Tests that must act while a write is under way start a
    // Process themselves and wait for it later.
    ProcessResult writingTo(const fs::path& target) const { return RunProcess(CAROVANA_SIM_PATH, argsWritingTo(target)); }
    bool isWhole(const fs::path& target) const {
        // Read as bytes: the name need not be one the toolkit can decode.
        return file().whole(carovana::testing::FileContents(target));
    }
    void expectFailure(const ProcessResult& r, int status, const std::string& says) const {
        ExpectFailure(r, status, file().option, says);
    }
};

INSTANTIATE_TEST_SUITE_P(EveryFileOption, SimWrites, ::testing::ValuesIn(kFileOptions),
                         [](const ::testing::TestParamInfo<FileOption>& info) {
                             // The test framework takes letters, digits and underscores in these
                             // names, so the two dashes have to go.
                             return std::string(info.param.option + 2);  // "--track": "track"
                         });

// The old file's data takes the single 4 KiB page the filesystem has, so there is no room for the
// new bytes. Writing in place would have destroyed the old picture before the shortage showed;
// keeping it means the new bytes went elsewhere first.
TEST_P(SimWrites, AFullDiskFailsWithStatusOneAndKeepsTheOldFile) {
    if (geteuid() != 0) GTEST_SKIP() << "making a small filesystem needs root (unshare and a 4 KiB tmpfs)";
    const fs::path disk = folder_ / "disk";
    fs::create_directory(disk);
    // In a mount namespace of its own, so that the small tmpfs goes away with the process.
    const std::string script = R"sh(
        mount -t tmpfs -o size=4k tmpfs "$1" || exit 77
        disk=$1 sim=$2 name=$3
        shift 3
        printf 'old picture' > "$disk/$name"
        out=$("$sim" "$@" "$disk/$name"); status=$?
        printf 'status=%s\nout=[%s]\nkeep=[%s]\nentries=[%s]\n' "$status" "$out" "$(cat "$disk/$name")" "$(ls -A "$disk")"
    )sh";
    // After the script text, "sh" becomes $0, then the disk, the runner and the file name become
    // $1 to $3. Once the script has shifted those three away, "$@" holds the trip and the option.
    std::vector<std::string> args = {"--mount", "--", "/bin/sh", "-c", script, "sh", disk.string(), CAROVANA_SIM_PATH,
                                     name("keep")};
    args.insert(args.end(), file().trip.begin(), file().trip.end());
    // The option goes in without its value, because the script itself puts the target path after
    // "$@".
    args.push_back(file().option);
    const ProcessResult r = RunProcess("/usr/bin/unshare", args);
    // 77 is the script's own mark for a failed mount, and 1 is what unshare gives when it may not
    // make the namespace. The runner's status cannot be mistaken for either: the script prints it
    // and then ends with printf's own status.
    if (r.status == 77 || r.status == 1) GTEST_SKIP() << "no private tmpfs here: " << r.err;
    ASSERT_EQ(r.status, 0) << r.err;
    // The listing must show the old file alone, so this also proves that the failed write took its
    // temporary away.
    EXPECT_EQ(r.out, "status=1\nout=[]\nkeep=[old picture]\nentries=[" + name("keep") + "]\n");
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_NE(r.err.find("No space left on device"), std::string::npos) << r.err;
}

// Names like a temporary's, the writer's own kind among them, are the user's: the writer's
// temporaries are made afresh under names nobody holds.
TEST_P(SimWrites, FilesThatLookTemporaryAreTheUsersAndStayAsTheyAre) {
    const std::string keep = name("keep"), empty = name("empty"), old = name("old");
    carovana::testing::WriteFile(folder_ / (keep + ".tmp"), "the user's own");
    // A folder under the temporary-looking name is a harder obstacle than a file: it can be
    // neither opened for writing nor replaced by renaming a file over it.
    fs::create_directory(folder_ / (empty + ".tmp"));
    carovana::testing::WriteFile(folder_ / ".carovana-AbC123", "the user's own too");
    carovana::testing::WriteFile(folder_ / old, "old");
    for (const std::string& target : {keep, empty, old}) {
        SCOPED_TRACE(target);
        const ProcessResult r = writingTo(folder_ / target);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(isWhole(folder_ / target));
    }
    EXPECT_EQ(carovana::testing::FileContents(folder_ / (keep + ".tmp")), "the user's own");
    EXPECT_TRUE(fs::is_directory(folder_ / (empty + ".tmp")));
    EXPECT_EQ(carovana::testing::FileContents(folder_ / ".carovana-AbC123"), "the user's own too");
    std::vector<std::string> expected = {".carovana-AbC123", empty, empty + ".tmp", keep, keep + ".tmp", old};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Entries(), expected);
}

TEST_P(SimWrites, FortyRunnersOnOnePathAllSucceedAndLeaveOneWholeFile) {
    const fs::path shared = named("shared");
    std::vector<std::future<ProcessResult>> runners;
    // The async policy gives each runner its own thread. Under the default policy the calls could
    // be deferred to get() and run one after another, with no contention at all. Capturing shared
    // by reference holds because the futures are destroyed before it and wait for their threads.
    for (int k = 0; k < 40; ++k) runners.push_back(std::async(std::launch::async, [&] { return writingTo(shared); }));
    int succeeded = 0;
    for (auto& runner : runners) {
        const ProcessResult r = runner.get();
        EXPECT_EQ(r.status, 0) << r.err;
        succeeded += r.status == 0;
    }
    EXPECT_EQ(succeeded, 40);
    EXPECT_TRUE(isWhole(shared));
    // One name left of forty writes: a temporary that a losing runner forgot would show here.
    EXPECT_EQ(Entries(), std::vector<std::string>{name("shared")});
}

TEST_P(SimWrites, TargetsThatAreNoRegularFileAreRefusedWithStatusTwo) {
    struct Node {
        std::string name;
        mode_t type;
        dev_t device;
    };
    // A pipe can be made without root, so this case is there for each user, and it has no device
    // number.
    std::vector<Node> nodes = {{name("pipe"), S_IFIFO, 0}};
    // Private copies of /dev/null and /dev/full: only root may make device nodes.
    if (geteuid() == 0) {
        nodes.push_back({name("null"), S_IFCHR, makedev(1, 3)});
        nodes.push_back({name("full"), S_IFCHR, makedev(1, 7)});
    }
    for (const auto& node : nodes) {
        SCOPED_TRACE(node.name);
        const fs::path path = folder_ / node.name;
        ASSERT_EQ(mknod(path.c_str(), node.type | 0600, node.device), 0) << std::strerror(errno);
        // Opening a pipe for writing normally waits for a reader, and there is none here. The
        // runner therefore has to look at the kind of node before it opens it, or this call would
        // hang.
        expectFailure(writingTo(path), 2, "is not a regular file");
        struct stat info {};
        // lstat looks at the node itself. A rename over it would have left a regular file, which
        // the type and device checks below would show.
        ASSERT_EQ(lstat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & S_IFMT, node.type);
        EXPECT_EQ(info.st_rdev, node.device);
    }
    fs::create_directory(named("folder"));
    expectFailure(writingTo(named("folder")), 2, "is a folder");
    // The parent is what is missing here; the runner must say so and must not create it.
    expectFailure(writingTo(folder_ / "missing" / name("t")), 2, "its folder does not exist");
    EXPECT_TRUE(fs::is_empty(named("folder")));
    // The nodes and the one folder: 1 + 1 = 2 as an ordinary user, 3 + 1 = 4 as root. A temporary
    // or a newly made "missing" folder would raise the count.
    EXPECT_EQ(Entries().size(), nodes.size() + 1);
}

TEST_P(SimWrites, AReplacedFileKeepsItsPermissionBits) {
    // A private temporary commonly has mode 0600, so the first mode could pass by chance. The
    // group bit in 0640 and the others bit in 0604 show that the old file's bits were carried
    // over.
    for (const mode_t mode : {0600u, 0640u, 0604u}) {
        SCOPED_TRACE(::testing::Message() << std::oct << mode);
        const fs::path target = named("private");
        carovana::testing::WriteFile(target, "old");
        // Set with chmod because, unlike the mode at creation, it is not narrowed by the umask.
        ASSERT_EQ(chmod(target.c_str(), mode), 0);
        const ProcessResult r = writingTo(target);
        ASSERT_EQ(r.status, 0) << r.err;
        struct stat info {};
        ASSERT_EQ(stat(target.c_str(), &info), 0);
        // The mask takes in the set-id and sticky bits too, so that none of them may appear on the
        // new file.
        EXPECT_EQ(info.st_mode & 07777, mode);
        EXPECT_TRUE(isWhole(target));
    }
}

TEST_P(SimWrites, LongAndNonUtf8NamesAreWrittenWithNothingLeftBeside) {
    // 251 characters and a four-character ending make 255, the longest name common Linux
    // filesystems take, so a temporary named after the target plus a suffix would not fit. The
    // second stem ends in a lone 0xE9 byte, which is not valid UTF-8.
    for (const std::string& stem : {std::string(251, 'n'), std::string("caf\xe9")}) {
        const std::string target = name(stem);
        // The length stands for the name, since one of the names is not printable text.
        SCOPED_TRACE(target.size());
        const ProcessResult r = writingTo(folder_ / target);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(isWhole(folder_ / target));
        EXPECT_EQ(Entries(), std::vector<std::string>{target});
        // Clears the folder, so that the next round's listing holds its own file alone.
        fs::remove(folder_ / target);
    }
}

TEST_P(SimWrites, ALinkAtThePathIsFollowedAndStaysALink) {
    fs::create_directory(folder_ / "pictures");
    carovana::testing::WriteFile(folder_ / "pictures" / name("real"), "old");
    // The link's text is relative and so is resolved from the link's own folder, not from the
    // runner's working directory.
    fs::create_symlink("pictures/" + name("real"), named("link"));
    const ProcessResult r = writingTo(named("link"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::is_symlink(named("link")));
    EXPECT_TRUE(isWhole(folder_ / "pictures" / name("real")));
    EXPECT_EQ(Entries(), (std::vector<std::string>{name("link"), "pictures"}));
    // Both folders are listed, because the temporary could have been left beside the link or
    // beside the real file.
    EXPECT_EQ(carovana::testing::EntriesOf(folder_ / "pictures"), std::vector<std::string>{name("real")});
}

TEST_P(SimWrites, APathThatCannotBeEchoedAsGivenIsQuotedOnOneLine) {
    // A line break and a terminal escape in a missing folder's name. Echoed raw, the first would
    // split the one-line message and the second would change the terminal's colour.
    const fs::path odd = folder_ / "missing\n\x1b[31m" / name("t");
    ProcessResult r = writingTo(odd);
    expectFailure(r, 2, "\\n\\x1b[31m");
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos);

    // Nearly as long as one argument may be (128 KiB).
    r = writingTo(folder_ / std::string(100 * 1024, 'x'));
    // The name has 100 * 1024 = 102400 characters, under the 131072 of the limit, so the runner
    // does start. The closing "...'" shows that the echo was cut, and the shared check keeps the
    // line below 400 bytes.
    expectFailure(r, 2, "...'");
}

// How long the runner's writer holds each filled temporary before the rename, so that a signal
// lands while it exists; the signal ends the runner long before.
const EnvSetting kSlowWrite{"CAROVANA_TEST_WRITE_DELAY_MS", "5000"};

// Waits until a temporary of the writer's stands in folder; false if none comes in 10 s.
bool AwaitTemporary(const fs::path& folder) {
    // A steady clock keeps the ten seconds true even if the system time is set meanwhile.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        // The iterator throws when the folder does not exist, so callers create it before they
        // wait.
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().filename().string().starts_with(".carovana-")) return true;
        }
        // The pause is short beside the shortest delay used here, 300 ms, so the temporary is seen
        // while the writer still holds it.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

TEST_P(SimWrites, ASignalDuringAWriteRemovesTheTemporaryAndEndsTheRunnerAsTheSignalWould) {
    const struct {
        int signal;
        bool existing;  // whether a picture stands at the target already
    } cases[] = {{SIGTERM, true}, {SIGINT, true}, {SIGHUP, true}, {SIGTERM, false}, {SIGINT, false}};
    const fs::path target = named("keep");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(strsignal(c.signal)) + (c.existing ? " over an old file" : " with no file there"));
        // Each round starts from a known state; remove() does not mind that nothing is there in
        // the first one.
        fs::remove(target);
        if (c.existing) carovana::testing::WriteFile(target, "old picture");
        Process runner(CAROVANA_SIM_PATH, argsWritingTo(target), Stdout::Collected, {kSlowWrite});
        // The signal must not go out earlier: before the temporary exists there would be nothing
        // to clean up and the test would prove nothing.
        ASSERT_TRUE(AwaitTemporary(folder_)) << "no temporary appeared";
        ASSERT_EQ(kill(runner.pid(), c.signal), 0);
        const ProcessResult r = runner.wait();
        // The runner has to die of the signal itself. Cleaning up and then exiting with an
        // ordinary status would hide from a parent, such as a shell, that it was interrupted.
        EXPECT_EQ(r.signal, c.signal) << "status " << r.status << ": " << r.err;
        EXPECT_EQ(r.out, "");
        // With no old file the folder must end up empty: neither the temporary nor a half-made
        // picture under the target's name.
        EXPECT_EQ(Entries(), c.existing ? std::vector<std::string>{name("keep")} : std::vector<std::string>{});
        if (c.existing) {
            EXPECT_EQ(carovana::testing::FileContents(target), "old picture");
        }
    }
}

// The writer holds its folder: moved while the file is written, the folder takes the file with it,
// whole, and a signal then still finds the temporary there; removed, the write fails with status 1
// and nothing is left anywhere.
TEST_P(SimWrites, AFolderMovedDuringTheWriteGetsTheFileAndOneRemovedIsAFailedWrite) {
    enum class Then { Moved, MovedThenSignalled, Removed };
    const struct {
        const char* name;
        Then then;
    } cases[] = {{"moved", Then::Moved}, {"moved, then SIGTERM", Then::MovedThenSignalled}, {"removed", Then::Removed}};
    const fs::path before = folder_ / "Z", after = folder_ / "Z2";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder moved in an earlier round would block the rename below, which cannot replace a
        // folder that has entries. In the last round this also leaves nothing but the new "Z", so
        // the final listing can be empty.
        fs::remove_all(after);
        fs::create_directory(before);
        // Two of the three cases let the write run to its end, so the delay is shorter than the
        // one for signals, yet leaves time to move or remove the folder.
        Process runner(CAROVANA_SIM_PATH, argsWritingTo(before / name("out")), Stdout::Collected,
                       {{"CAROVANA_TEST_WRITE_DELAY_MS", "1500"}});
        ASSERT_TRUE(AwaitTemporary(before)) << "no temporary appeared";
        if (c.then == Then::Removed) {
            // Takes the temporary away together with the folder that holds it.
            fs::remove_all(before);
        } else {
            fs::rename(before, after);
        }
        // Sent after the move, so the path the runner was given no longer leads to the temporary.
        // Removing it by that path would miss it.
        if (c.then == Then::MovedThenSignalled) ASSERT_EQ(kill(runner.pid(), SIGTERM), 0);
        const ProcessResult r = runner.wait();
        switch (c.then) {
        case Then::Moved:
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(r.err, "");
            EXPECT_TRUE(isWhole(after / name("out")));
            EXPECT_EQ(carovana::testing::EntriesOf(after), std::vector<std::string>{name("out")});
            break;
        case Then::MovedThenSignalled:
            EXPECT_EQ(r.signal, SIGTERM) << "status " << r.status << ": " << r.err;
            EXPECT_EQ(carovana::testing::EntriesOf(after), std::vector<std::string>{}) << "the temporary is left";
            break;
        case Then::Removed:
            // Status 1, not the 2 of a missing folder in the test of refused targets: the folder
            // was there when the target was checked and the write itself failed.
            expectFailure(r, 1, "its folder was removed during the write");
            EXPECT_EQ(Entries(), std::vector<std::string>{});
            break;
        }
    }
}

TEST_P(SimWrites, ASignalTheRunnerWasStartedIgnoringStaysIgnoredDuringAWrite) {
    // As nohup starts it: the shell ignores SIGHUP and the runner inherits that through exec.
    const fs::path target = named("keep");
    carovana::testing::WriteFile(target, "old picture");
    // The argument after the script becomes $0, here the runner, and the rest become "$@". Because
    // exec keeps the process, runner.pid() is the runner's and the signal below does not go to a
    // shell. An ignored signal stays ignored through exec, whereas a handler would be reset.
    std::vector<std::string> args = {"-c", "trap '' HUP; exec \"$0\" \"$@\"", CAROVANA_SIM_PATH};
    const std::vector<std::string> writing = argsWritingTo(target);
    args.insert(args.end(), writing.begin(), writing.end());
    Process runner("/bin/sh", args, Stdout::Collected, {{"CAROVANA_TEST_WRITE_DELAY_MS", "300"}});
    ASSERT_TRUE(AwaitTemporary(folder_)) << "no temporary appeared";
    ASSERT_EQ(kill(runner.pid(), SIGHUP), 0);
    const ProcessResult r = runner.wait();
    // Zero means that no signal ended it: a runner that installed its cleanup handler regardless
    // would have died of SIGHUP here.
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(isWhole(target));
    EXPECT_EQ(Entries(), std::vector<std::string>{name("keep")});
}

// The limit in the shell's blocks (512 or 1024 bytes): far below every file and the table.
std::vector<std::string> UnderASmallFileSizeLimit(const std::vector<std::string>& trip,
                                                  const std::vector<std::string>& options) {
    // The && keeps the runner from starting without the limit if the shell cannot set it, and exec
    // makes the status and signal seen by the test the runner's own.
    std::vector<std::string> args = {"-c", "ulimit -f 1 && exec \"$0\" \"$@\"", CAROVANA_SIM_PATH};
    args.insert(args.end(), trip.begin(), trip.end());
    args.insert(args.end(), options.begin(), options.end());
    return args;
}

TEST_P(SimWrites, AWriteOverTheFileSizeLimitFailsWithStatusOneAndLeavesNothingBeside) {
    const fs::path target = named("keep");
    carovana::testing::WriteFile(target, "old picture");
    const ProcessResult r = RunProcess("/bin/sh", UnderASmallFileSizeLimit(file().trip, {file().option, target.string()}));
    // By default the kernel ends a process that writes past the limit with SIGXFSZ. The runner
    // must instead see the failed write and report it.
    EXPECT_EQ(r.signal, 0) << "ended by " << strsignal(r.signal);
    EXPECT_EQ(r.status, 1) << r.err;
    ASSERT_FALSE(r.err.empty());
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_NE(r.err.find(std::string(file().option) + ": cannot write"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("File too large"), std::string::npos) << r.err;
    EXPECT_EQ(carovana::testing::FileContents(target), "old picture");
    EXPECT_EQ(Entries(), std::vector<std::string>{name("keep")});
}

// Needs no file option, so its tests run once each, with the folder alone from TempFolder.
class SimStandardOutput : public carovana::testing::TempFolder {};

TEST_F(SimStandardOutput, ATableOverTheFileSizeLimitFailsWithStatusOne) {
    // A file size limit bears on regular files and not on pipes, so this case relies on the
    // collected output going to a file.
    const ProcessResult r = RunProcess("/bin/sh", UnderASmallFileSizeLimit({"--fixed", "1", "--count", "32"}, {}));
    EXPECT_EQ(r.signal, 0) << "ended by " << strsignal(r.signal);
    EXPECT_EQ(r.status, 1) << r.err;
    ASSERT_FALSE(r.err.empty());
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_NE(r.err.find("cannot write to standard output"), std::string::npos) << r.err;
}

TEST_F(SimStandardOutput, EveryTargetIsCheckedFirstAndStandardOutputTakesOnePictureAlone) {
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
        // What standard output must hold: nothing, the text report, or one picture's bytes and
        // nothing around them.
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
        // Written anew each round, so that one case's damage to it is not blamed on the next.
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
        // In the first case this file is itself a valid track target. It must still stay as it
        // was, because the diagram's target is refused and both are checked before either is
        // written.
        EXPECT_EQ(carovana::testing::FileContents(old), "old picture");
        EXPECT_TRUE(fs::is_empty(folder_ / "dir.svg"));
        std::vector<std::string> expected = {"dir.svg", "link.png", "ok.png"};
        expected.insert(expected.end(), c.written.begin(), c.written.end());
        // Sorting is by byte, so capitals come first: with "T.PNG" the list becomes T.PNG,
        // dir.svg, link.png, ok.png.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Entries(), expected);
        for (const auto& name : c.written) {
            const std::string bytes = carovana::testing::FileContents(folder_ / name);
            // The test is for ".svg" so that "T.PNG", whose ending is in capitals, falls to the
            // PNG check.
            EXPECT_TRUE(name.ends_with(".svg") ? IsWholeSvg(bytes) : IsWholeTrackPng(bytes)) << name;
            // Removed so that the next case again starts with the three standing entries.
            fs::remove(folder_ / name);
        }
    }
}

TEST_P(SimWrites, StandardOutputThatIsAPipeIsRefusedAsADescriptorNotAMissingFolder) {
    fs::create_symlink("/dev/stdout", named("link"));
    for (const std::string& target : {std::string("/dev/stdout"), named("link").string()}) {
        SCOPED_TRACE(target);
        // The runner's status is echoed on stderr after its own line; cat keeps the pipe open.
        std::vector<std::string> args = {"-c", "{ \"$0\" \"$@\"; echo \"status=$?\" >&2; } | cat", CAROVANA_SIM_PATH};
        // "$0" is the runner and these become its "$@". Inside the braces its standard output is
        // the pipe to cat.
        args.insert(args.end(), file().trip.begin(), file().trip.end());
        args.insert(args.end(), {file().option, target});
        const ProcessResult r = RunProcess("/bin/sh", args);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("is not a regular file"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(file().option), std::string::npos) << r.err;
        // On Linux such a descriptor resolves to a text like "pipe:[123]", which is no real path.
        // Taken for one, it would be reported as lying in a folder that does not exist.
        EXPECT_EQ(r.err.find("folder"), std::string::npos) << r.err;
        // The pipeline's own status is cat's, so the runner's is read from the echoed line. The
        // newline before it shows that the runner finished its message line first.
        EXPECT_NE(r.err.find("\nstatus=2\n"), std::string::npos) << r.err;
    }
    EXPECT_EQ(Entries(), std::vector<std::string>{name("link")});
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
        // A reader that has gone, as after "| head": a failed write, not death by SIGPIPE.
        {{"--help"}, Stdout::ClosedPipe},
        {{"--fixed", "10", "--count", "2"}, Stdout::ClosedPipe},
        {{"--fixed", "10", "--count", "2", "--track", "-"}, Stdout::ClosedPipe},
        {{"--fixed", "10", "--count", "2", "--diagram", "-"}, Stdout::ClosedPipe},
        {{"--fixed", "10", "--count", "3", "--vary", "length=1:50", "--run"}, Stdout::ClosedPipe},
        {{"--fixed", "10", "--count", "3", "--vary", "length=1:50", "--csv", "-"}, Stdout::ClosedPipe},
        {{"--fixed", "10", "--count", "3", "--vary", "length=1:50", "--json"}, Stdout::ClosedPipe},
    };
    for (const auto& c : cases) {
        // The trace is built from the arguments and the state of stdout, since several cases
        // differ in just one of them.
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        SCOPED_TRACE(line + (c.out == Stdout::Full ? "to /dev/full" : c.out == Stdout::Closed ? "with stdout closed" : "into a closed pipe"));
        const ProcessResult r = RunProcess(CAROVANA_SIM_PATH, c.args, c.out);
        // Writing to a pipe without a reader raises SIGPIPE, which ends a process by default, so
        // zero here shows that the runner turned it into a failed write.
        EXPECT_EQ(r.signal, 0) << "ended by " << strsignal(r.signal);
        // A short output such as the version may sit in a buffer and fail only when it is flushed,
        // so the status has to depend on the flush too.
        EXPECT_EQ(r.status, 1);
        // The whole of stderr is compared, so the message is the same in each case and nothing may
        // come before or after it.
        EXPECT_EQ(r.err, "carovana-sim: cannot write to standard output\n");
    }
}

}  // namespace
}  // namespace carovana::cli
