// SPDX-License-Identifier: GPL-3.0-or-later
// The least a plan-only sweep needs: every count 2..32, length 1..50 and fixed speed 1..99 planned
// in closed form in a plain loop and written with std::to_chars into one buffer, as the runner's
// CSV or JSON lines (the same fields, keys and forms), then written to FILE at once. Its times come
// from the lower bound's sum, so a last digit may differ from the plan's; the bytes are as many
// within a few in ten thousand.
// Usage: floor_sweep csv|json FILE
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr double kMoto = 100;

template <typename Number>
void Put(std::string& out, Number value) {
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    out.append(text, end);
}

void PutTwo(std::string& out, int value) {
    out += static_cast<char>('0' + value / 10);
    out += static_cast<char>('0' + value % 10);
}

// Whole hours and minutes, seconds rounded half up with their carries: 0h23m55s.
void PutClock(std::string& out, double hours) {
    long seconds = std::lround(hours * 3600);
    Put(out, seconds / 3600);
    out += 'h';
    PutTwo(out, static_cast<int>(seconds / 60 % 60));
    out += 'm';
    PutTwo(out, static_cast<int>(seconds % 60));
    out += 's';
}

struct Figures {
    int count, length, speed;
    double predicted, lowerBound, alone, saved;
};

// n walkers at v all share the motorbike; the time is where the rides they need meet its forward time.
Figures Plan(int n, int length, int speed) {
    const double L = length, V = kMoto, v = speed;
    double A = 0, B = 0, T = L / V;
    for (int k = 0; k < n; ++k) {
        A = A + L / (V - v);
        B = B + v / (V - v);
        T = (A - L / (2 * V)) / (B + 0.5);
        if (k + 1 < n && T >= L / v) break;
    }
    return {n, length, speed, T, T, L / v, L / v - T};
}

void PutCsv(std::string& out, const Figures& f) {
    Put(out, f.count); out += ',';
    Put(out, f.length); out += ",,";
    for (int i = 0; i < f.count; ++i) { if (i > 0) out += ' '; Put(out, f.speed); }
    out += ','; Put(out, f.count);
    out += ','; Put(out, f.predicted);
    out += ','; PutClock(out, f.predicted);
    out += ','; Put(out, f.lowerBound);
    out += ','; Put(out, f.alone);
    out += ','; Put(out, f.saved);
    out += '\n';
}

void PutJson(std::string& out, const Figures& f) {
    out += "{\"count\":"; Put(out, f.count);
    out += ",\"group_size\":"; Put(out, f.count);
    out += ",\"length_km\":"; Put(out, f.length);
    out += ",\"lower_bound_hours\":"; Put(out, f.lowerBound);
    out += ",\"predicted\":\""; PutClock(out, f.predicted);
    out += "\",\"predicted_hours\":"; Put(out, f.predicted);
    out += ",\"saved_hours\":"; Put(out, f.saved);
    out += ",\"seed\":null,\"speeds\":[";
    for (int i = 0; i < f.count; ++i) { if (i > 0) out += ','; Put(out, f.speed); }
    out += "],\"walking_alone_hours\":"; Put(out, f.alone);
    out += "}\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "csv") != 0 && std::strcmp(argv[1], "json") != 0)) {
        std::fputs("usage: floor_sweep csv|json FILE\n", stderr);
        return 2;
    }
    const bool json = std::strcmp(argv[1], "json") == 0;
    std::string out;
    out.reserve(json ? 45'000'000 : 22'500'000);  // the grid's bytes, a little over
    if (!json) out = "count,length_km,seed,speeds,group_size,predicted_hours,predicted,lower_bound_hours,walking_alone_hours,saved_hours\n";
    for (int n = 2; n <= 32; ++n) {
        for (int length = 1; length <= 50; ++length) {
            for (int speed = 1; speed <= 99; ++speed) {
                const Figures f = Plan(n, length, speed);
                if (json) PutJson(out, f); else PutCsv(out, f);
            }
        }
    }
    std::FILE* file = std::fopen(argv[2], "wb");
    if (file == nullptr || std::fwrite(out.data(), 1, out.size(), file) != out.size() || std::fclose(file) != 0) {
        std::perror(argv[2]);
        return 1;
    }
    return 0;
}
