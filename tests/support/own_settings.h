// SPDX-License-Identifier: GPL-3.0-or-later
// OwnSettings: the program's remembered settings in a temporary folder of the test process, so that
// no test reads or writes the user's own; Forget() empties them, as on a first start.
#pragma once

#include <QSettings>
#include <QTemporaryDir>

namespace carovana::testing {

inline void UseOwnSettings() {
    static QTemporaryDir folder;
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, folder.path());
        QSettings::setPath(format, QSettings::SystemScope, folder.path() + QStringLiteral("/system"));
    }
}

inline void ForgetSettings() { QSettings(QStringLiteral("carovana"), QStringLiteral("carovana")).clear(); }

}  // namespace carovana::testing
