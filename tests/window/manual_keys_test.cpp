// SPDX-License-Identifier: GPL-3.0-or-later
// The keys the README's table promises are the keys the window binds, and carovana(1) lists the
// same: neither the binding table nor a page can drift from the others.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include <QKeySequence>

#include "tests/window/readme_keys.h"
#include "window/command_keys.h"

namespace carovana::testing {
namespace {

std::string KeysSection() {
    std::ifstream page(CAROVANA_DATA_DIR "/carovana.1");
    std::stringstream all;
    all << page.rdbuf();
    const std::string text = all.str();
    const auto from = text.find(".SH KEYS");
    const auto to = text.find(".SH ", from + 1);
    return from == std::string::npos ? std::string() : text.substr(from, to - from);
}

// The roff of the page as the reader sees it: "\-" is a minus, "\(`u" a u with a grave accent.
std::string Plain(std::string s) {
    for (std::size_t k; (k = s.find("\\-")) != std::string::npos;) s.replace(k, 2, "-");
    for (std::size_t k; (k = s.find("\\(`u")) != std::string::npos;) s.replace(k, 4, "\u00f9");
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
    return s;
}

std::set<std::string> Split(const std::string& keys) {
    std::set<std::string> out;
    std::stringstream in(keys);
    for (std::string key; std::getline(in, key, ',');) {
        key.erase(0, key.find_first_not_of(' '));
        out.insert(key);
    }
    return out;
}

// Each item of KEYS: ".TP", ".B KEYS", then the line that names the command (up to ':' or ',').
std::map<std::string, std::set<std::string>> KeysOfThePage() {
    std::map<std::string, std::set<std::string>> items;
    std::stringstream lines(KeysSection());
    std::string line, keys;
    bool expectKeys = false, expectCommand = false;
    while (std::getline(lines, line)) {
        if (line == ".TP") {
            expectKeys = true;
        } else if (expectKeys && line.rfind(".B ", 0) == 0) {
            keys = Plain(line.substr(3));
            expectKeys = false;
            expectCommand = true;
        } else if (expectCommand) {
            const std::string command = Plain(line.substr(0, line.find_first_of(":,")));
            items[command] = Split(keys);
            expectCommand = false;
        }
    }
    return items;
}

using KeyMap = std::map<std::string, std::set<std::string>>;

std::string Portable(const QKeySequence& key) { return key.toString(QKeySequence::PortableText).toStdString(); }

KeyMap KeysOfTheReadme() {
    KeyMap table;
    for (const ReadmeKey& row : ReadmeKeys()) {
        for (const QKeySequence& key : row.keys) table[row.command].insert(Portable(key));
    }
    return table;
}

TEST(KeyTable, TheWindowBindsTheReadmesKeysAndNoOther) {
    const KeyMap readme = KeysOfTheReadme();
    ASSERT_GE(readme.size(), 12u) << "the README's key table is missing or cut short";
    for (const auto& [command, keys] : readme) {
        EXPECT_EQ(keys.count(""), 0u) << "the README names a key no keyboard has, for " << command;
    }
    KeyMap bound;
    for (const KeyBinding& binding : KeyBindings()) {
        for (const QKeySequence& key : binding.keys) bound[binding.command].insert(Portable(key));
    }
    EXPECT_EQ(bound, readme);
}

TEST(ManualPage, ListsEveryKeyOfTheReadmeAndNoOther) {
    const auto page = KeysOfThePage();
    ASSERT_FALSE(page.empty()) << "carovana(1) has no KEYS items";
    const KeyMap table = KeysOfTheReadme();
    ASSERT_FALSE(table.empty()) << "the README has no key table";
    for (const auto& [command, keys] : table) {
        const auto found = page.find(command);
        ASSERT_NE(found, page.end()) << "carovana(1) lists no keys for " << command;
        EXPECT_EQ(found->second, keys) << command;
    }
    EXPECT_EQ(page.size(), table.size()) << "carovana(1) lists a command the README does not have";
}

}  // namespace
}  // namespace carovana::testing
