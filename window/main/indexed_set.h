// SPDX-License-Identifier: GPL-3.0-or-later
// IndexedSet: per-row controls addressed by index; member 0 is a hidden template the others copy.
#pragma once

#include <array>
#include <cassert>

#include "simulation/run_state.h"

class QLabel;
class QScrollBar;

namespace carovana {

// A hidden copy of a template in the template's container, with every property a member takes
// over: name, place, size, alignment, caption, colours, range and value.
QLabel* CopyOf(const QLabel& model);
QScrollBar* CopyOf(const QScrollBar& model);

template <typename Control>
class IndexedSet {
public:
    void setTemplate(Control* model) { members_[0] = model; }

    // Member i (1..32) as a hidden copy of member 0; the caller sets its top and shows it.
    Control* create(int i) {
        assert(i >= 1 && i <= kMaxParticipants && members_[0] && !members_[i]);
        members_[i] = CopyOf(*members_[0]);
        return members_[i];
    }

    Control* operator[](int i) const {
        assert(i >= 0 && i <= kMaxParticipants);
        return members_[i];
    }

private:
    std::array<Control*, kTableSize> members_{};
};

}  // namespace carovana
