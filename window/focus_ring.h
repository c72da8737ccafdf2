// SPDX-License-Identifier: GPL-3.0-or-later
// FocusRing: a ring in the selection's colour round a window's focused control, as strong on every
// control as on a scroll bar, which the style draws no focus for.
#pragma once

class QWidget;

namespace carovana {

// The ring follows the focus within window, a top-level one, for as long as the window lives.
void RingTheFocus(QWidget* window);

}  // namespace carovana
