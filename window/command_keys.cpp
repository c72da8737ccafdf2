// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/command_keys.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

#include <QByteArray>
#include <QCoreApplication>
#include <QPushButton>
#include <QShortcut>
#include <QStringList>
#include <QWidget>

namespace carovana {

namespace {

QString Text(const char* text) { return QString::fromUtf8(text); }

// A text of the list in the language shown.
QString Shown(const char* text) { return QCoreApplication::translate("carovana::Command", text); }

QString KeyWord(const char* text) { return QCoreApplication::translate("carovana::Keys", text); }

QList<QKeySequence> KeysOf(const CommandEntry& entry) {
    QList<QKeySequence> keys;
    for (const char* key : entry.keys) {
        if (key != nullptr) keys << QKeySequence::fromString(Text(key), QKeySequence::PortableText);
    }
    return keys;
}

// Each key once, as a reader names it: Return and Enter are one.
void AddNames(QStringList& names, const CommandEntry& entry) {
    for (const QKeySequence& key : KeysOf(entry)) {
        if (!names.contains(KeyName(key))) names << KeyName(key);
    }
}

// "A", "A o B", "A, B o C".
QString Listed(const QStringList& names) {
    if (names.size() <= 1) return names.join(QString());
    return names.mid(0, names.size() - 1).join(", ") + KeyWord(QT_TRANSLATE_NOOP("carovana::Keys", " o ")) +
           names.back();
}

bool StepsForward(Command c) {
    return std::find(std::begin(kForwardSteps), std::end(kForwardSteps), c) != std::end(kForwardSteps);
}

// The keys a tooltip names: a button's own and the "next" key where it may press the button; on a
// control that several commands act on (Durata), each command's keys followed by its name.
QString KeysText(const CommandEntry& entry) {
    QStringList sharing;
    for (const CommandEntry& other : kCommands) {
        if (other.objectName != nullptr && entry.objectName != nullptr &&
            std::string_view(other.objectName) == entry.objectName) {
            QStringList names;
            AddNames(names, other);
            sharing << names.join(", ") + ' ' + NameOf(other);
        }
    }
    if (sharing.size() > 1) return sharing.join(", ");
    QStringList names;
    AddNames(names, entry);
    if (StepsForward(entry.command)) AddNames(names, SpecOf(Command::Forward));
    return Listed(names);
}

}  // namespace

namespace {

QString NameIn(const CommandEntry& entry, QString (*text)(const char*)) {
    if (entry.name != nullptr) return text(entry.name);
    QStringList captions;
    for (const char* caption : entry.captions) {
        if (caption != nullptr) captions << text(caption);
    }
    return captions.join('/');
}

}  // namespace

QString NameOf(const CommandEntry& entry) { return NameIn(entry, Shown); }

const QList<KeyBinding>& KeyBindings() {
    // The names the bindings point at, kept as long as the table.
    static std::vector<QByteArray> names;
    static const QList<KeyBinding> bindings = [] {
        QList<KeyBinding> out;
        names.reserve(std::size(kCommands));
        for (const CommandEntry& entry : kCommands) {
            if (entry.keys[0] == nullptr) continue;
            // The README's table and carovana(1) name the commands in Italian, whatever the window speaks.
            names.push_back(NameIn(entry, Text).toUtf8());
            out.push_back({names.back().constData(), KeysOf(entry), entry.command});
        }
        return out;
    }();
    return bindings;
}

QString KeyName(const QKeySequence& key) {
    switch (key[0].key()) {
        // The main keyboard's Return and the keypad's Enter are one key to a reader, as the tooltips name them.
        case Qt::Key_Return:
        case Qt::Key_Enter: return KeyWord(QT_TRANSLATE_NOOP("carovana::Keys", "Invio"));
        case Qt::Key_PageDown: return KeyWord(QT_TRANSLATE_NOOP("carovana::Keys", "Pagina giù"));
        case Qt::Key_PageUp: return KeyWord(QT_TRANSLATE_NOOP("carovana::Keys", "Pagina su"));
        case Qt::Key_Period: return KeyWord(QT_TRANSLATE_NOOP("carovana::Keys", "punto"));
        case Qt::Key_Escape: return Text("Esc");
        default: return key.toString(QKeySequence::PortableText);
    }
}

QList<std::pair<QString, QString>> KeysInWords() {
    QList<std::pair<QString, QString>> out;
    for (const CommandEntry& entry : kCommands) {
        if (entry.keys[0] == nullptr) continue;
        QStringList names;
        AddNames(names, entry);
        out.push_back({names.join(", "), Shown(entry.guide)});
    }
    return out;
}

QString InQuotes(Command c) { return Text("«") + Shown(SpecOf(c).captions[0]) + Text("»"); }

QPushButton* NewCommandButton(QWidget* parent, Command c, QRect place) {
    const CommandEntry& entry = SpecOf(c);
    auto* button = new QPushButton(Shown(entry.captions[0]), parent);
    button->setObjectName(entry.objectName);
    if (place.isValid()) button->setGeometry(place);
    button->setAutoDefault(false);  // no button answers the Enter key
    NameControl(button, c);
    DescribeControl(button, c);
    return button;
}

// The tooltip says what the control does and which keys do the same; a screen reader reads it
// as the control's description.
void DescribeControl(QWidget* control, Command c) {
    const CommandEntry& entry = SpecOf(c);
    if (entry.keys[0] == nullptr) {
        control->setToolTip(Shown(entry.tooltip));
        return;
    }
    const QString text = Shown(entry.tooltip) + Text(" (") + KeysText(entry) + ')';
    control->setToolTip(text);
    control->setAccessibleDescription(text);
}

void NameControl(QWidget* control, Command c) {
    if (const char* name = SpecOf(c).accessibleName) control->setAccessibleName(Shown(name));
}

void CommandKeys::press(Command c) const {
    if (const auto act = acts_.find(c); act != acts_.end()) act->second();
}

void CommandKeys::bindIn(QWidget* window, CommandWindow which) {
    for (const CommandEntry& entry : kCommands) {
        if (entry.keys[0] == nullptr || (entry.window != which && !entry.everyWindow)) continue;
        auto* shortcut = new QShortcut(window);
        shortcut->setKeys(KeysOf(entry));
        shortcut->setContext(Qt::WindowShortcut);
        shortcut->setAutoRepeat(entry.repeats);
        connect(shortcut, &QShortcut::activated, this, [this, c = entry.command] { press(c); });
    }
}

}  // namespace carovana
