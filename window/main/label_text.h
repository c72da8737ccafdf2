// SPDX-License-Identifier: GPL-3.0-or-later
// LabelText: how the window writes a number, a run's text and a text colour into its controls.
#pragma once

#include <string_view>

#include <QString>

#include "track/colour.h"

class QLabel;
class QLineEdit;
class QWidget;

namespace carovana {

// A whole number as a caption shows it: bare decimal digits.
QString WrittenOut(double value);

// Sets a control's text only when it differs, so that an unchanged text costs no repaint.
void ShowText(QLabel* control, std::string_view text);
void ShowText(QLineEdit* control, std::string_view text);

// The colour of a label's text, set only when it changes.
void SetTextColour(QWidget* label, Colour c);

}  // namespace carovana
