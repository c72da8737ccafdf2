// SPDX-License-Identifier: GPL-3.0-or-later
// TrackWords: the track in words for a screen reader, row by row, as the desktop's track reads:
// "Pista di 10 km, 5 partecipanti, 1 arrivati, tempo impiegato 0h12m00s." and a line per row.
#pragma once

#include <string>
#include <vector>

namespace carovana::web {

// Where a participant stands at the moment shown.
struct PlaceOfRow {
    double km = 0;
    bool riding = false;
    bool arrived = false;
};

// speeds are the rows' VelLabel texts, places where rows 1.. stand; the shorter of the two counts.
std::string TrackWords(int lengthKm, const std::string& elapsed, const std::vector<std::string>& speeds,
                       const std::vector<PlaceOfRow>& places);

}  // namespace carovana::web
