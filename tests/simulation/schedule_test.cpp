// SPDX-License-Identifier: GPL-3.0-or-later
// The plan's schedule in closed form against the run's events, and the lower bound against both.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "fake_display.h"
#include "support/worked_trips.h"
#include "simulation/lower_bound.h"
#include "simulation/run_event_log.h"
#include "simulation/schedule.h"
#include "simulation/simula.h"
#include "simulation/tempo_str.h"

namespace carovana {
namespace {

using testing::BuiltTrack;
using testing::FakeDisplay;
using testing::ValidatedState;
using Kind = RunEvent::Kind;

using testing::Trip;

struct Outcome {
    WorkingState work;
    Schedule schedule;
    std::vector<RunEvent> events;
};

Outcome RunAndPlan(const Trip& trip) {
    RunState state = ValidatedState(trip.speeds);
    Track track = BuiltTrack();
    FakeDisplay display(trip.length);
    RunEventLog log;
    RunListeners listeners;
    listeners.add(log, false);
    Outcome out;
    out.work = Simula(state, track, display, listeners);
    out.schedule = PlanSchedule(out.work, state);
    out.events = log.events();
    return out;
}

std::vector<Trip> WorkedAndSweptTrips() {
    std::vector<Trip> trips = testing::WorkedTripsOnly();
    for (const Trip& drawn : testing::RandomTrips(20261222, 60)) trips.push_back(drawn);
    return trips;
}

// Where the plan puts the event: a participant's own point, the motorbike's turn at a drop-off.
TripPoint PlannedPoint(const Schedule& s, const RunEvent& e) {
    const auto& points = s.participants[static_cast<std::size_t>(e.participant - 1)].points;
    switch (e.kind) {
        case Kind::PickUp: return points[1];
        case Kind::DropOff: return points[2];
        case Kind::Turn: return s.participants[static_cast<std::size_t>(e.participant - 2)].points[2];
        case Kind::Arrival: return points.back();
    }
    return {};
}

TEST(Schedule, EveryEventOfTheRunLiesWithinOnePassOfThePlan) {
    for (const Trip& trip : WorkedAndSweptTrips()) {
        SCOPED_TRACE(::testing::Message() << trip.speeds.size() << " participants on " << trip.length << " km, speeds "
                                          << trip.speeds.front() << ".." << trip.speeds.back());
        const Outcome out = RunAndPlan(trip);
        const Schedule& s = out.schedule;
        const int g = out.work.NGruppo;
        const int n = static_cast<int>(trip.speeds.size());
        int counts[4] = {};
        for (const RunEvent& e : out.events) ++counts[static_cast<int>(e.kind)];
        EXPECT_EQ(counts[static_cast<int>(Kind::PickUp)], g);
        EXPECT_EQ(counts[static_cast<int>(Kind::DropOff)], g);
        EXPECT_EQ(counts[static_cast<int>(Kind::Turn)], g - 1);
        EXPECT_EQ(counts[static_cast<int>(Kind::Arrival)], n);

        // One pass moves time by at most Dt0 and the motorbike by one column, L / 1000 km.
        const double pass = out.work.Dt0;
        for (const RunEvent& e : out.events) {
            const TripPoint planned = PlannedPoint(s, e);
            EXPECT_NEAR(e.hours, planned.hours, pass) << KindName(e.kind) << " of " << e.participant;
            EXPECT_NEAR(e.km, planned.km, kMotoSpeed * pass) << KindName(e.kind) << " of " << e.participant;
        }
        for (const ParticipantLine& line : s.participants) {
            EXPECT_EQ(line.arrival().km, trip.length) << "participant " << line.participant;
            if (line.inGroup) {
                EXPECT_NEAR(line.arrival().hours, s.predicted, 1e-9) << "participant " << line.participant;
            }
            EXPECT_LE(line.arrival().hours, s.latestArrival);
        }
        // The zigzag: forward with each member, back to the next, ending at the finish at Tp.
        ASSERT_EQ(s.motorbike.size(), static_cast<std::size_t>(2 * g));
        EXPECT_NEAR(s.motorbike.back().hours, s.predicted, 1e-9);
        EXPECT_NEAR(s.motorbike.back().km, trip.length, 1e-9);
        for (std::size_t k = 1; k < s.motorbike.size(); ++k) {
            const double dt = s.motorbike[k].hours - s.motorbike[k - 1].hours;
            const double dx = s.motorbike[k].km - s.motorbike[k - 1].km;
            EXPECT_NEAR(std::abs(dx), kMotoSpeed * dt, 1e-9) << "leg " << k << " of the motorbike at 100 km/h";
            EXPECT_EQ(dx >= 0, k % 2 == 1) << "leg " << k << " forward, then back, in turn";
        }
    }
}

TEST(Schedule, TwoAtTenKmhDropTheFirstAt8462KmAfterFiveMinutes) {
    const testing::WorkedTrip& two = testing::TwoAtTen();
    const Outcome out = RunAndPlan({testing::SpeedsOf(two), two.length});
    const TripPoint drop = out.schedule.participants[0].points[2];
    EXPECT_NEAR(drop.km, std::stod(two.legs[0][1]), 0.0005);
    EXPECT_EQ(TempoStr(drop.hours), two.times[0]) << "he rode from the start: dropped after his time on the motorbike";
    EXPECT_EQ(TempoStr(out.schedule.predicted), two.predicted);
}

TEST(Schedule, APlanAheadOfTheRunIsTheRunsPlanAndChangesNothing) {
    for (const Trip& trip : {Trip{{5, 10, 15, 20, 40}, 20}, Trip{{9, 33, 98}, 37}}) {
        const RunState validated = ValidatedState(trip.speeds);
        const PlanAhead ahead = PlanBeforeTheRun(validated, trip.length);
        EXPECT_EQ(validated.Colore, ValidatedState(trip.speeds).Colore) << "the validated state is left as it was";
        RunState state = validated;
        const Outcome out = RunAndPlan(trip);
        EXPECT_EQ(ahead.plan.NGruppo, out.work.NGruppo);
        EXPECT_EQ(ahead.plan.predicted, out.work.predicted);
        EXPECT_EQ(ahead.plan.Tratto, out.work.Tratto);
        Track track = BuiltTrack();
        FakeDisplay display(trip.length);
        PlanTrip(state, track, display);
        EXPECT_EQ(ahead.state.Colore, state.Colore) << "the colours the run will give";
    }
}

TEST(LowerBound, EqualsThePredictedTimeOnEveryTrip) {
    for (const Trip& trip : WorkedAndSweptTrips()) {
        const Outcome out = RunAndPlan(trip);
        EXPECT_NEAR(LowerBoundHours(trip.speeds, trip.length, kMotoSpeed), out.work.predicted, 1e-9)
            << trip.speeds.size() << " participants on " << trip.length << " km";
        EXPECT_EQ(WalkingAloneHours(trip.speeds, trip.length), trip.length / trip.speeds.front());
    }
}

// A shuttle of rides r(1..K): the motorbike drops each member after r(i) km and rides back to meet
// the next one walking; returns when the last participant arrives, walkers outside the group too.
double ShuttleEnd(const std::vector<double>& v, double L, const std::vector<double>& rides) {
    double t = 0, bike = 0, end = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (i >= rides.size()) {
            end = std::max(end, L / v[i]);
            continue;
        }
        if (i > 0) {  // meet member i, who has walked v t from the start, riding back from bike
            const double meet = (bike - v[i] * t) / (kMotoSpeed + v[i]);
            t = t + meet;
            bike = bike - kMotoSpeed * meet;
        }
        t = t + rides[i] / kMotoSpeed;
        bike = bike + rides[i];
        end = std::max(end, t + (L - bike) / v[i]);
    }
    return end;
}

// The rides after the first fixed to bring members 2..K in together, the last dropped at the
// finish: found by halving on their common arrival time.
std::vector<double> ReplanAfterFirst(const std::vector<double>& v, double L, int K, double firstRide) {
    auto rides = [&](double T) {
        std::vector<double> r = {firstRide};
        double t = firstRide / kMotoSpeed, bike = firstRide;
        for (int i = 1; i < K; ++i) {
            const double meet = (bike - v[i] * t) / (kMotoSpeed + v[i]);
            t = t + meet;
            bike = bike - kMotoSpeed * meet;
            // Arrive at T: ride r then walk the rest, t + r / V + (L - bike - r) / v = T.
            const double ride = (T - t - (L - bike) / v[i]) / (1 / kMotoSpeed - 1 / v[i]);
            r.push_back(ride);
            t = t + ride / kMotoSpeed;
            bike = bike + ride;
        }
        return std::pair{r, bike};
    };
    double low = L / kMotoSpeed, high = L / v[0];
    for (int k = 0; k < 200; ++k) {
        const double mid = (low + high) / 2;
        // A later common arrival needs shorter rides, so the last drop falls short of the finish.
        (rides(mid).second > L ? low : high) = mid;
    }
    return rides(high).first;
}

TEST(LowerBound, AScheduleMadeWorseOnPurposeEndsMeasurablyLater) {
    for (const Trip& trip : {Trip{{10, 10}, 10}, Trip{{5, 10, 15, 20}, 20}, Trip{{9, 33, 98}, 37}}) {
        const Outcome out = RunAndPlan(trip);
        const int K = out.work.NGruppo;
        std::vector<double> planned;
        for (int i = 1; i <= K; ++i) planned.push_back(out.work.Tratto[i][1]);
        const double bound = LowerBoundHours(trip.speeds, trip.length, kMotoSpeed);
        // The plan's own rides meet the bound: the evaluator and the bound agree on what is best.
        EXPECT_NEAR(ShuttleEnd(trip.speeds, trip.length, planned), bound, 1e-9);
        for (const double cut : {0.95, 0.8}) {
            const auto worse = ReplanAfterFirst(trip.speeds, trip.length, K, planned[0] * cut);
            EXPECT_GT(ShuttleEnd(trip.speeds, trip.length, worse), bound + 1e-3)
                << "first ride cut to " << cut << " of the plan's";
        }
    }
}

}  // namespace
}  // namespace carovana
