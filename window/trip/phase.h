// SPDX-License-Identifier: GPL-3.0-or-later
// Phase: where a trip's life stands, and the one table of the commands each phase allows. The
// buttons, the keys and the tests all read this table.
#pragma once

#include <array>

#include "window/trip/command_list.h"

namespace carovana {

// The six states of the run commands, with two moments between them that the buttons show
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

// settings: Frame1 and Frame2, where the case is chosen. suspendCaption: what Ferma reads.
// move: the latest trip can be moved through (the two event buttons also need an event there).
struct PhaseRow {
    bool settings, start, suspendResume;
    const char* suspendCaption;
    bool step, clear, quit, move;

    constexpr bool at(PhaseColumn column) const {
        switch (column) {
            case PhaseColumn::None: return true;
            case PhaseColumn::Settings: return settings;
            case PhaseColumn::Start: return start;
            case PhaseColumn::SuspendResume: return suspendResume;
            case PhaseColumn::Step: return step;
            case PhaseColumn::Clear: return clear;
            case PhaseColumn::Quit: return quit;
            case PhaseColumn::Move: return move;
        }
        return false;
    }
};

// Ferma's two captions, as the list of commands has them.
inline constexpr const char* kSuspend = SpecOf(Command::SuspendResume).captions[0];
inline constexpr const char* kResume = SpecOf(Command::SuspendResume).captions[1];

constexpr PhaseRow RowOf(Phase p) {
    switch (p) {
        case Phase::NotValidated: return {true, false, false, kSuspend, false, false, true, false};
        case Phase::Validated: return {false, true, false, kSuspend, false, true, true, false};
        case Phase::Running: return {false, false, true, kSuspend, false, false, false, false};
        case Phase::Stepping: return {false, false, true, kResume, false, false, false, false};
        case Phase::Suspending: return {false, false, true, kResume, true, true, false, false};
        case Phase::Suspended: return {false, false, true, kResume, true, true, false, true};
        case Phase::Finished: return {false, false, false, kSuspend, false, true, true, true};
        case Phase::Cleared: return {true, false, false, kSuspend, false, false, true, false};
    }
    return {};
}

// Whether one of the trip's commands can be used in phase p: the column the list of commands
// gives it. While the speeds are edited row by row only the editing itself can be used: every
// command is refused. The event buttons further need an event to go to, which the trip's
// controller knows.
constexpr bool Allows(Phase p, Command c, bool editing) {
    if (editing) return false;
    return RowOf(p).at(SpecOf(c).column);
}

}  // namespace carovana
