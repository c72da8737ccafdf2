// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/guide/guide_window.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "window/language.h"
#include "window/remembered.h"

namespace carovana {

GuideWindow::GuideWindow(std::function<std::optional<GuideCase>()> currentCase, QList<GuideKey> keys, QWidget* parent)
    : QWidget(parent, Qt::Window), currentCase_(std::move(currentCase)), keys_(std::move(keys)) {
    setObjectName("Guida");
    setWindowTitle(QCoreApplication::translate("carovana::Guide", "Carovana - Guida"));
    text_ = new QTextBrowser(this);
    text_->setObjectName("TestoGuida");
    text_->setAccessibleName(QCoreApplication::translate("carovana::Guide", "Guida"));
    text_->setOpenLinks(false);
    for (const auto& [bar, name] :
         {std::pair{text_->verticalScrollBar(),
                    QT_TRANSLATE_NOOP("carovana::Guide", "Scorrimento verticale della guida")},
          std::pair{text_->horizontalScrollBar(),
                    QT_TRANSLATE_NOOP("carovana::Guide", "Scorrimento orizzontale della guida")}}) {
        bar->setAccessibleName(QCoreApplication::translate("carovana::Guide", name));
        bar->setAccessibleDescription(QCoreApplication::translate("carovana::Guide", "Scorre il testo della guida"));
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(newLanguageChoice());
    layout->addWidget(text_);
    resize(720, 640);
    // Laid out now, not at its first showing: its labels have their widths from the start.
    layout->activate();
    // Closed as the desktop's other windows are; the main window's keys stay with it.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        auto* shortcut = new QShortcut(key, this);
        connect(shortcut, &QShortcut::activated, this, &QWidget::close);
    }
}

// The windows are built in one language; a choice takes effect at the next start, and says so.
QHBoxLayout* GuideWindow::newLanguageChoice() {
    auto* row = new QHBoxLayout();
    auto* label = new QLabel(QCoreApplication::translate("carovana::Guide", "Lingua:"), this);
    label->setObjectName("LabelLingua");
    language_ = new QComboBox(this);
    language_->setObjectName("Lingua");
    // Each language in its own words, so that a reader of either finds his.
    language_->addItem(QStringLiteral("Italiano"), CodeOf(Language::Italian));
    language_->addItem(QStringLiteral("English"), CodeOf(Language::English));
    language_->setCurrentIndex(ShownLanguage() == Language::English ? 1 : 0);
    language_->setAccessibleName(QCoreApplication::translate("carovana::Guide", "Lingua"));
    const QString when = QCoreApplication::translate("carovana::Guide", "Vale dal prossimo avvio del programma.");
    language_->setAccessibleDescription(when);
    label->setBuddy(language_);
    auto* note = new QLabel(when, this);
    note->setObjectName("LinguaNota");
    connect(language_, &QComboBox::activated, this, [this](int entry) {
        if (const auto chosen = LanguageOfCode(language_->itemData(entry).toString().toStdString())) {
            RememberLanguage(*chosen);
        }
    });
    row->addWidget(label);
    row->addWidget(language_);
    row->addWidget(note, 1);
    return row;
}

void GuideWindow::present() {
    write();
    show();
    raise();
    activateWindow();
    text_->setFocus(Qt::OtherFocusReason);  // the arrows and the page keys scroll the text
}

void GuideWindow::refresh() {
    if (isVisible()) write();
}

// Written again in place: the reader keeps his place in the text.
void GuideWindow::write() {
    const int at = text_->verticalScrollBar()->value();
    text_->setHtml(GuideHtml(currentCase_(), keys_, QString::fromUtf8(CAROVANA_VERSION),
                             QString::fromUtf8("GPL-3.0-or-later")));
    text_->verticalScrollBar()->setValue(at);
}

}  // namespace carovana
