// SPDX-License-Identifier: GPL-3.0-or-later
// Prints what the page's diagram and guide are handed for a few trips, through the exports the
// page calls, natively; page_exports_dump.js prints the same from the WebAssembly module, and
// the two must be equal, byte for byte.
#include <cstdio>
#include <string>

#include "web/engine/page_bridge.h"

extern "C" {
void cv_init(int separator);
void cv_set_path_length(int km);
void cv_validate(int mode, int count, int fixed, int randomMax, const char* seed, const char* speeds);
void cv_set_pace(int entry, double now);
void cv_start(double now);
int cv_frame(double now);
void cv_previous_event(double now);
void cv_clear();
const char* cv_diagram_scene();
const char* cv_diagram_run(double hours);
const char* cv_diagram_words();
const char* cv_guide_html(int mode, int count, int length, int fixed, const char* speeds);
}

namespace {

// The trips: their length, how many, and their manual speeds (mode 2) or fixed speed (mode 0).
struct Trip {
    int length;
    int mode;
    int count;
    int fixed;
    const char* speeds;
};
constexpr Trip kTrips[] = {
    {10, 0, 32, 10, ""},
    {20, 2, 5, 0, "5,10,15,20,40"},
    {50, 2, 9, 0, "3,3,4,9,9,9,30,60,61"},
    {1, 2, 2, 0, "98,99"},
    {33, 2, 12, 0, "1,2,3,5,8,13,21,34,55,89,90,99"},
};

void Print(const char* what, const char* text) { std::printf("%s %s\n", what, text); }

}  // namespace

int main() {
    cv_init(',');
    for (const Trip& t : kTrips) {
        Print("guide-chosen", cv_guide_html(t.mode, t.count, t.length, t.fixed, t.speeds));
        cv_set_path_length(t.length);
        cv_validate(t.mode, t.count, t.fixed, 40, "1", t.speeds);
        Print("scene", cv_diagram_scene());
        Print("guide", cv_guide_html(t.mode, t.count, t.length, t.fixed, t.speeds));
        cv_set_pace(0, 0);
        cv_start(0);
        for (int frame = 1; frame < 100000 && carovana::web::ThePage().phase() != carovana::Phase::Finished; ++frame)
            cv_frame(frame);
        // Back through the trip a stop at a time, and what the diagram shows there.
        for (int k = 0; k < 6; ++k) {
            const double hours = carovana::web::ThePage().moment().hours;
            Print("words", cv_diagram_words());
            Print("run", cv_diagram_run(hours));
            Print("run-half", cv_diagram_run(hours / 2));
            cv_previous_event(0);
        }
        cv_clear();
        Print("cleared", cv_diagram_scene());
    }
    return 0;
}
