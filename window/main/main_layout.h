// SPDX-License-Identifier: GPL-3.0-or-later
// MainLayout: the main window's controls, laid out as designed, filled into their struct.
#pragma once

#include "track/track.h"
#include "window/main/main_controls.h"

class QWidget;

namespace carovana {

constexpr int kMainClientWidth = 1224;
constexpr int kMainClientHeight = 637;

// Every control but the rows 1..32, which come from their hidden templates at the Load step; the
// track view draws track as it stands.
void LayOutMainWindow(QWidget& window, MainControls& controls, const Track& track);
// The rows 1..32 of every per-row set, each a copy of its template in its row.
void MakeMainRows(QWidget& window, MainControls& controls, const Track& track);

}  // namespace carovana
