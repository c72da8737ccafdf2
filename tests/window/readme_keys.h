// SPDX-License-Identifier: GPL-3.0-or-later
// The keys as the README's table promises them to the user: the source the keyboard tests hold the
// window to, written apart from the window's own binding table.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <QKeySequence>
#include <QString>

namespace carovana::testing {

// A command, by the name the tests give its button ("Via", "Sospendi/Riprendi"; "avanti" for
// the step forward, "più veloce" and "più lenta" for the pace), and its keys.
struct ReadmeKey {
    std::string command;
    std::vector<QKeySequence> keys;
};

namespace readme_keys {

inline std::string Trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

inline std::vector<std::string> SplitOn(const std::string& s, const std::string& by) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at; (at = s.find(by, from)) != std::string::npos; from = at + by.size()) {
        parts.push_back(Trimmed(s.substr(from, at - from)));
    }
    parts.push_back(Trimmed(s.substr(from)));
    return parts;
}

// A key as the README names it, as the keyboard sends it; "Invio" is either Return key.
inline std::vector<QKeySequence> KeysNamed(const std::string& name) {
    if (name == "Invio") return {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)};
    if (name == "full stop") return {QKeySequence(Qt::Key_Period)};
    if (name == "Page Up") return {QKeySequence(Qt::Key_PageUp)};
    if (name == "Page Down") return {QKeySequence(Qt::Key_PageDown)};
    if (name == "\u2212" || name == "-") return {QKeySequence(Qt::Key_Minus)};
    if (name == "+") return {QKeySequence(Qt::Key_Plus)};
    const QKeySequence key = QKeySequence::fromString(QString::fromStdString(name), QKeySequence::PortableText);
    return key.isEmpty() ? std::vector<QKeySequence>{} : std::vector<QKeySequence>{key};
}

// "Evento precedente (where the trip can be moved...)": what stands in brackets explains, it names nothing.
inline std::string Unexplained(const std::string& s) {
    const auto bracket = s.find(" (");
    return bracket == std::string::npos || s.back() != ')' ? s : s.substr(0, bracket);
}

inline std::string CommandNamed(const std::string& text) {
    const std::string action = Unexplained(text);
    if (action.rfind("the next step forward", 0) == 0) return "avanti";
    if (action == "the guide") return "Guida";
    if (action.rfind("close the diagram's window", 0) == 0) return "Chiudi diagramma";
    if (action == "faster") return "più veloce";
    if (action == "slower pace") return "più lenta";
    if (action == "Sospendi / Riprendi") return "Sospendi/Riprendi";
    return action;
}

}  // namespace readme_keys

// The rows of the README's "| action | keys |" table. A row of paired actions ("I / A") gives
// each its own keys; an empty result means the table is gone, which the tests report.
inline std::vector<ReadmeKey> ReadmeKeys() {
    using namespace readme_keys;
    std::ifstream file(CAROVANA_DATA_DIR "/../README.md");
    std::vector<ReadmeKey> table;
    bool inTable = false;
    for (std::string line; std::getline(file, line);) {
        if (line == "| action | keys |") {
            inTable = true;
            continue;
        }
        if (!inTable || line.rfind("|---", 0) == 0) continue;
        if (line.empty() || line[0] != '|') break;
        const std::vector<std::string> cells = SplitOn(line.substr(1, line.rfind('|') - 1), "|");
        if (cells.size() != 2) break;
        const std::vector<std::string> actions = SplitOn(cells[0], " / ");
        const std::vector<std::string> keyGroups = SplitOn(cells[1], " / ");
        const bool paired = actions.size() > 1 && actions.size() == keyGroups.size();
        for (std::size_t k = 0; k < (paired ? actions.size() : 1); ++k) {
            ReadmeKey row{CommandNamed(paired ? actions[k] : cells[0]), {}};
            for (const std::string& name : SplitOn(paired ? keyGroups[k] : cells[1], ", ")) {
                const auto keys = KeysNamed(Unexplained(name));
                if (keys.empty()) row.keys.push_back(QKeySequence());  // a name no key has: the test says so
                row.keys.insert(row.keys.end(), keys.begin(), keys.end());
            }
            table.push_back(row);
        }
    }
    return table;
}

}  // namespace carovana::testing
