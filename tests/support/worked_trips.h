// SPDX-License-Identifier: GPL-3.0-or-later
// The trips whose figures are known, one table for every level that checks them (the plan, the
// time-stepped run, the headless run, the runner's output, the window), and a seeded generator of
// random trips for the checks that must hold for any trip.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "track/colour.h"

namespace carovana::testing {

// A trip with every figure of its plan and of its run, worked by hand (see WorkedTrips()).
struct WorkedTrip {
    const char* name;
    std::vector<int> speeds;  // ascending, as validation leaves them
    int length;               // km
    int groupSize;
    const char* predicted;    // Tp, shown once the plan is made
    double predictedHours;    // Tp itself
    // The run's end and each Impiegato(i): the text where a pass either side of the worked figure
    // shows the same one (or the text was pinned so before), "" where it could show the next second.
    const char* elapsed;
    const char* arrivals;
    std::vector<const char*> times;
    std::vector<std::vector<std::string>> legs;  // d0, d1, d2 with a point
    std::vector<Colour> colours;                 // Colore(i) after the plan
    double dt0 = 0;                              // one pass's ride: L / 1000 km at 100 km/h
    long passesNear = 0;                         // Tp / Dt0: no pass lasts longer than Dt0
};

// Thirty-two at 1 km/h on 10 km: every ratio is r = 101/99 and S(i) = i r, so S(32) - 31 = 163/99;
// d0(i) = 20 (i - 1) / 163, d1 = 1010/163 and d2(i) = 20 (32 - i) / 163, for everybody.
inline std::vector<std::vector<std::string>> ThirtyTwoAtOneLegs() {
    std::vector<std::vector<std::string>> legs;
    auto text = [](double km) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%.3f", km);
        return std::string(buffer);
    };
    for (int i = 1; i <= 32; ++i) legs.push_back({text(20.0 * (i - 1) / 163), text(1010.0 / 163), text(20.0 * (32 - i) / 163)});
    return legs;
}

