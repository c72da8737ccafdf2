// SPDX-License-Identifier: GPL-3.0-or-later
// TimeCursor: the diagram's cursor along the time axis. Its positions stand for moments from 0
// at its left end to the hours of its right end; a screen reader reads it as the time it shows.
#pragma once

#include <functional>

#include <QSlider>

namespace carovana {

class TimeCursor : public QSlider {
    Q_OBJECT

public:
    explicit TimeCursor(QWidget* parent = nullptr);

    // What the cursor stands for: the moment shown, near the handle, which a screen reader reads,
    // and the moment of its right end. It is read where it is kept, whenever it is asked for.
    struct Reading {
        double shownHours = 0;
        double endHours = 0;
    };
    void readFrom(std::function<Reading()> read) { read_ = std::move(read); }
    double endHours() const { return read_ ? read_().endHours : 0; }
    double shownHours() const { return read_ ? read_().shownHours : 0; }
    // The time of a position is its share of the right end's.
    double hoursAt(int position) const;

    // Makes the cursor readable as a time; once per process, before its interface is first asked for.
    static void InstallAccessibleInterface();

private:
    std::function<Reading()> read_;
};

}  // namespace carovana
