// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/engine/track_words.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace carovana::web {

namespace {

// Kilometres as an Italian reader says them: one decimal, a comma. The exact value is rounded
// half away from zero, as the desktop's locale rounds it (printf would round an exact half to even).
std::string Km(double km) {
    char exact[400];
    std::snprintf(exact, sizeof exact, "%.60f", std::fabs(km));
    const char* point = std::strchr(exact, '.');
    long long tenths = std::atoll(exact) * 10 + (point[1] - '0') + (point[2] >= '5' ? 1 : 0);
    std::string text = std::to_string(tenths / 10) + ',' + std::to_string(tenths % 10);
    return km < 0 && tenths > 0 ? '-' + text : text;
}

std::string RowLine(int participant, const std::string& speed, const PlaceOfRow& place, int lengthKm) {
    std::string line = "Partecipante " + std::to_string(participant) + ", " + speed + " km/h: ";
    if (place.arrived) return line + "arrivato alla meta.";
    if (place.km <= 0 && !place.riding) return line + "alla partenza.";
    const int percent = lengthKm > 0 ? static_cast<int>(std::lround(100 * place.km / lengthKm)) : 0;
    line += place.riding ? "in moto, " : "a piedi, ";
    return line + Km(place.km) + " km di " + std::to_string(lengthKm) + " (" + std::to_string(percent) + " %).";
}

}  // namespace

std::string TrackWords(int lengthKm, const std::string& elapsed, const std::vector<std::string>& speeds,
                       const std::vector<PlaceOfRow>& places) {
    const std::size_t rows = std::min(speeds.size(), places.size());
    int arrived = 0;
    for (std::size_t k = 0; k < rows; ++k) arrived += places[k].arrived ? 1 : 0;
    std::string text = "Pista di " + std::to_string(lengthKm) + " km, " + std::to_string(rows) + " partecipanti, " +
                       std::to_string(arrived) + " arrivati, tempo impiegato " + elapsed + ".";
    for (std::size_t k = 0; k < rows; ++k) {
        text += '\n';
        text += RowLine(static_cast<int>(k + 1), speeds[k], places[k], lengthKm);
    }
    return text;
}

}  // namespace carovana::web
