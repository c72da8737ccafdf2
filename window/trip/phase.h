// SPDX-License-Identifier: GPL-3.0-or-later
// Phase: where a trip's life stands, and the one table of the commands each phase allows. The
// buttons, the keys and the tests all read this table.
#pragma once

#include <array>

namespace carovana {

// The six states of the run commands, with three moments between them that the buttons show
// like their neighbours but that allow less: a step of "Passo" in progress, and a suspension
// asked for while its pass is still being computed.
enum class Phase {
    NotValidated,
    Validated,
    Running,
    Stepping,    // "Passo": running on to the next event, then suspended again
    Suspending,  // "Sospendi" pressed: the pass in progress ends, then the run waits
    Suspended,   // waiting at the end of a pass: the one place the run may be set back
    Finished,
    Cleared,
};

constexpr Phase kPhases[] = {Phase::NotValidated, Phase::Validated, Phase::Running,  Phase::Stepping,
                             Phase::Suspending,   Phase::Suspended, Phase::Finished, Phase::Cleared};

constexpr const char* NameOf(Phase p) {
    switch (p) {
        case Phase::NotValidated: return "not validated";
        case Phase::Validated: return "validated";
        case Phase::Running: return "running";
        case Phase::Stepping: return "stepping";
        case Phase::Suspending: return "suspending";
        case Phase::Suspended: return "suspended";
        case Phase::Finished: return "finished";
        case Phase::Cleared: return "cleared";
    }
    return "?";
}

// The commands a user gives a trip; the pace may be changed in every phase.
enum class Command {
    Validate,       // "Convalida"
    Start,          // "Via"
    SuspendResume,  // "Sospendi" / "Riprendi"
    Step,           // "Passo"
    Clear,          // "Ripristina"
    Quit,           // "Esci"
    Move,           // the diagram's cursor: to a moment of the latest trip
    PreviousEvent,  // "Evento precedente"
    NextEvent,      // "Evento successivo"
};
constexpr int kCommandCount = 9;

// settings: Frame1 and Frame2, where the case is chosen. suspendCaption: what Ferma reads.
// move: the latest trip can be moved through (the two event buttons also need an event there).
struct PhaseRow {
    bool settings, start, suspendResume;
    const char* suspendCaption;
    bool step, clear, quit, move;
};

constexpr PhaseRow RowOf(Phase p) {
    switch (p) {
        case Phase::NotValidated: return {true, false, false, "Sospendi", false, false, true, false};
        case Phase::Validated: return {false, true, false, "Sospendi", false, true, true, false};
        case Phase::Running: return {false, false, true, "Sospendi", false, false, false, false};
        case Phase::Stepping: return {false, false, true, "Riprendi", false, false, false, false};
        case Phase::Suspending: return {false, false, true, "Riprendi", true, true, false, false};
        case Phase::Suspended: return {false, false, true, "Riprendi", true, true, false, true};
        case Phase::Finished: return {false, false, false, "Sospendi", false, true, true, true};
        case Phase::Cleared: return {true, false, false, "Sospendi", false, false, true, false};
    }
    return {};
}

// Whether a command can be used in phase p. While the speeds are edited row by row only the
// editing itself can be used: every command is refused. The event buttons further need an
// event to go to, which the trip's controller knows.
constexpr bool Allows(Phase p, Command c, bool editing) {
    if (editing) return false;
    const PhaseRow row = RowOf(p);
    switch (c) {
        case Command::Validate: return row.settings;
        case Command::Start: return row.start;
        case Command::SuspendResume: return row.suspendResume;
        case Command::Step: return row.step;
        case Command::Clear: return row.clear;
        case Command::Quit: return row.quit;
        case Command::Move:
        case Command::PreviousEvent:
        case Command::NextEvent: return row.move;
    }
    return false;
}

}  // namespace carovana
