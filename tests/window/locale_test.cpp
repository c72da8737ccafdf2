// SPDX-License-Identifier: GPL-3.0-or-later
// The legs in the user's own decimal separator: the window under an Italian locale writes a comma.
// The controller reads the system locale once, at its start, so the window is looked at in a child
// of this binary started with LC_ALL=it_IT.UTF-8.
#include <locale.h>

#include <cstdlib>
#include <string>

#include <QLocale>

#include "tests/support/run_process.h"
#include "tests/window/handlers_fixture.h"
#include "window/language.h"

namespace carovana::testing {
namespace {

constexpr const char* kChild = "CAROVANA_ITALIAN_CHILD";

class ItalianLegsTest : public HandlersTest {};

// Two at 20 km/h on 10 km: participant 1 rides x = 7.5 km and walks 2.5; the motorbike, back from
// 7.5 at 0.075 h, meets participant 2 at x/3 = 2.5 km at x/60 = 0.125 h; he rides the 7.5 km left.
void RunsInAnItalianChild(const char* test) {
    locale_t italian = newlocale(LC_ALL_MASK, "it_IT.UTF-8", nullptr);
    if (italian == nullptr) FAIL() << "the locale it_IT.UTF-8 is not installed: run scripts/setup.sh";
    freelocale(italian);
    const auto r = RunProcess("/proc/self/exe", {std::string("--gtest_filter=ItalianLegsTest.") + test},
                              {{"LC_ALL", "it_IT.UTF-8"}, {kChild, "1"}, {"QT_QPA_PLATFORM", "offscreen"}});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("[  PASSED  ] 1 test"), std::string::npos) << r.out;
}

// The English window keeps the user's comma in the legs: the number is his locale's, not the
// window's language's.
TEST_F(ItalianLegsTest, TheEnglishWindowKeepsTheLocalesComma) {
    if (std::getenv(kChild) == nullptr) return RunsInAnItalianChild("TheEnglishWindowKeepsTheLocalesComma");
    ASSERT_TRUE(SetLanguage(Language::English));
    {
        Carovana english;
        english.show();
        english.controls().Durata->setCurrentIndex(0);
        ASSERT_EQ(english.controls().Via->text().toStdString(), "Go");
        english.controls().SetWalker->setValue(2);
        english.controls().SetFix->setValue(20);
        Click(english.controls().ManValida);
        Click(english.controls().Via);
        EXPECT_EQ(english.controls().d1[1]->text().toStdString(), "7,500");
        EXPECT_EQ(english.controls().d2[1]->text().toStdString(), "2,500");
        EXPECT_EQ(english.controls().d0[2]->text().toStdString(), "2,500");
    }
    SetLanguage(Language::Italian);
}

TEST_F(ItalianLegsTest, TheLegsAreWrittenWithADecimalComma) {
    if (std::getenv(kChild) == nullptr) {
        locale_t italian = newlocale(LC_ALL_MASK, "it_IT.UTF-8", nullptr);
        if (italian == nullptr) FAIL() << "the locale it_IT.UTF-8 is not installed: run scripts/setup.sh";
        freelocale(italian);
        const auto r = RunProcess(
            "/proc/self/exe", {"--gtest_filter=ItalianLegsTest.TheLegsAreWrittenWithADecimalComma"},
            {{"LC_ALL", "it_IT.UTF-8"}, {kChild, "1"}, {"QT_QPA_PLATFORM", "offscreen"}});
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_NE(r.out.find("[  PASSED  ] 1 test"), std::string::npos) << r.out;
        return;
    }
    ASSERT_EQ(QLocale::system().decimalPoint(), ",") << "the child is not under an Italian locale";
    chooseTwoWalkers();
    drop(window.controls().SetFix, 20);
    ASSERT_EQ(text(window.controls().VelFix), "20");
    click(window.controls().ManValida);
    click(window.controls().Via);  // the legs are written as the run starts
    ASSERT_TRUE(inState(Phase::Finished));
    const struct {
        QLabel* label;
        const char* expected;
    } legs[] = {
        {window.controls().d0[1], "0,000"}, {window.controls().d1[1], "7,500"}, {window.controls().d2[1], "2,500"},
        {window.controls().d0[2], "2,500"}, {window.controls().d1[2], "7,500"}, {window.controls().d2[2], "0,000"},
    };
    for (const auto& leg : legs) EXPECT_EQ(text(leg.label), leg.expected) << leg.label->objectName().toStdString();
}

}  // namespace
}  // namespace carovana::testing
