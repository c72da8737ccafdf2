// SPDX-License-Identifier: GPL-3.0-or-later
// DiagramBridge: what the page's diagram and guide ask the engine, as JSON texts, so that the page
// draws the desktop's plan, lines, marks and words and computes none of them itself.
//
// Exported to the page's script (embind, on the module):
//   diagramScene(lengthKm, speeds) -> JSON; speeds "5,10,15" ascending, as validated; "" or
//       lengthKm 0: nothing validated, the empty axes. Keeps the scene
//       for the calls below. {"lengthKm", "hasPlan", "predicted", "latestArrival", "lowerBound",
//       "walkingAlone", "colours": ["#rrggbb"...], "edged": [bool...], "inGroup": [bool...],
//       "keys": [k...] (each participant's line is the line of participant k + 1: equal speeds
//       outside the group coincide),
//       "plan": {"participants": [[[h0, km0, h1, km1, riding]...]...], "motorbike": [[h, km]...]},
//       "marks": [[kind, participant, h, km]...] (the plan's own points: kind 0 pick-up, 1 drop-off,
//       3 arrival), "caseWords", "figuresWords", "colourKey", "tpText"}
//   diagramRunLines(hours) -> JSON: the run's lines up to hours, from the events given last:
//       {"participants": [[[h0, km0, h1, km1, riding]...]...], "motorbike": [[h, km]...],
//        "marks": [[kind, participant, h, km]...]} (the events up to hours, km within the path)
//   diagramMomentWords(hours, reached) -> "Momento mostrato: 0h04m12s di 0h51m52s — ..."
//   diagramEventsWords(hours) -> "0h04m12s: discesa ..." or "nessun evento in questo momento"
//   tempoStr(hours) -> "0h51m52s"
//   guideHtml(lengthKm, speeds, validated, hasCase) -> the guide's HTML with the case's numbers
//       (hasCase false: random speeds not drawn yet).
// The run's events come from the page's trip, in C++: UseDiagramEvents below.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "simulation/run_listener.h"

namespace carovana::page {

// The events the run's lines and the moment's words are drawn from: the trip's as known, which
// outlive every call that reads them (the page's trip keeps them). Empty: no run.
void UseDiagramEvents(std::span<const RunEvent> events);

std::string DiagramSceneJson(int lengthKm, const std::string& speeds);
std::string DiagramRunLinesJson(double hours);
std::string DiagramMomentWords(double hours, double reached);
std::string DiagramEventsWords(double hours);
std::string GuideHtmlOf(int lengthKm, const std::string& speeds, bool validated, bool hasCase);

// "5,10,15" as numbers; anything else in it is left out.
std::vector<int> SpeedsOf(const std::string& speeds);

}  // namespace carovana::page
