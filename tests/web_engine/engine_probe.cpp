// SPDX-License-Identifier: GPL-3.0-or-later
// engine_probe: the page's bridge built natively, driven by the commands on its command line, so
// that the same commands given to the WebAssembly module can be held to it line for line. Each
// argument is one command: "init SEP", "address FRAGMENT", "validate MODE COUNT FIXED MAX SEED SPEEDS",
// "length KM", "start NOW", "suspend NOW", "step NOW", "clear", "pace ENTRY NOW", "move HOURS NOW",
// "previous NOW", "next NOW", "frame NOW", "frames FROM TO EVERY", or "dump", which prints one line: the state, the
// events, the trip and the track picture's hash, as JSON.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" {
void cv_init(int separator);
const char* cv_static();
const char* cv_address(const char* fragment);
void cv_set_path_length(int km);
void cv_validate(int mode, int count, int fixed, int randomMax, const char* seed, const char* speeds);
void cv_start(double now);
void cv_suspend_resume(double now);
void cv_step(double now);
void cv_clear();
void cv_set_pace(int entry, double now);
void cv_move_to(double hours, double now);
void cv_previous_event(double now);
void cv_next_event(double now);
int cv_frame(double now);
const char* cv_state();
const char* cv_events();
const char* cv_trip_json();
std::uint32_t cv_track_draw();
const std::uint8_t* cv_track_rgba();
int cv_track_size();
}

namespace {

// FNV-1a over the picture's bytes: the same sum is made of the module's picture in Node.
std::uint32_t PictureHash() {
    cv_track_draw();
    const std::uint8_t* bytes = cv_track_rgba();
    const auto size = static_cast<std::size_t>(cv_track_size());
    std::uint32_t hash = 2166136261u;
    for (std::size_t k = 0; k < size; ++k) hash = (hash ^ bytes[k]) * 16777619u;
    return hash;
}

}  // namespace

int main(int argc, char** argv) {
    for (int a = 1; a < argc; ++a) {
        std::istringstream in(argv[a]);
        std::string verb;
        in >> verb;
        double now = 0;
        if (verb == "init") {
            int separator = '.';
            in >> separator;
            cv_init(separator);
        } else if (verb == "address") {
            std::string fragment;
            in >> fragment;
            std::printf("%s\n", cv_address(fragment.c_str()));
        } else if (verb == "validate") {
            int mode = 0, count = 0, fixed = 0, max = 0;
            std::string seed, speeds;
            in >> mode >> count >> fixed >> max >> seed >> speeds;
            cv_validate(mode, count, fixed, max, seed.c_str(), speeds == "-" ? "" : speeds.c_str());
        } else if (verb == "length") {
            int km = 0;
            in >> km;
            cv_set_path_length(km);
        } else if (verb == "start") {
            in >> now;
            cv_start(now);
        } else if (verb == "suspend") {
            in >> now;
            cv_suspend_resume(now);
        } else if (verb == "step") {
            in >> now;
            cv_step(now);
        } else if (verb == "clear") {
            cv_clear();
        } else if (verb == "pace") {
            int entry = 0;
            in >> entry >> now;
            cv_set_pace(entry, now);
        } else if (verb == "move") {
            double hours = 0;
            in >> hours >> now;
            cv_move_to(hours, now);
        } else if (verb == "previous") {
            in >> now;
            cv_previous_event(now);
        } else if (verb == "next") {
            in >> now;
            cv_next_event(now);
        } else if (verb == "frame") {
            in >> now;
            cv_frame(now);
        } else if (verb == "frames") {
            // Frames from one wall time to another, a display refresh apart, as the page has them.
            double to = 0, every = 0;
            in >> now >> to >> every;
            for (long k = 0; now + static_cast<double>(k) * every <= to; ++k) cv_frame(now + static_cast<double>(k) * every);
        } else if (verb == "dump") {
            std::string line = "{\"state\":";
            line += cv_state();
            line += ",\"events\":";
            line += cv_events();
            line += ",\"trip\":";
            line += cv_trip_json();
            line += ",\"picture\":" + std::to_string(PictureHash()) + "}";
            std::printf("%s\n", line.c_str());
        } else {
            std::fprintf(stderr, "engine_probe: unknown command %s\n", argv[a]);
            return 2;
        }
    }
    return 0;
}
