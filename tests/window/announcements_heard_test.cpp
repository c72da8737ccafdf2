// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told of a run, heard as it hears it: through the toolkit's accessibility
// events, caught in the process by an update handler once the bridge to the accessibility bus is up
// (announcements_on_bus.sh gives the process an X server and that bus).
#include <string>
#include <vector>

#include <QAccessible>
#include <QElapsedTimer>

#include "tests/window/handlers_fixture.h"
#include "window/access/announcements.h"

namespace carovana::testing {
namespace {

struct Heard {
    QString words;
    qint64 atMs;
};
std::vector<Heard>* g_heard = nullptr;
QElapsedTimer* g_clock = nullptr;

// Every change of the announcement's name, as the bridge to the screen reader would get it.
void Hear(QAccessibleEvent* event) {
    if (g_heard == nullptr || event->type() != QAccessible::NameChanged) return;
    QObject* source = event->object();
    if (source == nullptr || source->objectName() != QLatin1String("Annuncio")) return;
    g_heard->push_back({event->accessibleInterface()->text(QAccessible::Name), g_clock->elapsed()});
}

class AnnouncementsTest : public HandlersTest {
protected:
    void SetUp() override {
        HandlersTest::SetUp();
        clock_.start();
        g_clock = &clock_;
        g_heard = &heard_;
        // The toolkit tells nothing until the bridge to the screen readers' bus is up.
        ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000))
            << "no accessibility bus: run through announcements_on_bus.sh";
        QAccessible::installUpdateHandler(&Hear);
    }
    void TearDown() override {
        QAccessible::installUpdateHandler(nullptr);
        g_heard = nullptr;
        g_clock = nullptr;
        HandlersTest::TearDown();
    }
    static bool IsProgress(const QString& words) { return words.startsWith(QString::fromUtf8("Tempo impiegato")); }
    // What was said, the progress lines left out: how many of them come depends on the machine.
    std::vector<std::string> saidBeside() const {
        std::vector<std::string> out;
        for (const Heard& h : heard_) {
            if (!IsProgress(h.words)) out.push_back(h.words.toStdString());
        }
        return out;
    }

    QElapsedTimer clock_;
    std::vector<Heard> heard_;
};

// Convalida, Via, Sospendi, Passo, a step back, Riprendi, the end and Ripristina, as a listener hears them.
TEST_F(AnnouncementsTest, AWholeTrialIsHeardStepByStep) {
    chooseTwoWalkers();
    std::string stepped, movedBack;
    click(window.controls().ManValida);
    later([&] {
        click(window.controls().Ferma);  // the run waits at the end of this pass
        QTimer::singleShot(50, &window, [&] {
            click(window.controls().Passo);
            QTimer::singleShot(200, &window, [&] {
                stepped = window.announcements()->last().toStdString();
                window.trip().previousEvent();
                movedBack = window.announcements()->last().toStdString();
                click(window.controls().Ferma);
            });
        });
    });
    click(window.controls().Via);
    ASSERT_TRUE(inState(Phase::Finished));
    click(window.controls().Ripristina);
    const std::vector<RunEvent>& events = window.trip().events();
    ASSERT_GE(events.size(), 2u);
    const std::vector<std::string> said = saidBeside();
    ASSERT_GE(said.size(), 8u) << ::testing::PrintToString(said);
    const std::vector<std::string> start(said.begin(), said.begin() + 3);
    EXPECT_EQ(start, (std::vector<std::string>{"Pronta", "Simulazione in corso", "Sospesa"}));
    // After the step: suspended again, at the event that ended it.
    EXPECT_NE(stepped.find(": "), std::string::npos) << stepped;
    EXPECT_NE(movedBack.find(": "), std::string::npos) << "the moment moved back to is an event's: " << movedBack;
    EXPECT_NE(stepped, movedBack);
    const std::vector<std::string> end(said.end() - 3, said.end());
    EXPECT_EQ(end, (std::vector<std::string>{"Simulazione in corso", "Terminata: tempo impiegato 0h14m18s, giunti 2 su 2",
                                             "Ripristinata"}));
}

// A paced run says how far it has got every few seconds, and no more often.
TEST_F(AnnouncementsTest, APacedRunSaysAShortProgressLineEveryFewSecondsAtMost) {
    chooseTwoWalkers();
    window.controls().Durata->setCurrentIndex(2);  // 10 s
    click(window.controls().ManValida);
    QElapsedTimer run;
    run.start();
    click(window.controls().Via);
    const qint64 ranMs = run.elapsed();
    std::vector<qint64> progress;
    for (const Heard& h : heard_) {
        if (!IsProgress(h.words)) continue;
        progress.push_back(h.atMs);
        EXPECT_LE(h.words.size(), 60) << "short: " << h.words.toStdString();
        EXPECT_TRUE(h.words.contains(QString::fromUtf8(" su 2"))) << h.words.toStdString();
    }
    ASSERT_GE(progress.size(), 1u) << "a run of " << ranMs << " ms said nothing of its progress";
    for (std::size_t k = 1; k < progress.size(); ++k) {
        EXPECT_GE(progress[k] - progress[k - 1], Announcements::kProgressSeconds * 1000) << k;
    }
    EXPECT_LE(static_cast<qint64>(progress.size()), ranMs / (Announcements::kProgressSeconds * 1000) + 1);
}

}  // namespace
}  // namespace carovana::testing
