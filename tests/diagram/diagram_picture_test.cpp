// SPDX-License-Identifier: GPL-3.0-or-later
// The space-time diagram as a picture: the lines of a trip worked by hand stand where time and
// distance put them, in their participant's colour, the finish line across and the cursor at
// the moment a run has reached.
#include <gtest/gtest.h>

#include <vector>

#include <QGuiApplication>
#include <QImage>

#include "diagram/diagram_file.h"
#include "diagram/space_time_diagram.h"
#include "diagram_by_hand.h"
#include "simulation/fake_display.h"
#include "simulation/run_event_log.h"
#include "simulation/simula.h"
#include "support/pixels.h"

namespace carovana::testing {
namespace {

// Two at 10 km/h on 10 km, the motorbike at 100 km/h, worked by hand: participant 1 rides
// x = 110/13 = 8.4615 km, dropped at x/100 = 0.084615 h, and walks on; the motorbike, back at
// 100 km/h, meets participant 2 at 2x/11 = 1.5385 km at x/55 = 0.153846 h and carries him to the
// finish; both arrive at 0.084615 + (10 - x)/10 = 0.238462 h, the latest arrival.
constexpr double kDropHours = 110.0 / 13 / 100, kDropKm = 110.0 / 13;
constexpr double kArrivalHours = kDropHours + (10 - kDropKm) / 10;

struct Trip {
    RunState state;
    std::vector<RunEvent> events;
    DiagramScene scene;
    double runHours = 0;
    DiagramRun run() const { return {events, runHours, runHours}; }
};

// The two at 10 km/h run to their end, and the scene of that run up to `untilHours`.
Trip RunTwoAtTen(double untilHours) {
    Trip t{ValidatedState({10, 10}), {}, {}, 0};
    Track track = BuiltTrack();
    FakeDisplay display(10);
    RunEventLog log;
    RunListeners listeners;
    listeners.add(log, false);
    const WorkingState work = Simula(t.state, track, display, listeners);
    for (const RunEvent& e : log.events()) {
        if (e.hours <= untilHours) t.events.push_back(e);
    }
    t.scene = PlannedScene(t.state, work);
    t.scene.hasRun = true;
    t.runHours = std::min(untilHours, work.Trascorso);
    return t;
}

struct LinePoint {
    const char* what;
    double hours, km;
    int participant;  // 0: the motorbike
};

TEST(DiagramPicture, TheLinesOfAFinishedTripStandWhereTheTripWasInTheirColours) {
    const Trip trip = RunTwoAtTen(1);
    const QImage image = DiagramImage(trip.scene, trip.run(), QSize(1000, 600));
    const DiagramByHand kTwoAtTen{kArrivalHours, 10, PlotRowsOf(image)};
    ASSERT_EQ(image.size(), QSize(1000, 600));
    const LinePoint points[] = {
        {"participant 2 walking to his pick-up", 0.08, 0.8, 2},
        {"the motorbike riding back alone", 0.12, kDropKm - 100 * (0.12 - kDropHours), 0},
        {"participant 1 walking on after his drop-off", 0.20, kDropKm + 10 * (0.20 - kDropHours), 1},
        // A ride is drawn over the motorbike's line, in its rider's colour.
        {"the motorbike carrying participant 2", 0.20, 2.0 / 11 * kDropKm + 100 * (0.20 - kDropKm / 55), 2},
    };
    for (const LinePoint& p : points) {
        SCOPED_TRACE(p.what);
        const Colour colour = p.participant == 0 ? kMotorbikeLine : trip.state.Colore[p.participant];
        const int x = kTwoAtTen.column(p.hours), y = kTwoAtTen.row(p.km);
        EXPECT_TRUE(ColourNear(image, x, y, 3, colour)) << "no such line at " << x << ", " << y;
        // Nothing of the kind far above or below the point at that moment.
        EXPECT_FALSE(ColourNear(image, x, y - 30, 3, colour)) << "at " << x << ", " << y - 30;
        EXPECT_FALSE(ColourNear(image, x, y + 30, 3, colour)) << "at " << x << ", " << y + 30;
    }
    // The finish line at 10 km, white across the time before anybody reaches it.
    const int finish = kTwoAtTen.row(10);
    int white = 0, columns = 0;
    for (int x = kTwoAtTen.column(0.01); x < kTwoAtTen.column(0.2); x += 7, ++columns) {
        white += ColourNear(image, x, finish, 1, kWhite, 40);
    }
    EXPECT_EQ(white, columns) << "the finish line's row " << finish;
}

TEST(DiagramPicture, AtAMomentOfTheRunTheCursorStandsAtItsTime) {
    const Trip trip = RunTwoAtTen(0.12);
    const QImage image = DiagramImage(trip.scene, trip.run(), QSize(1000, 600));
    const DiagramByHand kTwoAtTen{kArrivalHours, 10, PlotRowsOf(image)};
    // A blue that no participant's colour and not the motorbike's magenta can be.
    const Colour cursor = Rgb(80, 140, 255);
    // Where neither a participant (at 8.8 and 1.2 km) nor the motorbike (at 4.9 km) is then.
    const int x = kTwoAtTen.column(0.12);
    for (const double km : {2.5, 7.0}) {
        EXPECT_TRUE(ColourNear(image, x, kTwoAtTen.row(km), 0, cursor, 60) ||
                    ColourNear(image, x + 1, kTwoAtTen.row(km), 0, cursor, 60))
            << "no cursor at " << x << ", " << kTwoAtTen.row(km);
    }
    EXPECT_FALSE(ColourNear(image, kTwoAtTen.column(0.06), kTwoAtTen.row(2.5), 3, cursor, 60)) << "a cursor elsewhere";
}

}  // namespace
}  // namespace carovana::testing

// The picture is drawn with the toolkit's fonts, which need an application.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
