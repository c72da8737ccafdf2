// SPDX-License-Identifier: GPL-3.0-or-later
// PendingTime: a time a run has written for a text, kept as its value until the text is needed.
// A run writes its times every pass; a front end reads them far less often, so the text is made
// once, as TempoStr makes it, when it is taken.
#pragma once

#include <string>

#include "simulation/tempo_str.h"

namespace carovana {

class PendingTime {
public:
    void set(double hours) {
        hours_ = hours;
        pending_ = true;
    }
    // A text written over the time: nothing is pending any more.
    void drop() { pending_ = false; }
    bool pending() const { return pending_; }
    // The time's text; nothing is pending afterwards.
    std::string take() {
        pending_ = false;
        return TempoStr(hours_);
    }

private:
    double hours_ = 0;
    bool pending_ = false;
};

}  // namespace carovana
