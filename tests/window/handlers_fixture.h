// SPDX-License-Identifier: GPL-3.0-or-later
// A shown window driven through its real widgets, checked against the state table of the run commands.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "window/carovana.h"
#include "window/trip/trip_controller.h"
#include "tools/state_table.h"
#include "tests/support/own_settings.h"
#include "tests/window/user_actions.h"

namespace carovana::testing {

class HandlersTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Runs as fast as they go: the pace of the animation is tested on its own. Not a choice
        // to remember for the windows a test makes after this one.
        window.controls().Durata->setCurrentIndex(0);
        ForgetSettings();
    }

    static void click(QAbstractButton* button) { Click(button); }
    // The arrow of a scroll bar, n times (negative: the left arrow).
    static void arrow(QScrollBar* bar, int n) {
        const auto action = n > 0 ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub;
        for (int k = 0; k < std::abs(n); ++k) bar->triggerAction(action);
    }
    // What a released thumb does: a new value, reported once.
    static void drop(QScrollBar* bar, int value) { bar->setValue(value); }

    static void later(std::function<void()> fn) { Later(std::move(fn)); }

    ::testing::AssertionResult inState(Phase p) {
        const PhaseRow row = RowOf(p);
        std::string wrong;
        auto check = [&](const char* what, bool got, bool expected) {
            if (got != expected) wrong += std::string(" ") + what + (got ? " on" : " off");
        };
        check("Frame1", window.controls().Frame1->isEnabled(), row.settings);
        check("Frame2", window.controls().Frame2->isEnabled(), row.settings);
        check("Via", window.controls().Via->isEnabled(), row.start);
        check("Ferma", window.controls().Ferma->isEnabled(), row.suspendResume);
        check("Ripristina", window.controls().Ripristina->isEnabled(), row.clear);
        check("Fine", window.controls().Fine->isEnabled(), row.quit);
        check("Frame3", window.controls().Frame3->isEnabled(), true);
        check("Frame4", window.controls().Frame4->isEnabled(), true);
        if (window.controls().Ferma->text() != row.suspendCaption) {
            wrong += " Ferma reads " + window.controls().Ferma->text().toStdString();
        }
        if (wrong.empty()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "not in the " << NameOf(p) << " state:" << wrong;
    }

    // Two participants on the default 10 km: a run of about 2,400 passes.
    void chooseTwoWalkers() { drop(window.controls().SetWalker, 2); }

    std::string text(QLineEdit* box) const { return box->text().toStdString(); }
    std::string text(QLabel* label) const { return label->text().toStdString(); }

    Carovana window;
};

}  // namespace carovana::testing
