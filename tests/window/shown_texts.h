// SPDX-License-Identifier: GPL-3.0-or-later
// Every text the program's windows show, as lines "where: text": each control's caption, entries,
// tooltip, name and description for a screen reader, each window's title, the guide's text, the
// diagram's drawn texts, and the notice of a failed save; through a trip from its first start to a
// finished run. The language tests read it in both languages.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QPushButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <QWidget>

#include "diagram/diagram_file.h"
#include "window/carovana.h"
#include "window/diagram/diagram_view.h"
#include "window/diagram/diagram_window.h"
#include "window/experiments/experiments_window.h"
#include "window/guide/guide_window.h"
#include "tests/window/user_actions.h"

namespace carovana::testing {

// The guide's choice of language, which names each language in its own words.
inline bool IsLanguageChoice(const QWidget* w) {
    const QString name = w->objectName();
    return name == QLatin1String("Lingua") || name == QLatin1String("LabelLingua") || name == QLatin1String("LinguaNota");
}

inline void AddWidgetTexts(std::vector<std::string>& out, const QString& where, const QWidget* w) {
    auto add = [&](const char* what, const QString& text) {
        if (!text.isEmpty()) out.push_back((where + ' ' + what + ": " + text).toStdString());
    };
    if (w->isWindow()) add("title", w->windowTitle());
    if (const auto* label = qobject_cast<const QLabel*>(w)) add("text", label->text());
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) add("text", button->text());
    if (const auto* box = qobject_cast<const QLineEdit*>(w)) add("text", box->text());
    if (const auto* frame = qobject_cast<const QGroupBox*>(w)) add("title", frame->title());
    if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
        for (int k = 0; k < combo->count(); ++k) add("entry", combo->itemText(k));
    }
    if (const auto* browser = qobject_cast<const QTextBrowser*>(w)) add("text", browser->toPlainText());
    if (const auto* notice = qobject_cast<const QMessageBox*>(w)) {
        add("text", notice->text());
        add("detail", notice->informativeText());
    }
    add("tooltip", w->toolTip());
    add("name", w->accessibleName());
    add("description", w->accessibleDescription());
}

// A window and everything in it, the guide's language choice left out where asked. The windows
// inside it follow its own controls, each whole, in the order of their names: they are made at
// their first use, in whatever order a trip asks for them.
inline void AddWindowTexts(std::vector<std::string>& out, const QWidget* window, bool withLanguageChoice) {
    AddWidgetTexts(out, window->objectName(), window);
    // The outermost window under `window` that holds w, or null for w among its own controls.
    auto innerWindowOf = [window](const QWidget* w) {
        const QWidget* inner = nullptr;
        for (const QWidget* p = w; p != nullptr && p != window; p = p->parentWidget()) {
            if (p->isWindow()) inner = p;
        }
        return inner;
    };
    const QList<QWidget*> all = window->findChildren<QWidget*>();
    std::vector<const QWidget*> inner;
    for (const QWidget* w : all) {
        if (innerWindowOf(w) == w) inner.push_back(w);
    }
    std::stable_sort(inner.begin(), inner.end(),
                     [](const QWidget* a, const QWidget* b) { return a->objectName() < b->objectName(); });
    auto add = [&](const QWidget* holder) {
        for (const QWidget* w : all) {
            if (innerWindowOf(w) != holder || (!withLanguageChoice && IsLanguageChoice(w))) continue;
            AddWidgetTexts(out, window->objectName() + '/' + w->objectName() + '(' + w->metaObject()->className() + ')', w);
        }
    };
    add(nullptr);
    for (const QWidget* w : inner) add(w);
}

// The texts the diagram draws, read off its SVG.
inline void AddDiagramTexts(std::vector<std::string>& out, const DiagramScene& scene, const DiagramRun& run) {
    const QString svg = QString::fromUtf8(DiagramFile(scene, run, PictureFormat::Svg));
    static const QRegularExpression text(QStringLiteral(">([^<>]*[^<>\\s][^<>]*)</text>"));
    for (auto m = text.globalMatch(svg); m.hasNext();) {
        out.push_back("diagram drawn: " + m.next().captured(1).toStdString());
    }
}

inline void AddEveryWindow(std::vector<std::string>& out, Carovana& w, bool withLanguageChoice) {
    // Each window is made at its first use: all are asked for before the main one is read.
    DiagramWindow* diagram = w.diagram();
    ExperimentsWindow* experiments = w.experiments();
    w.guide()->present();
    AddWindowTexts(out, &w, withLanguageChoice);
    AddWindowTexts(out, diagram, withLanguageChoice);
    AddWindowTexts(out, experiments, withLanguageChoice);
    AddDiagramTexts(out, diagram->scene(), diagram->controls().view->run());
    w.guide()->close();
}

// The window w through a trip: as started, validated, and finished, with a failed save of the
// diagram. w runs at "Massima velocità".
inline std::vector<std::string> ShownTexts(Carovana& w, bool withLanguageChoice) {
    std::vector<std::string> out;
    out.push_back("== first start");
    AddEveryWindow(out, w, withLanguageChoice);
    Click(w.controls().ManValida);
    out.push_back("== validated");
    AddEveryWindow(out, w, withLanguageChoice);
    Click(w.controls().Via);
    out.push_back("== finished");
    w.diagram()->useFileChooser([] { return std::string("/nonexistent-folder/x.txt"); });
    w.diagram()->clickSalva();
    AddEveryWindow(out, w, withLanguageChoice);
    if (QMessageBox* notice = w.diagram()->saveFailureNotice()) notice->close();
    return out;
}

}  // namespace carovana::testing
