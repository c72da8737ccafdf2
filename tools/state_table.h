// SPDX-License-Identifier: GPL-3.0-or-later
// The run commands in the six states a user tells apart by the buttons, read from the controller's
// own table, so that the tests that drive the window's widgets and the tool that reads the screen
// from outside hold the one same table. The moments between them (a step in progress, a
// suspension not yet reached) show their neighbours' buttons.
#pragma once

#include "window/trip/phase.h"

namespace carovana::testing {

using carovana::NameOf;
using carovana::Phase;
using carovana::PhaseRow;
using carovana::RowOf;

constexpr Phase kPhases[] = {Phase::NotValidated, Phase::Validated, Phase::Running,
                             Phase::Suspended,    Phase::Finished,  Phase::Cleared};

// Whether p's row has these four commands enabled: all that can be told from the buttons alone.
constexpr bool ShowsCommands(Phase p, bool via, bool ferma, bool ripristina, bool fine) {
    const PhaseRow row = RowOf(p);
    return row.start == via && row.suspendResume == ferma && row.clear == ripristina && row.quit == fine;
}

}  // namespace carovana::testing
