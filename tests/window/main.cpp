// SPDX-License-Identifier: GPL-3.0-or-later
// The window tests need an application object; they run on the offscreen platform unless told otherwise.
#include <gtest/gtest.h>

#include <QApplication>

#include "tests/support/own_settings.h"
#include "tests/window/user_actions.h"

namespace {

// Every case gets a deadline of its own: ctest's, less the time to say what it was waiting for.
class Deadlines : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo& info) override {
        // Each case starts as a first start would: nothing remembered.
        carovana::testing::ForgetSettings();
        carovana::testing::Watchdog::instance().arm(
            std::string(info.test_suite_name()) + "." + info.name(),
            carovana::testing::TestDeadline(std::chrono::seconds(40)));
    }
    void OnTestEnd(const testing::TestInfo&) override { carovana::testing::Watchdog::instance().disarm(); }
};

}  // namespace

int main(int argc, char* argv[]) {
    // Also when the test list is read at build time, where no display may be at hand.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    carovana::testing::UseOwnSettings();
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new Deadlines);
    return RUN_ALL_TESTS();
}
