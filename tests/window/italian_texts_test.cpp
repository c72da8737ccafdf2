// SPDX-License-Identifier: GPL-3.0-or-later
// The Italian window as it has always read: every text of every window, through a trip, held to
// the dump in tests/window/data/italian_texts.txt, taken from the program before its texts went
// through the catalogue. The guide's choice of language came later and is left out.
// CAROVANA_WRITE_ITALIAN_TEXTS=1 writes the dump instead.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <QComboBox>

#include "tests/support/own_settings.h"
#include "tests/window/shown_texts.h"

namespace carovana::testing {
namespace {

constexpr const char* kDump = CAROVANA_TESTS_DIR "/window/data/italian_texts.txt";

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + '\n';
    return all;
}

TEST(ItalianTexts, EveryTextOfEveryWindowIsTodays) {
    Carovana w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.controls().Durata->setCurrentIndex(0);
    ForgetSettings();
    const std::string shown = Joined(ShownTexts(w, false));
    if (qEnvironmentVariableIsSet("CAROVANA_WRITE_ITALIAN_TEXTS")) {
        std::ofstream(kDump, std::ios::binary) << shown;
        GTEST_SKIP() << "wrote " << kDump;
    }
    std::ifstream file(kDump, std::ios::binary);
    ASSERT_TRUE(file) << kDump;
    std::stringstream expected;
    expected << file.rdbuf();
    std::istringstream got(shown), want(expected.str());
    std::string a, b;
    for (int line = 1; std::getline(want, b); ++line) {
        ASSERT_TRUE(std::getline(got, a)) << "line " << line << " is missing: " << b;
        ASSERT_EQ(a, b) << "line " << line;
    }
    EXPECT_FALSE(std::getline(got, a)) << "a line more: " << a;
}

}  // namespace
}  // namespace carovana::testing
