// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/focus_ring.h"

#include <QApplication>
#include <QFocusFrame>
#include <QPalette>
#include <QPointer>
#include <QWidget>

namespace carovana {

void RingTheFocus(QWidget* window) {
    // The ring goes with the parent of the control it surrounds, so it may be deleted, while the
    // window's controls are, before a control that still hears its focus leave.
    QPointer<QFocusFrame> ring = new QFocusFrame(window);
    QPalette colours = ring->palette();
    colours.setColor(QPalette::WindowText, colours.color(QPalette::Highlight));
    ring->setPalette(colours);
    QObject::connect(qApp, &QApplication::focusChanged, ring, [ring](QWidget*, QWidget* now) {
        if (ring == nullptr) return;
        const bool here = now != nullptr && now->window() == ring->window() && !now->isWindow();
        ring->setWidget(here ? now : nullptr);
    });
}

}  // namespace carovana
