// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/guide/guide_window.h"

#include <QKeySequence>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace carovana {

GuideWindow::GuideWindow(std::function<std::optional<GuideCase>()> currentCase, QList<GuideKey> keys, QWidget* parent)
    : QWidget(parent, Qt::Window), currentCase_(std::move(currentCase)), keys_(std::move(keys)) {
    setObjectName("Guida");
    setWindowTitle(QString::fromUtf8("Carovana - Guida"));
    text_ = new QTextBrowser(this);
    text_->setObjectName("TestoGuida");
    text_->setAccessibleName(QString::fromUtf8("Guida"));
    text_->setOpenLinks(false);
    for (const auto& [bar, name] : {std::pair{text_->verticalScrollBar(), "Scorrimento verticale della guida"},
                                    std::pair{text_->horizontalScrollBar(), "Scorrimento orizzontale della guida"}}) {
        bar->setAccessibleName(QString::fromUtf8(name));
        bar->setAccessibleDescription(QString::fromUtf8("Scorre il testo della guida"));
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    resize(720, 640);
    // Closed as the desktop's other windows are; the main window's keys stay with it.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        auto* shortcut = new QShortcut(key, this);
        connect(shortcut, &QShortcut::activated, this, &QWidget::close);
    }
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
