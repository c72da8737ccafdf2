// SPDX-License-Identifier: GPL-3.0-or-later
// The page's bridge to the engine: plain C functions exported from the WebAssembly module, each
// called from the page's script through Module.ccall / Module.cwrap. Texts go out as UTF-8 JSON
// in a buffer of the module's own, valid until the next call that returns text (read it at once
// with UTF8ToString). Wall time `now` is in seconds (performance.now() / 1000); hours are the
// trip's simulated time.
//
// Set-up and fixed data
//   cv_init(separator)           the Load step; separator is the char code the legs' decimals use
//                                (the browser locale's, as the desktop takes the system's)
//   cv_static() -> JSON          {commands: [{command, name, objectName, captions[2], accessibleName,
//                                tooltip, keys[], guide, column, window, everyWindow, repeats}],
//                                forwardSteps: [name] (what the one "next" key tries, in order),
//                                paces: [{seconds, caption}], defaultPace, track: {width, height,
//                                rows, columns, pitch, cellHeight, cellTop1, finishColumn},
//                                cleared: {time, leg, arrivals}, defaults: {count, length, fixed,
//                                random, speed}, phases: [{phase, settings, start, suspendResume,
//                                suspendCaption, step, clear, quit, move}]}
//   cv_address(fragment) -> JSON {notice: "" or one Italian line, case: null or {mode: "fixed" |
//                                "random" | "manual", count, length, fixed, random, seed (a decimal
//                                string or null), speeds[]}}; fragment is location.hash, decoded
// The settings (the desktop's speed-definition handlers)
//   cv_set_path_length(km), cv_reset_speeds(), cv_whiten_start_markers(), cv_toggle_manual_edit()
//   cv_validate(mode 0 fixed | 1 random | 2 manual, count, fixed, randomMax, seed, speeds)
//                                seed: a decimal string (the page draws one where none is given);
//                                speeds: the rows' manual speeds, comma-separated, row 1 first
// The commands, each refused where the desktop's phase table refuses it
//   cv_start(now), cv_suspend_resume(now), cv_step(now), cv_clear(), cv_set_pace(entry, now),
//   cv_move_to(hours, now), cv_previous_event(now), cv_next_event(now)
// Each animation frame
//   cv_frame(now) -> 1 where what is shown has changed (a run shows every pass due by now)
//   cv_state() -> JSON           {phase (NameOf: "not validated", ..., "finished", "cleared"),
//                                editing, can: {name: bool} for every command (name: the command's
//                                own name where it has one, as "avanti", "più veloce", "Guida",
//                                "Cursore", else its object name: "ManValida", "Via", "Ferma", ...),
//                                suspendCaption, paceEntry, numPart, texts: {"Tempo(0)",
//                                "Tempo(1)", "Giunti"}, rows: [{i, vel, velMan, velRnd, colore (the start
//                                marker's #rrggbb), textColour (#rrggbb), "Impiegato", "d0", "d1",
//                                "d2"}] for rows 1..32, velFissa, velRnd0, pass, passes,
//                                runSeconds, moment: {hours, reached, endHours, movable, previous,
//                                next, logCount, eventCount}}
//   cv_events() -> JSON          the moment's log: [{kind: "pickup" | "dropoff" | "turn" |
//                                "arrival", participant, hours, km}]; the first eventCount of them
//                                are the events up to the moment shown
//   cv_moment_words() -> text     the moment shown in words for a listener, turns named:
//                                "0h18m21s: discesa dalla moto del partecipante 3" (the time alone
//                                where nothing happens then)
//   cv_events_at_text() -> text   the same without the turns, or "nessun evento in questo
//                                momento": the diagram's caption of the moment
//   cv_track_words(speeds) -> text the track in words for a screen reader, a line per row shown:
//                                speeds are the rows' VelLabel texts, comma-separated
//   cv_track_draw() -> the rows whose pixels changed (row i as bit i - 1; read it with >>> 0);
//                                cv_track_rgba() -> the picture's address in the heap,
//                                cv_track_size() -> its length: track.width x track.height RGBA
//                                bytes (the window's drawing area: row i's cells at y = pitch * i - 12
//                                for cellHeight lines, x = column, the finish line white over x = 1000)
//   cv_trip_json() -> JSON       the validated case and its plan, for the diagram and the guide:
//                                {validated, case: {mode, count, length, fixed, random, seed},
//                                vel[1..n], predicted, group (NGruppo), schedule: {lengthKm,
//                                predicted, latestArrival, participants: [{participant, inGroup,
//                                points: [[hours, km]...]}], motorbike: [[hours, km]...]}}
//   cv_time_run(count, speed, length) -> seconds: one whole run of count participants all at speed,
//                                planned and run with no display, timed in the engine, for measuring
//                                it against the native benchmark's same run (bench/simula_bench)
// A panel's own bridge (the diagram's, the guide's) reads the same trip in C++ through ThePage();
// the diagram's also places the lines' numbers as the desktop does (cv_place_label, diagram_bridge.h).
//
// The page's script, for its own panels and for tests (web/page/app.js):
//   window.carovanaPage: {module, fixed (cv_static, parsed), state() (the last cv_state, parsed),
//                         events(), trip(), moveTo(hours), previousEvent(), nextEvent(),
//                         command(name) (a command by its "can" name, refused as its button is),
//                         onShown(f) (f(state) now and after every change shown: a frame, a
//                         command, a move)}
//   document events: "carovana:ready" (detail: carovanaPage) once the engine is loaded, and
//                    "carovana:shown" (detail: the state) after every change shown
//   panels: #PannelloDiagramma and #PannelloGuida are empty sections that "Diagramma" (D) and "?"
//           (F1) show and hide, each telling itself "carovana:open" and "carovana:close"; a panel's
//           script fills it and adds its script tag after app.js in web/page/carovana.html
//   window.carovanaTest (read-only): {ready(), phase(), ended() (the run has reached its end),
//                         pass(), passes(), state() (a copy), runMs() (the engine's time for the
//                         whole trip at Via, its replay made), timeRunMs(count, speed, length)
//                         (cv_time_run, in ms), announced() (the live region's last words)}
#pragma once

#include "web/engine/page_trip.h"

namespace carovana::web {

// The one trip of the page, made by cv_init.
PageTrip& ThePage();

}  // namespace carovana::web
