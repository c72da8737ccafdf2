// SPDX-License-Identifier: GPL-3.0-or-later
// OwnSettings: the program's remembered settings in a temporary folder of the test process, so that
// no test reads or writes the user's own; Forget() empties them, as on a first start.
#pragma once

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

namespace carovana::testing {

// Points the program's settings at folder: the program finds its file by the configuration
// folder's variable; the toolkit's own QSettings(organisation, application), which the tests read
// through, by the paths set here.
inline void UseSettingsIn(const QString& folder) {
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder));
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, folder);
        QSettings::setPath(format, QSettings::SystemScope, folder + QStringLiteral("/system"));
    }
}

inline QString OwnSettingsFolder() {
    static QTemporaryDir folder;
    return folder.path();
}

inline void UseOwnSettings() { UseSettingsIn(OwnSettingsFolder()); }

inline void ForgetSettings() { QSettings(QStringLiteral("carovana"), QStringLiteral("carovana")).clear(); }

}  // namespace carovana::testing
