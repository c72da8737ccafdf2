// SPDX-License-Identifier: GPL-3.0-or-later
// The page reads its track to a screen reader in the desktop's words: the desktop's narration of
// the same places, and places that are the desktop controller's for the moment shown.
#include <gtest/gtest.h>

#include <set>

#include <QString>

#include "web/engine/page_trip.h"
#include "web/engine/track_words.h"
#include "window/access/track_narration.h"
#include "window/trip/trip_controller.h"

namespace carovana::web {
namespace {

// The desktop's narration of the same rows, from the same places.
std::string DesktopWords(int length, const std::string& elapsed, const std::vector<std::string>& speeds,
                         const std::vector<PlaceOfRow>& places) {
    std::vector<QString> shownSpeeds;
    for (const std::string& s : speeds) shownSpeeds.push_back(QString::fromStdString(s));
    std::vector<RowPlace> shownPlaces;
    for (const PlaceOfRow& p : places) shownPlaces.push_back({p.km, p.riding, p.arrived});
    return TrackNarration(length, QString::fromStdString(elapsed), shownSpeeds, shownPlaces).toStdString();
}

TEST(TrackWords, TheDesktopsNarrationOfTheSamePlaces) {
    const std::vector<PlaceOfRow> places = {{0, false, false}, {2.25, true, false}, {7.96, false, false},
                                            {12, false, true},  {0.05, false, false}, {11.95, true, false},
                                            {0.25, false, false}, {49.95, true, false}, {3.0499999, false, false}};
    const std::vector<std::string> speeds = {"5", "10", "15", "20", "40", "99", "7", "8", "9"};
    // 2.25 and 0.25 are exact halves: the desktop rounds them away from zero.
    for (int length : {1, 12, 50}) {
        EXPECT_EQ(TrackWords(length, "0h12m00s", speeds, places), DesktopWords(length, "0h12m00s", speeds, places));
    }
}

// Along a trip, every row at the start, on foot, riding and arrived, with its km and share.
TEST(TrackWords, ThePlacesOfATripAsItGoes) {
    TripCase trip;
    trip.mode = SpeedMode::Manual;
    trip.count = 5;
    trip.lengthKm = 20;
    for (int k = 0; k < 5; ++k) trip.manualSpeeds[static_cast<std::size_t>(k)] = 5 + 7 * k;
    PageTrip page('.');
    page.setPathLength(trip.lengthKm);
    EXPECT_EQ(page.places(5)[0].km, 0);
    page.validate(trip, 0);
    page.start(0);
    const std::vector<std::string> speeds = {"5", "12", "19", "26", "33"};
    std::set<std::string> kinds;
    for (const double now : {0.0, 2.0, 6.0, 11.0, 17.0, 40.0}) {
        page.frame(now);
        const std::string words = TrackWords(page.shownLength(), page.texts().run.elapsed, speeds, page.places(5));
        EXPECT_EQ(words, DesktopWords(page.shownLength(), page.texts().run.elapsed, speeds, page.places(5)));
        for (const char* kind : {"alla partenza", "a piedi", "in moto", "arrivato alla meta"}) {
            if (words.find(kind) != std::string::npos) kinds.insert(kind);
        }
        if (now == 40.0) {
            EXPECT_EQ(page.phase(), Phase::Finished);
            EXPECT_NE(words.find("Pista di 20 km, 5 partecipanti, 5 arrivati"), std::string::npos) << words;
        }
    }
    EXPECT_EQ(kinds.size(), 4u) << "every kind of place was seen along the trip";
}

}  // namespace
}  // namespace carovana::web
