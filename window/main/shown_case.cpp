// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/main/shown_case.h"

#include <QScrollBar>

#include "window/main/main_controls.h"
#include "window/main/validation.h"

namespace carovana {

ShownCase CaseOnScreen(const MainControls& c, const TripController& trip) {
    ShownCase shown;
    if (!RowOf(trip.phase()).settings) shown.validated = trip.plan();
    shown.chosen = ChoiceOf(c);
    shown.lengthKm = c.PathLen->value();
    return shown;
}

}  // namespace carovana
