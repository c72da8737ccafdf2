// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/access/track_narration.h"

#include <algorithm>
#include <cmath>

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include "diagram/diagram_texts.h"
#include "window/main/main_controls.h"

namespace carovana {

namespace {

// Kilometres as a reader says them in the window's language: one decimal, a comma in Italian.
QString Km(double km) { return NumbersLocale().toString(km, 'f', 1); }

// Builds one row's sentence by testing the states in order: arrived, still at the start, then
// under way with distance and percentage.
QString RowLine(int participant, const QString& speed, const RowPlace& place, int lengthKm) {
    QString line =
        QCoreApplication::translate("carovana::Access", "Partecipante %1, %2 km/h: ").arg(participant).arg(speed);
    // Tested first, so an arrived participant gets this ending whatever km and riding hold.
    if (place.arrived) return line + QCoreApplication::translate("carovana::Access", "arrivato alla meta.");
    // Someone already riding at km 0 is not reported as at the start, but falls through to the
    // riding text with 0 km.
    if (place.km <= 0 && !place.riding) return line + QCoreApplication::translate("carovana::Access", "alla partenza.");
    // 100 * place.km is a double, so nothing is truncated before lround: 12.5 km of 60 gives
    // 20.83, read as 21. A length of zero or less gives 0 instead of dividing.
    const int percent = lengthKm > 0 ? static_cast<int>(std::lround(100 * place.km / lengthKm)) : 0;
    line += place.riding ? QCoreApplication::translate("carovana::Access", "in moto, ")
                         : QCoreApplication::translate("carovana::Access", "a piedi, ");
    return line + QCoreApplication::translate("carovana::Access", "%1 km di %2 (%3 %).")
                      .arg(Km(place.km))
                      .arg(lengthKm)
                      .arg(percent);
}

}  // namespace

QString TrackNarration(int lengthKm, const QString& elapsed, const std::vector<QString>& speeds,
                       const std::vector<RowPlace>& places) {
    // If the two lists differ in length, the surplus entries are left out of the count, the
    // arrivals and the lines alike.
    const std::size_t rows = std::min(speeds.size(), places.size());
    int arrived = 0;
    for (std::size_t k = 0; k < rows; ++k) arrived += places[k].arrived ? 1 : 0;
    QString text = QCoreApplication::translate("carovana::Access",
                                               "Pista di %1 km, %2 partecipanti, %3 arrivati, tempo impiegato %4.")
                       .arg(lengthKm)
                       .arg(rows)
                       .arg(arrived)
                       .arg(elapsed);
    for (std::size_t k = 0; k < rows; ++k) {
        text += '\n';
        // Rows are stored from 0 but participants are numbered from 1.
        text += RowLine(static_cast<int>(k + 1), speeds[k], places[k], lengthKm);
    }
    return text;
}

QString DescribeTrack(const MainControls& c, const TripController& trip) {
    const int rows = c.SetWalker->value();
    std::vector<QString> speeds;
    // VelLabel is read from index 1, so row i's text lands in speeds[i - 1], the order
    // TrackNarration expects.
    for (int i = 1; i <= rows; ++i) speeds.push_back(c.VelLabel[i]->text());
    return TrackNarration(trip.shownLength(), c.Tempo[0]->text(), speeds, trip.places(rows));
}

}  // namespace carovana
