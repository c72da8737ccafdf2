// SPDX-License-Identifier: GPL-3.0-or-later
// FailureReason: why a file was not written, in the Italian of the notice that says so. The writer
// and the system give their reasons in English, which the runner prints as they are.
#pragma once

#include <QString>

namespace carovana {

// The reason in Italian where it is one the writer or the system gives; any other as it came.
QString ReasonInItalian(const QString& reason);

}  // namespace carovana
