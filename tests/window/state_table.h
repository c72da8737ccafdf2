// The run commands in each of the six states of a run: which of them are enabled, and the caption
// of Ferma. Kept free of Qt so that the tests that drive the window's widgets and the tool that
// reads the screen from outside hold the one same table.
#pragma once

namespace carovana::testing {

enum class Phase { NotValidated, Validated, Running, Suspended, Finished, Cleared };

constexpr Phase kPhases[] = {Phase::NotValidated, Phase::Validated, Phase::Running,
                             Phase::Suspended,    Phase::Finished,  Phase::Cleared};

constexpr const char* NameOf(Phase p) {
    switch (p) {
        case Phase::NotValidated: return "not validated";
        case Phase::Validated: return "validated";
        case Phase::Running: return "running";
        case Phase::Suspended: return "suspended";
        case Phase::Finished: return "finished";
        case Phase::Cleared: return "cleared";
    }
    return "?";
}

// frames: Frame1 and Frame2, where the case is edited.
struct StateRow {
    bool frames, via, ferma;
    const char* fermaCaption;
    bool ripristina, fine;
};

constexpr StateRow RowOf(Phase p) {
    switch (p) {
        case Phase::NotValidated: return {true, false, false, "Sospendi", false, true};
        case Phase::Validated: return {false, true, false, "Sospendi", true, true};
        case Phase::Running: return {false, false, true, "Sospendi", false, false};
        case Phase::Suspended: return {false, false, true, "Riprendi", true, false};
        case Phase::Finished: return {false, false, false, "Sospendi", true, true};
        case Phase::Cleared: return {true, false, false, "Sospendi", false, true};
    }
    return {};
}

// Whether p's row has these four commands enabled: all that can be told from the buttons alone.
constexpr bool ShowsCommands(Phase p, bool via, bool ferma, bool ripristina, bool fine) {
    const StateRow row = RowOf(p);
    return row.via == via && row.ferma == ferma && row.ripristina == ripristina && row.fine == fine;
}

}  // namespace carovana::testing
