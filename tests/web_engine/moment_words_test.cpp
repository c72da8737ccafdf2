// SPDX-License-Identifier: GPL-3.0-or-later
// The page says a moment in the words the desktop says it: its screen reader's announcement and
// its diagram's caption, at every event of several trips and between them.
#include <gtest/gtest.h>

#include <vector>

#include "diagram/diagram_texts.h"
#include "simulation/case_validation.h"
#include "simulation/silent_display.h"
#include "simulation/trip_replay.h"
#include "simulation/shuttle_plan.h"
#include "simulation/speed_setup.h"
#include "web/engine/moment_words.h"
#include "window/access/announcements.h"

namespace carovana::web {
namespace {

std::vector<RunEvent> EventsOf(const TripCase& trip) {
    RunState state;
    SetLoadDefaults(state);
    ValidateCase(trip, state);
    ColourRowsBySpeed(state);
    Track track;
    track.BuildTrack();
    PaintStartMarkers(state, track);
    SilentDisplay silent(trip.lengthKm);
    const WorkingState start = PlanTrip(state, track, silent);
    return TripReplay(state, start, track).events();
}

TEST(MomentWords, TheDesktopsWordsAtEveryEventAndBetween) {
    std::vector<TripCase> trips;
    TripCase same;
    same.count = 32;
    same.fixedSpeed = 10;
    trips.push_back(same);  // many at one moment: ranges of participants
    for (std::uint64_t seed : {3u, 8u, 21u}) {
        TripCase random;
        random.mode = SpeedMode::Random;
        random.count = 6 + static_cast<int>(seed);
        random.randomMax = 60;
        random.lengthKm = 17;
        random.seed = seed;
        trips.push_back(random);
    }
    long said = 0;
    for (const TripCase& trip : trips) {
        const std::vector<RunEvent> events = EventsOf(trip);
        ASSERT_GT(events.size(), 4u);
        std::vector<double> moments = {0};
        for (std::size_t k = 0; k < events.size(); ++k) {
            moments.push_back(events[k].hours);
            if (k + 1 < events.size()) moments.push_back((events[k].hours + events[k + 1].hours) / 2);
        }
        for (double h : moments) {
            SCOPED_TRACE(::testing::Message() << trip.count << " participants, at " << h << " h");
            EXPECT_EQ(web::MomentAnnouncement(h, events), carovana::MomentAnnouncement(h, events).toStdString());
            EXPECT_EQ(web::EventsAtText(events, h), carovana::EventsAtText(events, h).toStdString());
            said += web::EventsWords(events, h, web::Turns::Named).empty() ? 0 : 1;
        }
    }
    EXPECT_GT(said, 40);  // most of the moments have words, not the time alone
}

}  // namespace
}  // namespace carovana::web
