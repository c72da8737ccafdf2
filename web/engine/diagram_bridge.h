// SPDX-License-Identifier: GPL-3.0-or-later
// DiagramBridge: what the page's diagram and guide ask the engine, as JSON texts, so that the page
// draws the desktop's plan, lines, marks and words and computes none of them itself.
//
// Exported to the page's script beside page_bridge.h's functions (Module.ccall, text out as
// UTF-8 in a buffer of this bridge's own, valid until its next call that returns text):
//   cv_diagram_scene() -> JSON   the validated case's plan, as the diagram draws it before a run
//       (none before a validation and once cleared: the empty axes): {"lengthKm", "hasPlan",
//       "predicted", "latestArrival", "lowerBound", "walkingAlone", "colours": ["#rrggbb"...],
//       "edged": [bool...] (a colour too close to another's, drawn with an edge), "inGroup":
//       [bool...], "keys": [k...] (participant's line is the line of participant k + 1: equal
//       speeds outside the group coincide), "plan": {"participants": [[[h0, km0, h1, km1,
//       riding]...]...], "motorbike": [[h, km]...]}, "marks": [[kind, participant, h, km]...] (the
//       plan's own points; kind 0 pick-up, 1 drop-off, 3 arrival), "caseWords", "figuresWords",
//       "colourKey", "tpText"}
//   cv_diagram_run(hours) -> JSON the run's lines up to hours, from the moment's log:
//       {"participants", "motorbike" as above, "marks": the events up to hours, km within the path}
//   cv_diagram_words() -> JSON    {"moment": the row under the moves ("Momento mostrato: 0h04m12s
//       di 0h51m52s — ..."; "" where the trip cannot be moved), "atCursor": the events at the
//       moment shown, "0h04m12s: discesa ..." or "nessun evento in questo momento"}
//   cv_place_label(request) -> JSON where a line's number stands, placed as the desktop places it
//       (label_request.h says what the request's numbers are: the label's size as the page
//       measured it, the lines and boxes it keeps clear of): {"x", "y", "w", "h"}, or null
//   cv_tempo_str(hours) -> "0h51m52s"
//   cv_guide_html(mode, count, length, fixed, speeds) -> the guide's HTML with the numbers of the
//       case the page shows: the validated one, else the one set in the controls (mode 0 fixed,
//       1 random: not known until drawn, 2 manual; speeds: the rows' manual speeds, row 1 first).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "simulation/run_listener.h"
#include "simulation/schedule.h"

namespace carovana::page {

// The texts behind the exports, from a plan (null: nothing validated) and a run's events.
std::string DiagramSceneJson(const PlanAhead* ahead);
std::string DiagramRunLinesJson(const PlanAhead& ahead, std::span<const RunEvent> events, double hours);
// The guide of the case shown: validated, or chosen (nullopt where its speeds are not known yet).
std::string GuideHtmlOf(const std::optional<PlanAhead>& shown, bool validated);

// "5,10,15" as numbers; anything else in it is left out.
std::vector<int> SpeedsOf(const std::string& speeds);

}  // namespace carovana::page
