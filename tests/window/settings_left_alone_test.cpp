// SPDX-License-Identifier: GPL-3.0-or-later
// A settings file the program cannot use (a FIFO, a device, a folder, one it may not read, one that
// does not parse or is too large) is left alone: the defaults serve, nothing blocks, and the
// choices made are not written over it. A remembered folder this user may not use is not offered.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <string>

#include <QFile>
#include <QString>

#include "tests/support/own_settings.h"
#include "tests/support/temp_folder.h"
#include "window/remembered.h"
#include "window/trip/run_pace.h"

namespace carovana::testing {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;
const std::string kKept = "[General]\nDurata=4\n";  // a remembered Durata, "60 s"

fs::path ConfigFolder() { return fs::path(qgetenv("XDG_CONFIG_HOME").toStdString()); }
fs::path SettingsPath() { return ConfigFolder() / "carovana" / "carovana.conf"; }

// Lets a reader or a writer blocked in opening the FIFO at path go on: opened without blocking at
// the other end and closed again.
void Unblock(const fs::path& path) {
    for (const int mode : {O_WRONLY, O_RDONLY}) {
        const int fd = open(path.c_str(), mode | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) close(fd);
    }
}

// Runs what on a thread of its own for at most 5 s: its verdict, or a blocked one. A call blocked
// on a FIFO at the settings' path is let go, so that the test itself can end.
std::string WithinFiveSeconds(const std::function<std::string()>& what) {
    auto verdict = std::async(std::launch::async, what);
    if (verdict.wait_for(std::chrono::seconds(5)) == std::future_status::ready) return verdict.get();
    while (verdict.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) Unblock(SettingsPath());
    return "blocked on the settings file for more than 5 s";
}

// A start and two choices against the settings file there: "" when nothing was read from it or
// kept in it, else what was.
std::string ChoicesAreNotKept(const QString& chosenFolder) {
    if (RememberedPace(RunPace::kEntries)) return "Durata is not the default";
    RememberPace(5);
    RememberSaveFolder(chosenFolder);
    if (RememberedPace(RunPace::kEntries)) return "Durata was kept";
    if (SaveFolder() == chosenFolder) return "the save folder was kept";
    return "";
}

// The kind, mode and bytes of what stands at path, to see that it was left as it was.
std::string StateOf(const fs::path& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return "nothing";
    std::string state = std::to_string(info.st_mode);
    if (S_ISREG(info.st_mode)) state += " " + FileContents(path);
    return state;
}

// Runs check as an ordinary user: in this process when it is one, else in a child that gives root
// up for nobody, whose files root's permissions would not stop. The child's settings live in
// folder, which nobody may use. check returns "" or what went wrong.
std::string AsAnOrdinaryUser(const fs::path& folder, const std::function<std::string()>& check) {
    const QString settings = QString::fromStdString(folder.string());
    if (geteuid() != 0) {
        UseSettingsIn(settings);
        const std::string verdict = check();
        UseOwnSettings();
        return verdict;
    }
    if (chmod(folder.c_str(), 0777) != 0) return "cannot open the folder to nobody";
    int report[2];
    if (pipe(report) != 0) return "no pipe";
    const pid_t child = fork();
    if (child < 0) return "cannot fork";
    if (child == 0) {
        close(report[0]);
        std::string verdict;
        if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0 || geteuid() != kNobody) {
            verdict = "could not become nobody";
        } else {
            UseSettingsIn(settings);
            verdict = check();
        }
        [[maybe_unused]] const ssize_t written = write(report[1], verdict.data(), verdict.size());
        _exit(0);
    }
    close(report[1]);
    std::string verdict;
    char buffer[256];
    for (ssize_t n; (n = read(report[0], buffer, sizeof buffer)) > 0;) verdict.append(buffer, static_cast<std::size_t>(n));
    close(report[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status)) return "the child ended by signal " + std::to_string(WTERMSIG(status));
    return verdict;
}

TEST(SettingsLeftAlone, AFileThatIsNoneTheProgramCanUseIsNeitherReadNorWrittenAndNothingBlocks) {
    TempDir chosen;
    const QString chosenFolder = QString::fromStdString(chosen.path().string());
    const fs::path file = SettingsPath();
    fs::create_directories(file.parent_path());
    struct Case {
        const char* name;
        std::function<void()> make;
    };
    std::vector<Case> cases = {
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }},
        {"a folder", [&] { fs::create_directory(file); }},
        {"a file that does not parse", [&] { WriteFile(file, kKept + "not a setting at all\n"); }},
        {"a file over 1 MiB", [&] { WriteFile(file, kKept + "Riempimento=" + std::string(1 << 20, 'x') + "\n"); }},
    };
    // A private copy of /dev/null, which only root may make: never a link to the real one, which a
    // writer going through the link would replace.
    if (geteuid() == 0) {
        cases.push_back({"a device", [&] { ASSERT_EQ(mknod(file.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0); }});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        const std::string before = StateOf(file);
        EXPECT_EQ(WithinFiveSeconds([&] { return ChoicesAreNotKept(chosenFolder); }), "");
        EXPECT_EQ(StateOf(file), before) << "written over";
        EXPECT_EQ(EntriesOf(file.parent_path()), std::vector<std::string>{"carovana.conf"});
        fs::remove_all(file);
    }
    // With the file gone, the choices are kept again.
    RememberPace(5);
    EXPECT_EQ(RememberedPace(RunPace::kEntries), 5);
}

TEST(SettingsLeftAlone, AFileThisUserMayNotReadIsNeitherReadNorWritten) {
    TempDir folder;
    const std::string verdict = AsAnOrdinaryUser(folder.path(), [] {
        const fs::path file = SettingsPath();
        fs::create_directories(file.parent_path());
        WriteFile(file, kKept);
        if (chmod(file.c_str(), 0) != 0) return std::string("cannot take the file's permissions away");
        const std::string verdict = WithinFiveSeconds([] { return ChoicesAreNotKept(QStringLiteral("/tmp")); });
        chmod(file.c_str(), 0600);
        if (!verdict.empty()) return verdict;
        if (FileContents(file) != kKept) return std::string("written over");
        if (EntriesOf(file.parent_path()) != std::vector<std::string>{"carovana.conf"}) return std::string("files left beside");
        return std::string();
    });
    EXPECT_EQ(verdict, "");
}

TEST(SettingsLeftAlone, ARememberedFolderThisUserMayNotReadOrWriteIsNotOffered) {
    TempDir folder;
    const std::string verdict = AsAnOrdinaryUser(folder.path(), [&] {
        const fs::path file = SettingsPath();
        fs::create_directories(file.parent_path());
        const QString fallback = SaveFolder();
        const struct {
            mode_t mode;
            const char* name;
        } modes[] = {{0000, "0000"}, {0300, "0300 (no reading)"}, {0500, "0500 (no writing)"}};
        for (const auto& m : modes) {
            const fs::path locked = folder.path() / "disegni";
            fs::create_directory(locked);
            RememberSaveFolder(QString::fromStdString(locked.string()));
            chmod(locked.c_str(), m.mode);
            const QString offered = SaveFolder();
            chmod(locked.c_str(), 0700);
            if (offered != fallback) return std::string("a folder of mode ") + m.name + " is offered";
            if (SaveFolder() != QString::fromStdString(locked.string())) return std::string("the folder, usable again, is not offered");
        }
        return std::string();
    });
    EXPECT_EQ(verdict, "");
}

}  // namespace
}  // namespace carovana::testing
