// SPDX-License-Identifier: GPL-3.0-or-later
// ReadableText: controls a screen reader reads as text, asked for afresh each time: the row labels,
// the track (its narration) and the diagram's moment. Every window that shows such a text marks it.
#pragma once

class QLabel;

namespace carovana {

// Makes the marked labels and the track view readable; once per process, before their interfaces
// are first asked for (the toolkit keeps an interface once made).
void InstallAccessibleInterfaces();

// A label that keeps its given name and is read as the text it shows.
void ReadAsText(QLabel* label);

}  // namespace carovana
