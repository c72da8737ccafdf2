// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/main/indexed_set.h"

#include <QLabel>
#include <QScrollBar>

namespace carovana {

namespace {
// Colours and font are copied only where the template has its own, so that a copy, like the
// template, follows the window's.
void CopyLook(const QWidget& model, QWidget& copy) {
    copy.setObjectName(model.objectName());
    copy.setGeometry(model.geometry());
    if (model.testAttribute(Qt::WA_SetPalette)) copy.setPalette(model.palette());
    if (model.testAttribute(Qt::WA_SetFont)) copy.setFont(model.font());
    copy.setEnabled(model.isEnabledTo(model.parentWidget()));
    copy.hide();
}
}  // namespace

QLabel* CopyOf(const QLabel& model) {
    auto* copy = new QLabel(model.text(), model.parentWidget());
    copy->setAlignment(model.alignment());
    copy->setWordWrap(model.wordWrap());
    CopyLook(model, *copy);
    return copy;
}

QScrollBar* CopyOf(const QScrollBar& model) {
    auto* copy = new QScrollBar(model.orientation(), model.parentWidget());
    copy->setRange(model.minimum(), model.maximum());
    copy->setSingleStep(model.singleStep());
    copy->setPageStep(model.pageStep());
    copy->setValue(model.value());
    copy->setTracking(model.hasTracking());
    CopyLook(model, *copy);
    return copy;
}

}  // namespace carovana
