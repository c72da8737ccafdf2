// SPDX-License-Identifier: GPL-3.0-or-later
// TrackNarration: the track in words, row by row, for a screen reader: each shown participant's
// speed, how far he has got and whether he rides the motorbike.
#pragma once

#include <vector>

#include <QString>

#include "window/trip/trip_controller.h"

namespace carovana {

struct MainControls;

// One line for the whole track, then one per row: speeds[i - 1] is row i's speed as its label
// shows it, places[i - 1] where he stands; lengthKm is the path, elapsed the time shown.
QString TrackNarration(int lengthKm, const QString& elapsed, const std::vector<QString>& speeds,
                       const std::vector<RowPlace>& places);

// The main window's track as the controller has it at the moment shown: the rows shown, their
// speeds as their labels show them, and the elapsed time as Tempo(0) does.
QString DescribeTrack(const MainControls& controls, const TripController& trip);

}  // namespace carovana
