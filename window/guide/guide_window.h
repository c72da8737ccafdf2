// SPDX-License-Identifier: GPL-3.0-or-later
// GuideWindow: "Carovana - Guida", the guide to the puzzle and the program in a window of its own,
// written afresh with the case at hand each time it is opened and after each validation.
#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QWidget>

#include "window/guide/guide_text.h"

class QComboBox;
class QHBoxLayout;
class QTextBrowser;

namespace carovana {

class GuideWindow : public QWidget {
public:
    // currentCase gives the case the window shows now; nullopt when its speeds are not known yet.
    GuideWindow(std::function<std::optional<GuideCase>()> currentCase, QList<GuideKey> keys, QWidget* parent);

    // Opens the window, or raises it when it is open already, with the case as it stands.
    void present();
    // Writes the guide again if it is open.
    void refresh();

    QTextBrowser* text() const { return text_; }
    // "Lingua: Italiano / English", kept for the next start.
    QComboBox* language() const { return language_; }

private:
    QHBoxLayout* newLanguageChoice();
    void write();

    std::function<std::optional<GuideCase>()> currentCase_;
    QList<GuideKey> keys_;
    QTextBrowser* text_ = nullptr;
    QComboBox* language_ = nullptr;
};

}  // namespace carovana
