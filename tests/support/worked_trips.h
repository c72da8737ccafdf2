// SPDX-License-Identifier: GPL-3.0-or-later
// The trips whose figures are known, one table for every level that checks them (the plan, the
// time-stepped run, the headless run, the runner's output, the window), and a seeded generator of
// random trips for the checks that must hold for any trip.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "track/colour.h"

namespace carovana::testing {

// A trip with its figures; "" or an empty list where a figure is not fixed for the trip.
struct WorkedTrip {
    const char* name;
    std::vector<int> speeds;  // ascending, as validation leaves them
    int length;               // km
    int groupSize;
    const char* predicted;    // Tp, shown once the plan is made
    const char* elapsed;      // the time-stepped run's own end
    const char* arrivals;
    std::vector<const char*> times;              // Impiegato(i), "" where not fixed
    std::vector<std::vector<const char*>> legs;  // d0, d1, d2 with a point, empty where not fixed
    std::vector<Colour> colours;                 // Colore(i) after the plan
    double dt0 = 0;                              // one pass's ride: L / 1000 km at 100 km/h
    long passesNear = 0;                         // the order of magnitude of the run's passes
};

// Legs worked by hand: two at 10 on 10 km meet where 10 t = x - 100 (t - x/100), at 2x/11, and
// arrive together for x = 110/13; the others are written out beside their tests of the plan.
inline const std::vector<WorkedTrip>& WorkedTrips() {
    static const std::vector<WorkedTrip> trips = {
        {"two at 10 km/h on 10 km", {10, 10}, 10, 2, "0h14m18s", "0h14m18s", "2/2 + 0/0 = 2/2",
         {"0h05m05s", "0h05m05s"}, {{"0.000", "8.462", "1.538"}, {"1.538", "8.462", "0.000"}}, {}, 0.0001, 2400},
        {"5, 10, 15, 20 on 20 km", {5, 10, 15, 20}, 20, 4, "0h45m01s", "0h45m01s", "4/4 + 0/0 = 4/4",
         {"0h10m16s", "0h08m20s", "0h06m10s", "0h03m45s"},
         {{"0.000", "17.103", "2.897"}, {"3.110", "13.885", "3.005"}, {"8.084", "10.288", "1.628"},
          {"13.759", "6.241", "0.000"}},
         {Rgb(0, 255, 255), Rgb(79, 176, 176), Rgb(159, 96, 96), Rgb(239, 16, 16)}, 0.0002},
        {"9, 33, 98 on 37 km: one walks alone", {9, 33, 98}, 37, 2, "", "0h42m32s", "2/2 + 1/1 = 3/3",
         {"", "", "0h22m39s"}, {{}, {}, {"0.000", "0.000", "37.000"}}, {}, 0.00037},
        {"32 at 1 km/h on 10 km", std::vector<int>(32, 1), 10, 32, "", "3h51m56s", "32/32 + 0/0 = 32/32",
         std::vector<const char*>(32, "0h03m43s"), {}, {}, 0.0001, 39000},
        {"a tie at the search lets the third walk", {20, 20, 50}, 10, 2, "0h12m00s", "", "2/2 + 1/1 = 3/3", {},
         {{"0.000", "7.500", "2.500"}, {"2.500", "7.500", "0.000"}, {"0.000", "0.000", "10.000"}},
         {Rgb(0, 255, 255), Rgb(0, 255, 255), Rgb(246, 255, 9)}, 0.0001},
        {"the group grows, then stops", {20, 20, 20, 60}, 10, 3, "0h15m36s", "", "3/3 + 1/1 = 4/4", {},
         {{"0.000", "6.000", "4.000"}, {"2.000", "6.000", "2.000"}, {"4.000", "6.000", "0.000"},
          {"0.000", "0.000", "10.000"}},
         {Rgb(0, 255, 255), Rgb(0, 255, 255), Rgb(0, 255, 255), Rgb(248, 255, 7)}, 0.0001},
        {"two fast participants on 1 km", {99, 99}, 1, 2, "0h00m36s", "", "2/2 + 0/0 = 2/2", {},
         {{"0.000", "0.501", "0.499"}, {"0.499", "0.501", "0.000"}}, {Rgb(0, 255, 255), Rgb(0, 255, 255)},
         0.00001},
        {"slowest and fastest on the longest path", {1, 99}, 50, 2, "0h30m18s", "", "2/2 + 0/0 = 2/2", {},
         {{"0.000", "49.995", "0.005"}, {"49.744", "0.256", "0.000"}}, {Rgb(0, 255, 255), Rgb(252, 3, 3)}, 0.0005},
    };
    return trips;
}

// The trip of the table with this name; the suite stops on a name that is not there.
inline const WorkedTrip& Worked(const std::string& name) {
    for (const WorkedTrip& trip : WorkedTrips()) {
        if (name == trip.name) return trip;
    }
    std::abort();
}

// Two at 10 km/h on 10 km: the window's own trip after its defaults and a count of 2.
inline const WorkedTrip& TwoAtTen() { return Worked("two at 10 km/h on 10 km"); }

inline std::vector<double> SpeedsOf(const WorkedTrip& trip) { return {trip.speeds.begin(), trip.speeds.end()}; }

// The speeds as --speeds takes them: "5,10,15,20".
inline std::string SpeedList(const std::vector<int>& speeds) {
    std::string list;
    for (const int v : speeds) list += (list.empty() ? "" : ",") + std::to_string(v);
    return list;
}

struct Trip {
    std::vector<double> speeds;  // ascending
    int length;
};

// The worked trips, as trips.
inline std::vector<Trip> WorkedTripsOnly() {
    std::vector<Trip> trips;
    for (const WorkedTrip& trip : WorkedTrips()) trips.push_back({SpeedsOf(trip), trip.length});
    return trips;
}

// `count` trips drawn from `seed`: 2..32 participants on 1..50 km at 1..99 km/h, sorted. Every
// third draws from a narrow range of 1..5 km/h, so that ties and slow groups come up.
inline std::vector<Trip> RandomTrips(unsigned seed, int count) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> participants(2, 32), length(1, 50), speed(1, 99);
    std::vector<Trip> trips;
    for (int k = 0; k < count; ++k) {
        std::vector<double> speeds(static_cast<std::size_t>(participants(random)));
        const int L = length(random);
        const int top = k % 3 == 0 ? 1 + speed(random) % 5 : 99;
        for (auto& v : speeds) v = 1 + speed(random) % top;
        std::sort(speeds.begin(), speeds.end());
        trips.push_back({speeds, L});
    }
    return trips;
}

}  // namespace carovana::testing
