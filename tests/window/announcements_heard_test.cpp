// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told of a run, heard as it hears it: through the toolkit's accessibility
// events, caught in the process by an update handler once the bridge to the accessibility bus is up
// (announcements_on_bus.sh gives the process an X server and that bus).
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <QAccessible>
#include <QElapsedTimer>

#include "simulation/trip_replay.h"
#include "tests/support/replay_of_validated.h"
#include "tests/window/handlers_fixture.h"
#include "window/access/announcements.h"
#include "window/diagram/diagram_view.h"
#include "window/diagram/diagram_window.h"
#include "window/trip/trip_controller.h"

namespace carovana::testing {
namespace {

struct Heard {
    QString words;
    qint64 atMs;
};
std::vector<Heard>* g_heard = nullptr;
QElapsedTimer* g_clock = nullptr;
// What the diagram's window tells: each change of its cursor's value and of its plot's description.
struct Told {
    int cursorValues = 0;
    int descriptions = 0;
};
Told* g_told = nullptr;

void Tell(QAccessibleEvent* event) {
    if (g_told == nullptr || event->object() == nullptr) return;
    const QString name = event->object()->objectName();
    if (event->type() == QAccessible::ValueChanged && name == QLatin1String("Cursore")) ++g_told->cursorValues;
    if (event->type() == QAccessible::DescriptionChanged && name == QLatin1String("Diagramma")) ++g_told->descriptions;
}

// Every change of the announcement's name, as the bridge to the screen reader would get it.
void Hear(QAccessibleEvent* event) {
    Tell(event);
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

// However a move through the trip is made, the controller tells it in one snapshot, and a
// listener hears the cursor's value change once (where the hand put it, for the hand's own move)
// and the plot's description at most once.
TEST_F(AnnouncementsTest, EachMoveIsOneSnapshotAndTheCursorIsHeardOnce) {
    click(window.controls().Diagramma);
    DiagramWindow& diagram = *window.diagram();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&diagram));
    // Two at 99 km/h: a trip of about as many passes as the cursor has positions.
    chooseTwoWalkers();
    drop(window.controls().SetFix, 99);
    click(window.controls().ManValida);
    const TripReplay reference = ReplayOfValidated(window.trip().state(), 10, window.trip().track());
    click(window.controls().Via);
    ASSERT_TRUE(inState(Phase::Finished));
    // A position whose moment, the last pass at or before its time, lies at another position:
    // there a cursor set to the moment's own time would leave the hand's place.
    constexpr int kSteps = DiagramWindow::kCursorSteps;
    const double end = reference.endHours();
    int apart = 0;
    for (int p = kSteps / 2; p < kSteps && apart == 0; ++p) {
        const double at = reference.hoursAfter(reference.momentAt(end * p / kSteps).pass);
        if (std::lround(at / end * kSteps) != p) apart = p;
    }
    ASSERT_GT(apart, 0) << "every pass of " << reference.passes() << " falls on a cursor position";
    TimeCursor* cursor = diagram.controls().Cursore;
    DiagramView* view = diagram.controls().view;
    int third = 0;
    while (view->hoursAt(third) < end / 3) ++third;
    int snapshots = 0;
    QObject::connect(&window.trip(), &TripController::momentShown, &window, [&] { ++snapshots; });
    QObject::connect(&window.trip(), &TripController::movesChanged, &window, [&] { ++snapshots; });
    struct Move {
        const char* how;
        std::function<void()> make;
    };
    const Move moves[] = {
        {"the cursor put by hand", [&] { cursor->setValue(apart); }},
        {"Evento precedente", [&] { click(diagram.controls().EventoPrecedente); }},
        {"Evento successivo", [&] { click(diagram.controls().EventoSuccessivo); }},
        {"a click on the plot", [&] { QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(third, view->height() / 2)); }},
        {"Page Up", [&] { Press(&window, Qt::Key_PageUp); }},
    };
    Told told;
    g_told = &told;
    for (const Move& move : moves) {
        SCOPED_TRACE(move.how);
        told = {};
        snapshots = 0;
        const double before = window.trip().shownHours();
        move.make();
        ASSERT_NE(window.trip().shownHours(), before) << "the move moved nothing";
        EXPECT_EQ(snapshots, 1) << "snapshots of the moment told";
        EXPECT_EQ(told.cursorValues, 1) << "changes of the cursor's value heard";
        EXPECT_LE(told.descriptions, 1) << "changes of the plot's description heard";
        if (move.how == moves[0].how) EXPECT_EQ(cursor->value(), apart) << "the handle left the hand's place";
    }
    g_told = nullptr;
}

}  // namespace
}  // namespace carovana::testing
