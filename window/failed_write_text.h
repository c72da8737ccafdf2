// SPDX-License-Identifier: GPL-3.0-or-later
// FailedWriteText: why a file was not written, in the window's Italian, from the writer's cause and
// the system's error; the runner keeps the writer's English text.
#pragma once

#include <QString>

#include "files/whole_file.h"

namespace carovana {

// A few lowercase words for a notice ("la sua cartella non esiste", "il disco è pieno").
QString FailedWriteText(const WriteFailure& failure);

// The system's error alone, as FailedWriteText words it; an error it has no words for is named by
// its number.
QString SystemErrorText(int error);

}  // namespace carovana
