// SPDX-License-Identifier: GPL-3.0-or-later
// The guide speaks of the case at hand: its group, speeds, path, Tp and lower bound are the plan's
// own figures, before and after Convalida; it lists every key of the binding table.
#include <QTextBrowser>

#include "simulation/lower_bound.h"
#include "simulation/tempo_str.h"
#include "tests/window/handlers_fixture.h"
#include "window/access/keyboard_access.h"
#include "window/guide/guide_window.h"

namespace carovana::testing {
namespace {

class GuideTest : public HandlersTest {
protected:
    QString guide() {
        window.guide()->present();
        return window.guide()->text()->toPlainText();
    }
    // Sets up a case in the window: manual speeds when given, else fixed.
    void choose(int participants, int km, int fixed, const std::vector<int>& manual) {
        drop(window.controls().SetWalker, participants);
        drop(window.controls().PathLen, km);
        if (manual.empty()) {
            drop(window.controls().SetFix, fixed);
            return;
        }
        click(window.controls().VelType[2]);
        for (std::size_t k = 0; k < manual.size(); ++k) window.controls().SetManual[static_cast<int>(k) + 1]->setValue(manual[k]);
    }
    void TearDown() override {
        window.guide()->close();
        HandlersTest::TearDown();
    }
};

std::string Figures(const QString& text) { return text.toStdString(); }

TEST_F(GuideTest, TheGuidesNumbersAreThoseOfThePlanBeforeAndAfterConvalida) {
    const struct {
        int participants, km, fixed;
        std::vector<int> manual;
    } cases[] = {
        {32, 10, 10, {}},
        {5, 20, 0, {40, 5, 20, 15, 10}},  // sorted by the validation
        {4, 1, 0, {99, 1, 50, 2}},
        {2, 50, 73, {}},
    };
    for (const auto& c : cases) {
        if (window.trip().phase() != Phase::NotValidated) click(window.controls().Ripristina);
        choose(c.participants, c.km, c.fixed, c.manual);
        const std::string chosen = Figures(guide());
        click(window.controls().ManValida);
        const PlanAhead& ahead = *window.trip().plan();
        const std::string validated = Figures(guide());
        const int K = ahead.plan.NGruppo;
        std::vector<double> speeds;
        std::string list;
        for (int i = 1; i <= ahead.state.NumPart; ++i) {
            speeds.push_back(ahead.state.Vel[i]);
            list += (i > 1 ? ", " : "") + std::to_string(static_cast<int>(ahead.state.Vel[i]));
        }
        const bool alike = speeds.front() == speeds.back();
        list = alike ? "alla stessa velocità di " + std::to_string(static_cast<int>(speeds.front())) + " km/h"
                     : "alle velocità " + list + " km/h";
        const std::string what = std::to_string(c.participants) + " on " + std::to_string(c.km) + " km";
        const std::string tp = TempoStr(ahead.plan.predicted);
        const std::string bound = TempoStr(LowerBoundHours(speeds, c.km, 100));
        for (const std::string* text : {&chosen, &validated}) {
            const std::string when = text == &chosen ? ", before Convalida" : ", validated";
            EXPECT_NE(text->find("L = " + std::to_string(c.km) + " km"), std::string::npos) << what << when;
            EXPECT_NE(text->find("km, " + list + "."), std::string::npos) << what << when << ": " << list;
            EXPECT_NE(text->find("K = " + std::to_string(K) + " più lenti"), std::string::npos) << what << when;
            EXPECT_NE(text->find("S = " + Decimal(ahead.plan.SommaR[K], 4).toStdString()), std::string::npos) << what << when;
            EXPECT_NE(text->find("= " + tp + ", il «Tempo previsto»"), std::string::npos) << what << when << ": Tp " << tp;
            EXPECT_NE(text->find("limite inferiore è " + Decimal(LowerBoundHours(speeds, c.km, 100), 4).toStdString() + " h = " + bound),
                      std::string::npos) << what << when;
            EXPECT_NE(text->find("il piano tocca il limite"), std::string::npos) << what << when;
        }
        EXPECT_NE(chosen.find("non ancora convalidato"), std::string::npos) << what;
        EXPECT_NE(validated.find("Il caso convalidato"), std::string::npos) << what;
        // The run shows the same Tp as the guide.
        click(window.controls().Via);
        EXPECT_EQ(text(window.controls().Tempo[1]), tp) << what;
    }
}

// An open guide speaks of the case on screen as it changes: the settings' while they are open, the
// validated case while they are locked, whatever a cleared trip was.
TEST_F(GuideTest, AnOpenGuideFollowsTheCaseOnScreen) {
    const MainControls& m = window.controls();
    auto shows = [&](int km, bool validated) {
        const std::string text = window.guide()->text()->toPlainText().toStdString();
        return text.find("L = " + std::to_string(km) + " km") != std::string::npos &&
               (text.find("Il caso convalidato") != std::string::npos) == validated;
    };
    guide();
    EXPECT_TRUE(shows(10, false));
    drop(m.PathLen, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shows(1, false); }));
    click(m.ManValida);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shows(1, true); }));
    click(m.Ripristina);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shows(1, false); }));
    drop(m.PathLen, 20);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shows(20, false); }));
    drop(m.SetWalker, 5);
    click(m.VelType[2]);
    m.SetManual[1]->setValue(40);
    const QString speeds = QString::fromUtf8("alle velocità 10, 10, 10, 10, 40 km/h");
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.guide()->text()->toPlainText().contains(speeds); }));
}

TEST_F(GuideTest, RandomSpeedsAreNamedOnlyOnceDrawn) {
    click(window.controls().VelType[1]);
    const std::string before = Figures(guide());
    EXPECT_NE(before.find("Le velocità casuali si estraggono alla «Convalida»"), std::string::npos);
    EXPECT_EQ(before.find("Tp = ("), before.find("Tp = (L / 100)")) << "no case's Tp before the draw";
    click(window.controls().ManValida);
    const std::string after = Figures(guide());
    EXPECT_NE(after.find("= " + TempoStr(window.trip().plan()->plan.predicted) + ", il «Tempo previsto»"), std::string::npos);
}

TEST_F(GuideTest, ListsEveryKeyVersionAndLicence) {
    const QString text = guide();
    for (const KeyboardAccess::Binding& binding : KeyboardAccess::Bindings()) {
        for (const QKeySequence& key : binding.keys) {
            EXPECT_TRUE(text.contains(KeyboardAccess::ItalianName(key))) << binding.command << ": " << KeyboardAccess::ItalianName(key).toStdString();
        }
    }
    for (const char* part : {"Il problema", "Il piano", "Il tempo previsto Tp", "Il limite inferiore", "Leggere il diagramma",
                             "I tasti", "GPL-3.0-or-later", "Carovana " CAROVANA_VERSION_FOR_TESTS}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
    }
    EXPECT_EQ(window.guide()->windowTitle().toStdString(), "Carovana - Guida");
}

}  // namespace
}  // namespace carovana::testing
