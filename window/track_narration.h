// TrackNarration: the track in words, row by row, for a screen reader: each shown participant's
// speed, how far he has got and whether he rides the motorbike.
#pragma once

#include <vector>

#include <QString>

#include "diagram/space_time_diagram.h"

namespace carovana {

struct RowPlace {
    double km = 0;
    bool riding = false;
    bool arrived = false;
};

// Where participants 1..rows stand at the moment the scene's run has reached, from its events;
// at the start when the scene holds no run, or does not hold that participant.
std::vector<RowPlace> PlacesOf(const DiagramScene& scene, int rows);

// One line for the whole track, then one per row: speeds[i - 1] is row i's speed as its label
// shows it, places[i - 1] where he stands; lengthKm is the path, elapsed the time shown.
QString TrackNarration(int lengthKm, const QString& elapsed, const std::vector<QString>& speeds,
                       const std::vector<RowPlace>& places);

}  // namespace carovana
