// SPDX-License-Identifier: GPL-3.0-or-later
// CommandKeys: the list of commands (window/trip/command_list.h) in the toolkit's types: each
// command's keys, how the tooltips and the guide write them, a command's button made and described
// as the list has it, and what each command's key does, bound in each window that shows it.
#pragma once

#include <functional>
#include <map>
#include <utility>

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QRect>
#include <QString>

#include "window/trip/command_list.h"

class QPushButton;
class QWidget;

namespace carovana {

// A command and its keys, for the tests and the guide, in the order of the guide's key table.
struct KeyBinding {
    const char* command;  // the list's name: "Sospendi/Riprendi", "avanti"
    QList<QKeySequence> keys;
    Command id;
};
const QList<KeyBinding>& KeyBindings();

// The list's name for a command in the language shown: its own, or its captions joined by "/".
QString NameOf(const CommandEntry& entry);
// How the tooltips and the guide write a key, in the language shown: "Invio", "Pagina giù", "punto".
QString KeyName(const QKeySequence& key);
// Each command's keys and what they do, in the language shown, as the guide lists them.
QList<std::pair<QString, QString>> KeysInWords();

// The caption of c's button as a text names it: «Via».
QString InQuotes(Command c);
// The button of command c, as the list names, captions and describes it; its place is the layout's.
QPushButton* NewCommandButton(QWidget* parent, Command c, QRect place = {});
// The tooltip and the screen reader's description of the control of c: what it does and the keys
// that do the same; with no keys, only the tooltip.
void DescribeControl(QWidget* control, Command c);
// The name a screen reader reads for c's control, where the list gives one.
void NameControl(QWidget* control, Command c);

// What each command's key does, as the window that shows the command says. A window binds the
// keys of its own commands and of those whose keys work in every window; a key acts through the
// window that shows its command, whichever window has it.
class CommandKeys : public QObject {
public:
    explicit CommandKeys(QObject* parent = nullptr) : QObject(parent) {}

    // The command's key does act, where c is one of window's.
    void define(Command c, std::function<void()> act) { acts_[c] = std::move(act); }
    void press(Command c) const;
    // Binds in window (a top-level one, which is `which`) the keys of its commands and of those
    // for every window.
    void bindIn(QWidget* window, CommandWindow which);

private:
    std::map<Command, std::function<void()>> acts_;
};

}  // namespace carovana
