// SPDX-License-Identifier: GPL-3.0-or-later
// TempoStr: a time in hours as whole hours, two-digit minutes and seconds, e.g. "12h45m00s".
#pragma once

#include <string>

namespace carovana {

// Minutes and hours are truncated; only the seconds are rounded (half up), with carries.
std::string TempoStr(double t);

}  // namespace carovana
