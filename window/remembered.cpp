// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/remembered.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <mutex>
#include <optional>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace carovana {

namespace {

// The settings file, where the toolkit would put it: ~/.config/carovana/carovana.conf, or under
// $XDG_CONFIG_HOME. Named by the program, so that it can be looked at before the toolkit opens it.
QString SettingsFile() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (folder.isEmpty()) folder = QDir::homePath() + QStringLiteral("/.config");
    return folder + QStringLiteral("/carovana/carovana.conf");
}

constexpr off_t kMaxSettingsBytes = 1 << 20;

// Which file stood at the settings' path: the same one while none of these has changed.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};

    explicit FileIdentity(const struct stat& info)
        : device(info.st_dev), inode(info.st_ino), size(info.st_size), modified(info.st_mtim) {}
    bool operator==(const FileIdentity& other) const {
        return device == other.device && inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
    }
};

// What stands at the settings' path, as far as the toolkit may be let near it: nothing yet (a
// first start), a regular file this user can read of at most 1 MiB, or anything else. A FIFO
// would block the toolkit's open for ever, so nothing is opened before its kind is known, and
// then only without blocking, the kind checked again on what was opened.
enum class Found { Nothing, UsableFile, Unusable };

Found Inspect(const QString& file, std::optional<FileIdentity>& identity) {
    const QByteArray name = QFile::encodeName(file);
    struct stat info {};
    if (stat(name.constData(), &info) != 0) return errno == ENOENT ? Found::Nothing : Found::Unusable;
    if (!S_ISREG(info.st_mode)) return Found::Unusable;
    const int fd = open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return Found::Unusable;
    const bool usable = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= kMaxSettingsBytes;
    close(fd);
    if (!usable) return Found::Unusable;
    identity.emplace(info);
    return Found::UsableFile;
}

// The last file found not to parse. The toolkit keeps a file's parsed keys and tells of the
// error only on its first reading, so a file once found bad is known by its identity after.
std::mutex gUnparsedLock;
std::optional<FileIdentity> gUnparsed;

// The settings, or none when the file there is not one the program can use: it is then neither
// read nor written, and the defaults serve.
std::unique_ptr<QSettings> Settings() {
    const QString file = SettingsFile();
    std::optional<FileIdentity> identity;
    const Found found = Inspect(file, identity);
    if (found == Found::Unusable) return nullptr;
    const std::lock_guard<std::mutex> lock(gUnparsedLock);
    if (identity && gUnparsed == identity) return nullptr;
    auto settings = std::make_unique<QSettings>(file, QSettings::IniFormat);
    // The toolkit parses a file's lines only when asked for its keys: then it knows whether they parse.
    settings->allKeys();
    if (settings->status() != QSettings::NoError) {
        gUnparsed = identity;
        return nullptr;
    }
    return settings;
}

QVariant Kept(const QString& key) {
    const auto settings = Settings();
    return settings ? settings->value(key) : QVariant();
}

void Keep(const QString& key, const QVariant& value) {
    if (const auto settings = Settings()) settings->setValue(key, value);
}

// A folder "Salva..." can open in and write to.
bool UsableFolder(const QString& folder) {
    if (folder.isEmpty()) return false;
    const QFileInfo info(folder);
    return info.isDir() && info.isReadable() && info.isWritable() && info.isExecutable();
}

const QString kPace = QStringLiteral("Durata");
const QString kSaveFolder = QStringLiteral("CartellaSalvataggio");
const QString kLanguage = QStringLiteral("Lingua");

}  // namespace

std::optional<int> RememberedPace(int entries) {
    bool ok = false;
    // Read wide: as an int, 2^32 + 2 would wrap round to entry 2.
    const qlonglong entry = Kept(kPace).toLongLong(&ok);
    if (!ok || entry < 0 || entry >= entries) return std::nullopt;
    return static_cast<int>(entry);
}

void RememberPace(int entry) { Keep(kPace, entry); }

QString SaveFolder() {
    const QString last = Kept(kSaveFolder).toString();
    if (UsableFolder(last)) return last;
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (UsableFolder(pictures)) return pictures;
    return QDir::homePath();
}

void RememberSaveFolder(const QString& folder) { Keep(kSaveFolder, folder); }

std::optional<Language> RememberedLanguage() {
    return LanguageOfCode(Kept(kLanguage).toString().toStdString());
}

void RememberLanguage(Language language) { Keep(kLanguage, CodeOf(language)); }

}  // namespace carovana
