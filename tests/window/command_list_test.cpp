// SPDX-License-Identifier: GPL-3.0-or-later
// The list of commands is whole and is what the windows show: every command has its one entry,
// every key in it is one the toolkit reads, no key does two things in one window, and each
// command's button stands in its window with the list's object name, caption, name and tooltip.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include <QPushButton>
#include <QString>

#include "window/carovana.h"
#include "window/command_keys.h"
#include "window/diagram/diagram_window.h"
#include "window/trip/command_list.h"

namespace carovana::testing {
namespace {

constexpr Command kEveryCommand[] = {Command::Validate,    Command::Start,       Command::SuspendResume,
                                     Command::Step,        Command::Clear,       Command::Quit,
                                     Command::Move,        Command::PreviousEvent, Command::NextEvent,
                                     Command::Diagram,     Command::Experiments, Command::Forward,
                                     Command::Faster,      Command::Slower,      Command::Guide,
                                     Command::CloseDiagram};

TEST(CommandList, HasEachCommandOnce) {
    EXPECT_EQ(std::size(kCommands), std::size(kEveryCommand));
    for (Command c : kEveryCommand) {
        int entries = 0;
        for (const CommandEntry& entry : kCommands) entries += entry.command == c ? 1 : 0;
        EXPECT_EQ(entries, 1) << "command " << static_cast<int>(c);
    }
}

// A key the toolkit cannot read would be bound to nothing, silently.
TEST(CommandList, EachKeyIsOneTheToolkitReadsAndNoneDoesTwoThingsInAWindow) {
    for (CommandWindow window : {CommandWindow::Main, CommandWindow::Diagram}) {
        std::map<std::string, std::string> owner;
        for (const CommandEntry& entry : kCommands) {
            const std::string name = NameOf(entry).toStdString();
            for (const char* key : entry.keys) {
                if (key == nullptr) continue;
                const QKeySequence read = QKeySequence::fromString(QString::fromUtf8(key), QKeySequence::PortableText);
                EXPECT_EQ(read.count(), 1) << name << ": " << key;
                EXPECT_EQ(read.toString(QKeySequence::PortableText).toStdString(), key) << name;
                if (entry.window != window && !entry.everyWindow) continue;
                const auto [at, fresh] = owner.emplace(key, name);
                EXPECT_TRUE(fresh) << key << " is bound to " << at->second << " and to " << name;
            }
        }
    }
}

TEST(CommandList, EachButtonIsTheListsInItsWindow) {
    Carovana main;
    for (const CommandEntry& entry : kCommands) {
        if (entry.objectName == nullptr || entry.captions[0] == nullptr) continue;
        QWidget* window = entry.window == CommandWindow::Main ? static_cast<QWidget*>(&main) : main.diagram();
        const auto* button = window->findChild<QPushButton*>(QString::fromUtf8(entry.objectName));
        ASSERT_NE(button, nullptr) << entry.objectName;
        EXPECT_EQ(button->window(), window) << entry.objectName;
        EXPECT_EQ(button->text().toStdString(), entry.captions[0]) << entry.objectName;
        EXPECT_EQ(button->accessibleName().toStdString(), entry.accessibleName ? entry.accessibleName : "")
            << entry.objectName;
        EXPECT_TRUE(button->toolTip().startsWith(QString::fromUtf8(entry.tooltip) + " (")) << entry.objectName;
    }
}

}  // namespace
}  // namespace carovana::testing
