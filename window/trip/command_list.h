// SPDX-License-Identifier: GPL-3.0-or-later
// The list of the user's commands, each declared once: its control's object name, captions,
// name for a screen reader, tooltip, keys, what the guide says its keys do, and the column of the
// phase table that says where it can be used. The layout places the controls, each window binds
// the keys of the commands it shows, and the names, tooltips and the guide's key table are filled
// from it. Plain C++ (UTF-8 texts, keys in the toolkit's portable text), so that any front end
// can read it; the windows turn it into the toolkit's types (window/command_keys.h).
#pragma once

#include <array>
#include <cstddef>

// The texts are marked for the catalogue as Qt marks them, with Qt's own definition of the mark,
// so that the list stays plain C++ and the two definitions agree where both are seen.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

namespace carovana {

// The commands. The trip's own come first, in the order of the phase table's tests: those are
// what the trip's controller is asked and refuses by its phase. The others only open or close a
// window, change the pace, or stand for one of the trip's.
enum class Command {
    Validate,       // Convalida
    Start,          // Via
    SuspendResume,  // Sospendi / Riprendi
    Step,           // Passo
    Clear,          // Ripristina
    Quit,           // Esci
    Move,           // the diagram's cursor: to a moment of the latest trip
    PreviousEvent,
    NextEvent,
    Diagram,
    Experiments,
    Forward,  // a remote's one "next" key
    Faster,
    Slower,
    Guide,
    CloseDiagram,
};
// The trip's own commands, Validate to NextEvent.
constexpr int kCommandCount = 9;

// A column of the phase table (window/trip/phase.h); None: no phase limits the command.
enum class PhaseColumn { None, Settings, Start, SuspendResume, Step, Clear, Quit, Move };

// The window whose control the command is, or whose keys alone act on it.
enum class CommandWindow { Main, Diagram };

struct CommandEntry {
    Command command;
    // The guide's and the tests' name; null where it is the captions, joined by "/".
    const char* name;
    // The control's object name; null for a command of keys alone.
    const char* objectName;
    // What its button reads; the second where the phase changes it. Null where it has no button.
    std::array<const char*, 2> captions;
    // The name a screen reader reads; null where that is the caption, which may change.
    const char* accessibleName;
    // What the control does; its keys follow in brackets, and a screen reader reads it all as the
    // control's description. Null where the control's tooltip is another command's.
    const char* tooltip;
    // In the toolkit's portable text ("Ctrl+Q", "PgDown"); Return and Enter are one key to a reader.
    std::array<const char*, 3> keys;
    // What the guide's key table says its keys do.
    const char* guide;
    PhaseColumn column;
    CommandWindow window;
    // Its keys work in every window of the program, not only in its own.
    bool everyWindow;
    // A held key repeats: only the pace, since a repeated toggle or start would undo or nest what
    // the first press did.
    bool repeats;
};

// Letters are the captions' initials; F5, Page Down, Page Up, B and the full stop are what a
// presenter's remote and presentation programs use; + and - are the pace, as in media players.
// Space, Tab and the arrows stay with the focused control. In the order of the guide's key table.
inline constexpr CommandEntry kCommands[] = {
    {Command::Validate,
     nullptr,
     "ManValida",
     {QT_TRANSLATE_NOOP("carovana::Command", "Convalida")},
     QT_TRANSLATE_NOOP("carovana::Command", "Convalida"),
     QT_TRANSLATE_NOOP("carovana::Command", "Convalida le velocità scelte"),
     {"C", "Return", "Enter"},
     QT_TRANSLATE_NOOP("carovana::Command",
                       "«Convalida»: fissa le velocità scelte (Invio dove nessun pulsante ha il fuoco)"),
     PhaseColumn::Settings,
     CommandWindow::Main,
     true,
     false},
    {Command::Start,
     nullptr,
     "Via",
     //: the start of the run, as "go!"; 57 x 25 pixels
     {QT_TRANSLATE_NOOP("carovana::Command", "Via")},
     QT_TRANSLATE_NOOP("carovana::Command", "Via"),
     QT_TRANSLATE_NOOP("carovana::Command", "Avvia la simulazione"),
     {"V", "F5"},
     QT_TRANSLATE_NOOP("carovana::Command", "«Via»: avvia la simulazione"),
     PhaseColumn::Start,
     CommandWindow::Main,
     true,
     false},
    {Command::SuspendResume,
     nullptr,
     "Ferma",
     {QT_TRANSLATE_NOOP("carovana::Command", "Sospendi"), QT_TRANSLATE_NOOP("carovana::Command", "Riprendi")},
     nullptr,
     QT_TRANSLATE_NOOP("carovana::Command", "Sospende la simulazione o la riprende"),
     {"S", "B", "."},
     QT_TRANSLATE_NOOP("carovana::Command", "«Sospendi» e «Riprendi»: sospende la simulazione o la riprende"),
     PhaseColumn::SuspendResume,
     CommandWindow::Main,
     true,
     false},
    {Command::Step,
     nullptr,
     "Passo",
     //: a step of the suspended run, on to its next event
     {QT_TRANSLATE_NOOP("carovana::Command", "Passo")},
     QT_TRANSLATE_NOOP("carovana::Command", "Passo"),
     QT_TRANSLATE_NOOP("carovana::Command", "Porta la simulazione sospesa al prossimo evento"),
     {"P"},
     QT_TRANSLATE_NOOP("carovana::Command", "«Passo»: la simulazione sospesa va avanti fino al prossimo evento"),
     PhaseColumn::Step,
     CommandWindow::Main,
     true,
     false},
    {Command::Clear,
     nullptr,
     "Ripristina",
     {QT_TRANSLATE_NOOP("carovana::Command", "Ripristina")},
     QT_TRANSLATE_NOOP("carovana::Command", "Ripristina"),
     QT_TRANSLATE_NOOP("carovana::Command", "Cancella la pista e i risultati per una nuova prova"),
     {"R"},
     QT_TRANSLATE_NOOP("carovana::Command", "«Ripristina»: cancella la pista e i risultati per una nuova prova"),
     PhaseColumn::Clear,
     CommandWindow::Main,
     true,
     false},
    {Command::Diagram,
     nullptr,
     "Diagramma",
     {QT_TRANSLATE_NOOP("carovana::Command", "Diagramma")},
     QT_TRANSLATE_NOOP("carovana::Command", "Diagramma"),
     QT_TRANSLATE_NOOP("carovana::Command", "Apre il diagramma spazio-tempo"),
     {"D"},
     QT_TRANSLATE_NOOP("carovana::Command", "«Diagramma»: apre il diagramma spazio-tempo"),
     PhaseColumn::None,
     CommandWindow::Main,
     true,
     false},
    {Command::Experiments,
     nullptr,
     "Esperimenti",
     {QT_TRANSLATE_NOOP("carovana::Command", "Esperimenti")},
     QT_TRANSLATE_NOOP("carovana::Command", "Esperimenti"),
     QT_TRANSLATE_NOOP("carovana::Command", "Apre gli esperimenti sul caso attuale"),
     {"E"},
     QT_TRANSLATE_NOOP("carovana::Command", "«Esperimenti»: apre gli esperimenti sul caso attuale"),
     PhaseColumn::None,
     CommandWindow::Main,
     true,
     false},
    {Command::Quit,
     nullptr,
     "Fine",
     {QT_TRANSLATE_NOOP("carovana::Command", "Esci")},
     QT_TRANSLATE_NOOP("carovana::Command", "Esci"),
     QT_TRANSLATE_NOOP("carovana::Command", "Chiude il programma"),
     {"Ctrl+Q"},
     QT_TRANSLATE_NOOP("carovana::Command", "«Esci»: chiude il programma"),
     PhaseColumn::Quit,
     CommandWindow::Main,
     true,
     false},
    {Command::Forward,
     QT_TRANSLATE_NOOP("carovana::Command", "avanti"),
     nullptr,
     {},
     nullptr,
     nullptr,
     {"PgDown"},
     QT_TRANSLATE_NOOP("carovana::Command",
                       "il prossimo passo avanti: «Convalida», «Via» o «Passo», quello che si può usare; "
                       "a viaggio finito, «Evento successivo»"),
     PhaseColumn::None,
     CommandWindow::Main,
     true,
     false},
    {Command::PreviousEvent,
     nullptr,
     "EventoPrecedente",
     {QT_TRANSLATE_NOOP("carovana::Command", "Evento precedente")},
     nullptr,
     QT_TRANSLATE_NOOP("carovana::Command", "Mostra il viaggio all'evento precedente"),
     {"I", "PgUp"},
     QT_TRANSLATE_NOOP(
         "carovana::Command",
         "«Evento precedente»: riporta il viaggio all'evento precedente, dove si può spostare (sospeso o finito)"),
     PhaseColumn::Move,
     CommandWindow::Diagram,
     true,
     false},
    {Command::NextEvent,
     nullptr,
     "EventoSuccessivo",
     {QT_TRANSLATE_NOOP("carovana::Command", "Evento successivo")},
     nullptr,
     QT_TRANSLATE_NOOP("carovana::Command",
                       "Mostra il viaggio all'evento successivo; Pagina giù solo a viaggio finito"),
     {"A"},
     QT_TRANSLATE_NOOP("carovana::Command", "«Evento successivo»: porta il viaggio all'evento successivo"),
     PhaseColumn::Move,
     CommandWindow::Diagram,
     true,
     false},
    // The pace's keys act on Durata, whose tooltip names each with its command's name.
    {Command::Faster,
     QT_TRANSLATE_NOOP("carovana::Command", "più veloce"),
     "Durata",
     {},
     nullptr,
     QT_TRANSLATE_NOOP("carovana::Command", "Quanto dura la simulazione sullo schermo"),
     {"+"},
     QT_TRANSLATE_NOOP("carovana::Command", "«Durata» più breve: la simulazione più veloce"),
     PhaseColumn::None,
     CommandWindow::Main,
     true,
     true},
    {Command::Slower,
     QT_TRANSLATE_NOOP("carovana::Command", "più lenta"),
     "Durata",
     {},
     nullptr,
     nullptr,
     {"-"},
     QT_TRANSLATE_NOOP("carovana::Command", "«Durata» più lunga: la simulazione più lenta"),
     PhaseColumn::None,
     CommandWindow::Main,
     true,
     true},
    {Command::Guide,
     QT_TRANSLATE_NOOP("carovana::Command", "Guida"),
     "Guida",
     {QT_TRANSLATE_NOOP("carovana::Command", "?")},
     QT_TRANSLATE_NOOP("carovana::Command", "Guida"),
     QT_TRANSLATE_NOOP("carovana::Command", "Apre la guida al problema e al programma"),
     {"F1"},
     QT_TRANSLATE_NOOP("carovana::Command", "apre questa guida («?»)"),
     PhaseColumn::None,
     CommandWindow::Main,
     true,
     false},
    // Closing the diagram's window means nothing in the main one.
    {Command::CloseDiagram,
     QT_TRANSLATE_NOOP("carovana::Command", "Chiudi diagramma"),
     nullptr,
     {},
     nullptr,
     nullptr,
     {"Esc", "Ctrl+W"},
     QT_TRANSLATE_NOOP("carovana::Command", "chiude la finestra del diagramma"),
     PhaseColumn::None,
     CommandWindow::Diagram,
     false,
     false},
    // The cursor has no keys of its own: it keeps the arrows and the page keys while focused.
    {Command::Move,
     QT_TRANSLATE_NOOP("carovana::Command", "Cursore"),
     "Cursore",
     {},
     QT_TRANSLATE_NOOP("carovana::Command", "Momento del viaggio"),
     QT_TRANSLATE_NOOP("carovana::Command", "Trascinare per rivedere il viaggio in ogni suo momento"),
     {},
     nullptr,
     PhaseColumn::Move,
     CommandWindow::Diagram,
     false,
     false},
};

constexpr const CommandEntry& SpecOf(Command c) {
    for (const CommandEntry& entry : kCommands) {
        if (entry.command == c) return entry;
    }
    return kCommands[0];  // every command has its entry; a test holds the list to that
}

// What the one "next" key does, the first of these that can be used (no state has two of them
// usable at once): once the trip has ended, it walks it forward where Page Up walks it back.
inline constexpr Command kForwardSteps[] = {Command::Validate, Command::Start, Command::Step, Command::NextEvent};

}  // namespace carovana
