// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/main/label_text.h"

#include <QLabel>
#include <QLatin1String>
#include <QLineEdit>
#include <QPalette>

#include "picture/qt_colour.h"

namespace carovana {

namespace {
// Every text a run writes is plain ASCII, so it is compared without a conversion to UTF-16.
template <typename Control>
void SetIfChanged(Control* control, std::string_view text) {
    const QLatin1String latin1(text.data(), static_cast<qsizetype>(text.size()));
    if (control->text() != latin1) control->setText(latin1);
}
}  // namespace

QString WrittenOut(double value) { return QString::number(static_cast<long long>(value)); }

void ShowText(QLabel* control, std::string_view text) { SetIfChanged(control, text); }
void ShowText(QLineEdit* control, std::string_view text) { SetIfChanged(control, text); }

void SetTextColour(QWidget* label, Colour c) {
    const QColor colour = ToQColor(c);
    if (label->palette().color(QPalette::WindowText) == colour) return;
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

}  // namespace carovana