// Every figure worked by hand from the plan's closed forms. With the ratios r(v) = (100 + v)/(100 - v)
// and S(k) their running sum, the group K is the first k whose T(k) = (L/100)(S(k) + k - 1)/(S(k) - k + 1)
// reaches L / v(k + 1), or N; Tp = T(K), and for i <= K
//   d0(i) = 2 L v(i) ((i - 1) S(K) - (K - 1) S(i - 1)) / ((100 + v(i)) (S(K) - K + 1)),
//   d1(i) = L (1 - 2 v(i) (K - 1) / ((100 - v(i)) (S(K) - K + 1))),   d2(i) = L - d0(i) - d1(i);
// those outside walk 0, 0, L. Colours: the group's entry v(i) - v(1) of a gradient of n = v(K) - v(1) + 1
// steps, (c, 255 - c, 255 - c) with c = floor(255 i / n); the others' entry v(i) - v(K) of one of
// n = v(N) - v(K) + 1 steps, (c, 255, 255 - c). The run: each pass lasts at most Dt0 = L / 100000 h,
// so it ends within a pass of Tp, a rider's Impiegato is within a pass of d1 / 100 and a lone
// walker's of L / v.
//   Two at 10 on 10 km: S(2) = 22/9, Tp = 31/130 (858.46 s); they meet where 10 t = x - 100 (t - x/100),
//     at 2x/11, and arrive together for x = 110/13: legs (0, 110/13, 20/13), (20/13, 110/13, 0); one
//     step of cyan, both (0, 255, 255); on the motorbike 1.1/13 h = 304.6 s each.
//   5, 10, 15, 20 on 20 km: S = 21/19, + 11/9, + 23/17, + 3/2 = 5.1760; T(2) = 0.5013 < 4/3 and
//     T(3) = 0.6761 < 1, so K = 4 and Tp = 0.2 (S + 3)/(S - 3) = 0.750351 h; 16 steps give entries
//     0, 5, 10, 15 their c = 0, 79, 159, 239; on the motorbike d1 / 100 = 615.7, 499.9, 370.4, 224.7 s.
//   9, 33, 98 on 37 km: S(2) = 109/91 + 133/67 = 19406/6097; T(2) = 0.37 x 25503/13309 = 0.70900 h is
//     over 37/98 = 0.37755, so K = 2 and participant 3 walks alone (1359.2 s); d1(1) = 37 x 12103/13309
//     = 33.647, d0(2) = 74 x 33 x 91/13309 = 16.697, d1(2) = 37 x 7303/13309 = 20.303; on the
//     motorbike 1211.3 and 730.9 s, too near a second's edge for a pass of 1.33 s to leave the text.
//     25 steps give participant 2 entry 24, c = 244; 66 steps to yellow give participant 3 entry 65, c = 251.
//   32 at 1 km/h on 10 km: see ThirtyTwoAtOneLegs(); Tp = 0.1 x 6301/163 = 3.865644 h, on the motorbike
//     10.1/163 h = 223.1 s each; one step of cyan.
//   20, 20, 50 on 10 km: S(2) = 3, T(2) = 0.1 x 4/2 = 0.2 h = 10/50 exactly, so the third walks alone
//     (720 s) and Tp = 0.2 h; they meet at x/3, x/100 + (10 - x)/20 = x/60 + (10 - x/3)/100 gives x =
//     7.5, 270 s on the motorbike; 31 steps to yellow give participant 3 entry 30, c = 246.
//   20, 20, 20, 60 on 10 km: T(2) = 0.2 < 0.5, T(3) = 0.1 x 6.5/2.5 = 0.26 >= 1/6, so K = 3, Tp = 0.26 h;
//     each rides 6 km (216 s): dropped at 6, 8, 10, picked up at 2, 4; the fourth walks alone (600 s);
//     41 steps to yellow give him entry 40, c = 248.
//   99, 99 on 1 km: S(2) = 398, Tp = 0.01 x 399/397 = 36.18 s; d1 = 1 - 198/(1 x 397) = 0.50126,
//     18.05 s on the motorbike.
//   1, 99 on 50 km: S(2) = 101/99 + 199 = 19802/99, Tp = 0.5 x 19901/19703 = 1818.09 s, over a second's
//     edge within a pass of 1.8 s; d1(1) = 50 (1 - 2/(99 x 19703/99)) = 49.995 (1799.8 s), d0(2) =
//     100 x 99 x 99/19703 = 49.744, d1(2) = 0.256 (9.2 s); 99 steps give entry 98, c = 252.
inline const std::vector<WorkedTrip>& WorkedTrips() {
    static const std::vector<WorkedTrip> trips = {
        {"two at 10 km/h on 10 km", {10, 10}, 10, 2, "0h14m18s", 31.0 / 130, "0h14m18s", "2/2 + 0/0 = 2/2",
         {"0h05m05s", "0h05m05s"}, {{"0.000", "8.462", "1.538"}, {"1.538", "8.462", "0.000"}},
         {Rgb(0, 255, 255), Rgb(0, 255, 255)}, 0.0001, 2385},
        {"5, 10, 15, 20 on 20 km", {5, 10, 15, 20}, 20, 4, "0h45m01s", 0.7503510294, "0h45m01s", "4/4 + 0/0 = 4/4",
         {"0h10m16s", "0h08m20s", "0h06m10s", "0h03m45s"},
         {{"0.000", "17.103", "2.897"}, {"3.110", "13.885", "3.005"}, {"8.084", "10.288", "1.628"},
          {"13.759", "6.241", "0.000"}},
         {Rgb(0, 255, 255), Rgb(79, 176, 176), Rgb(159, 96, 96), Rgb(239, 16, 16)}, 0.0002, 3752},
        {"9, 33, 98 on 37 km: one walks alone", {9, 33, 98}, 37, 2, "0h42m32s", 0.37 * 25503 / 13309, "0h42m32s",
         "2/2 + 1/1 = 3/3", {"", "", "0h22m39s"},
         {{"0.000", "33.647", "3.353"}, {"16.697", "20.303", "0.000"}, {"0.000", "0.000", "37.000"}},
         {Rgb(0, 255, 255), Rgb(244, 11, 11), Rgb(251, 255, 4)}, 0.00037, 1916},
        {"32 at 1 km/h on 10 km", std::vector<int>(32, 1), 10, 32, "3h51m56s", 0.1 * 6301 / 163, "3h51m56s",
         "32/32 + 0/0 = 32/32", std::vector<const char*>(32, "0h03m43s"), ThirtyTwoAtOneLegs(),
         std::vector<Colour>(32, Rgb(0, 255, 255)), 0.0001, 38656},
        {"a tie at the search lets the third walk", {20, 20, 50}, 10, 2, "0h12m00s", 0.2, "0h12m00s", "2/2 + 1/1 = 3/3",
         {"0h04m30s", "0h04m30s", "0h12m00s"},
         {{"0.000", "7.500", "2.500"}, {"2.500", "7.500", "0.000"}, {"0.000", "0.000", "10.000"}},
         {Rgb(0, 255, 255), Rgb(0, 255, 255), Rgb(246, 255, 9)}, 0.0001, 2000},
        {"the group grows, then stops", {20, 20, 20, 60}, 10, 3, "0h15m36s", 0.26, "0h15m36s", "3/3 + 1/1 = 4/4",
         {"0h03m36s", "0h03m36s", "0h03m36s", "0h10m00s"},
         {{"0.000", "6.000", "4.000"}, {"2.000", "6.000", "2.000"}, {"4.000", "6.000", "0.000"},
          {"0.000", "0.000", "10.000"}},
         {Rgb(0, 255, 255), Rgb(0, 255, 255), Rgb(0, 255, 255), Rgb(248, 255, 7)}, 0.0001, 2600},
        {"two fast participants on 1 km", {99, 99}, 1, 2, "0h00m36s", 0.01 * 399 / 397, "0h00m36s", "2/2 + 0/0 = 2/2",
         {"0h00m18s", "0h00m18s"}, {{"0.000", "0.501", "0.499"}, {"0.499", "0.501", "0.000"}},
         {Rgb(0, 255, 255), Rgb(0, 255, 255)}, 0.00001, 1005},
        {"slowest and fastest on the longest path", {1, 99}, 50, 2, "0h30m18s", 0.5 * 19901 / 19703, "", "2/2 + 0/0 = 2/2",
         {"", ""}, {{"0.000", "49.995", "0.005"}, {"49.744", "0.256", "0.000"}}, {Rgb(0, 255, 255), Rgb(252, 3, 3)},
         0.0005, 1010},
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
