// SPDX-License-Identifier: GPL-3.0-or-later
// TimeCursor: the diagram's cursor along the time axis. Its positions stand for moments from 0
// at its left end to the hours of its right end; a screen reader reads it as the time it shows.
#pragma once

#include <QSlider>

namespace carovana {

class TimeCursor : public QSlider {
    Q_OBJECT

public:
    explicit TimeCursor(QWidget* parent = nullptr);

    // The moment of the right end; the time of a position is its share of it.
    void setEndHours(double hours) { endHours_ = hours; }
    double endHours() const { return endHours_; }
    double hoursAt(int position) const;
    // The moment the trip shows, near the handle: a screen reader reads this one.
    void setShownHours(double hours) { shownHours_ = hours; }
    double shownHours() const { return shownHours_; }

    // Makes the cursor readable as a time; once per process, before its interface is first asked for.
    static void InstallAccessibleInterface();

private:
    double endHours_ = 0;
    double shownHours_ = 0;
};

}  // namespace carovana
