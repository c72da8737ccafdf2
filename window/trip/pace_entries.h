// SPDX-License-Identifier: GPL-3.0-or-later
// The entries of "Durata", fastest first: the seconds of wall time the whole predicted trip plays
// in, 0 for "Massima velocità", the run as fast as the drawing allows. Plain C++, so that every
// front end offers the same paces.
#pragma once

#include <iterator>

#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

namespace carovana {

struct PaceEntry {
    int seconds;
    const char* caption;  // UTF-8
};

inline constexpr PaceEntry kPaceEntries[] = {
    {0, QT_TRANSLATE_NOOP("carovana::MainWindow", "Massima velocità")}, {5, "5 s"}, {10, "10 s"}, {20, "20 s"}, {60, "60 s"}, {120, "120 s"},
};
inline constexpr int kPaceEntryCount = static_cast<int>(std::size(kPaceEntries));
inline constexpr int kDefaultPaceEntry = 3;  // "20 s"

}  // namespace carovana
