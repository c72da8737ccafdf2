// SPDX-License-Identifier: GPL-3.0-or-later
// The space-time diagram's window through the real widgets: opened by "Diagramma", the plan after
// "Convalida", the run over it, "Ripristina", and "Salva..." whole or not at all.
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <fstream>
#include <set>
#include <sstream>

#include <QAccessible>
#include <QComboBox>
#include <QImage>
#include <QMessageBox>
#include <QScreen>
#include <QStyleOptionSlider>

#include "diagram/diagram_file.h"
#include "simulation/tempo_str.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_folder.h"
#include "tests/window/event_waits.h"
#include "tests/window/handlers_fixture.h"
#include "window/diagram/diagram_window.h"
#include "window/diagram/diagram_view.h"
#include "window/destroyed_windows.h"
#include "window/trip/trip_controller.h"

namespace carovana::testing {
namespace {

namespace fs = std::filesystem;

class DiagramWindowTest : public HandlersTest {
protected:
    DiagramWindow& diagram() { return *window.diagram(); }
    QImage shown() { return diagram().controls().view->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    TempDir dir_;
    const fs::path folder_ = dir_.path();
};

TEST_F(DiagramWindowTest, TheButtonOpensOneWindowAndClosingItChangesNothing) {
    EXPECT_EQ(window.controls().Diagramma->geometry(), QRect(264, 15, 89, 25));
    EXPECT_EQ(window.controls().Diagramma->text(), "Diagramma");
    EXPECT_FALSE(diagram().isVisible());
    for (const Phase p : {Phase::NotValidated, Phase::Validated}) {
        if (p == Phase::Validated) click(window.controls().ManValida);
        click(window.controls().Diagramma);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&diagram()));
        EXPECT_EQ(diagram().windowTitle(), "Carovana - Diagramma spazio-tempo");
        EXPECT_TRUE(inState(p));
        diagram().close();
        EXPECT_FALSE(diagram().isVisible());
        EXPECT_TRUE(inState(p)) << "closing the diagram";
        EXPECT_TRUE(window.isVisible());
    }
    // Resizable, unlike the main window.
    click(window.controls().Diagramma);
    diagram().resize(700, 500);
    // What the window system answers to the resize has come once every queued event has.
    ASSERT_TRUE(AfterPostedEvents());
    EXPECT_EQ(diagram().size(), QSize(700, 500));
}

TEST_F(DiagramWindowTest, ThePlanShowsAfterConvalidaAndRipristinaClearsIt) {
    click(window.controls().Diagramma);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&diagram()));
    const QImage empty = shown();
    EXPECT_FALSE(diagram().scene().hasPlan);
    chooseTwoWalkers();
    click(window.controls().ManValida);
    EXPECT_TRUE(diagram().scene().hasPlan);
    EXPECT_FALSE(diagram().scene().hasRun);
    EXPECT_EQ(diagram().scene().plan.participants.size(), 2u);
    EXPECT_NE(shown(), empty) << "the plan is drawn before Via";
    EXPECT_EQ(text(window.controls().Tempo[1]), "0h00m00s") << "planning ahead shows nothing in the main window";
    click(window.controls().Ripristina);
    EXPECT_FALSE(diagram().scene().hasPlan);
    EXPECT_EQ(shown(), empty);
}

TEST_F(DiagramWindowTest, AfterARunTheWindowShowsWhatTheRunnerWrites) {
    click(window.controls().Diagramma);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&diagram()));
    diagram().controls().view->setFixedSize(kDiagramWidth, kDiagramHeight);
    drop(window.controls().SetWalker, 5);
    click(window.controls().ManValida);  // five at 10 km/h on 10 km
    click(window.controls().Via);
    ASSERT_TRUE(inState(Phase::Finished));
    EXPECT_TRUE(diagram().scene().hasRun);
    const fs::path file = folder_ / "runner.png";
    const auto r = RunProcess(CAROVANA_SIM_PATH,
                                            {"--fixed", "10", "--count", "5", "--diagram", file.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const QImage runner = QImage(QString::fromStdString(file.string())).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(runner.size(), shown().size());
    EXPECT_EQ(shown(), runner);
}

TEST_F(DiagramWindowTest, ANestedRunStartsTheDiagramAfresh) {
    click(window.controls().Diagramma);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&diagram()));
    click(window.controls().ManValida);  // 32 at 10 km/h
    std::size_t eventsBeforeTheClear = 0;
    later([&] {
        click(window.controls().Ferma);
        later([&] {
            eventsBeforeTheClear = diagram().controls().view->run().events.size();
            click(window.controls().Ripristina);
            EXPECT_FALSE(diagram().scene().hasPlan);
            chooseTwoWalkers();
            click(window.controls().ManValida);
            click(window.controls().Via);  // runs to its end in here
        });
    });
    click(window.controls().Via);
    EXPECT_GE(eventsBeforeTheClear, 1u);
    const DiagramScene& s = diagram().scene();
    const DiagramRun run = diagram().controls().view->run();
    EXPECT_EQ(s.plan.participants.size(), 2u) << "the inner run's plan";
    ASSERT_FALSE(run.events.empty());
    // Two in the group: their 7 events, none of the outer run's.
    EXPECT_EQ(run.events.size(), 7u);
    EXPECT_EQ(run.hours, run.events.back().hours);
}

// What the diagram's window shows, all of it that a trip changes.
struct DiagramLook {
    QImage picture;
    bool hasPlan = false, hasRun = false;
    std::size_t participants = 0, events = 0;
    double hours = 0;
    int cursor = 0;
    bool cursorEnabled = false, previous = false, next = false;
    QRect cursorPlace;
    std::string moment, description;
};

DiagramLook LookAt(DiagramWindow& d) {
    const DiagramControls& c = d.controls();
    const DiagramRun run = c.view->run();
    return {c.view->grab().toImage().convertToFormat(QImage::Format_RGB32),
            d.scene().hasPlan,
            d.scene().hasRun,
            d.scene().plan.participants.size(),
            run.events.size(),
            run.hours,
            c.Cursore->value(),
            c.Cursore->isEnabled(),
            c.EventoPrecedente->isEnabled(),
            c.EventoSuccessivo->isEnabled(),
            c.Cursore->geometry(),
            c.MomentoMostrato->text().toStdString(),
            c.view->accessibleDescription().toStdString()};
}

// Where in a trip the diagram is first opened.
enum class Moment { Validated, Suspended, Finished, MovedBack, Cleared };

// Two walkers through a trip at full speed to moment m, where there() is called: inside the run,
// suspended at the first drop-off, for Suspended; the run then goes on to its end.
void PlayTo(Carovana& w, Moment m, const std::function<void()>& there) {
    w.controls().Durata->setCurrentIndex(0);
    w.controls().SetWalker->setValue(2);
    Click(w.controls().ManValida);
    if (m == Moment::Validated) {
        there();
        return;
    }
    std::function<void()> watch = [&] {
        if (w.trip().state().Pausa != kSuspended || !w.controls().Passo->isEnabled()) {
            Later(watch);
            return;
        }
        there();
        Click(w.controls().Ferma);  // Riprendi: on to the end
    };
    if (m == Moment::Suspended) {
        Later([&] {
            Click(w.controls().Ferma);
            Later([&] {
                Click(w.controls().Passo);
                Later(watch);
            });
        });
    }
    Click(w.controls().Via);
    if (m == Moment::MovedBack) {
        w.trip().previousEvent();
        w.trip().previousEvent();
    }
    if (m == Moment::Cleared) Click(w.controls().Ripristina);
    if (m != Moment::Suspended) there();
}

// The window is made when it is first asked for: opened at any moment of a trip, it shows what a
// window open all along shows there.
TEST_F(DiagramWindowTest, OpenedLateItShowsWhatAWindowOpenAllAlongShows) {
    const std::pair<Moment, const char*> moments[] = {{Moment::Validated, "validated"},
                                                      {Moment::Suspended, "suspended at the first drop-off"},
                                                      {Moment::Finished, "finished"},
                                                      {Moment::MovedBack, "moved back two events"},
                                                      {Moment::Cleared, "cleared after the run"}};
    for (const auto& [moment, name] : moments) {
        SCOPED_TRACE(name);
        Carovana allAlong, late;
        for (Carovana* w : {&allAlong, &late}) {
            w->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        }
        Click(allAlong.controls().Diagramma);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(allAlong.diagram()));
        DiagramLook expected, got;
        PlayTo(allAlong, moment, [&] { expected = LookAt(*allAlong.diagram()); });
        PlayTo(late, moment, [&] {
            Click(late.controls().Diagramma);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(late.diagram()));
            got = LookAt(*late.diagram());
        });
        ASSERT_FALSE(expected.picture.isNull());
        EXPECT_EQ(got.hasPlan, expected.hasPlan);
        EXPECT_EQ(got.hasRun, expected.hasRun);
        EXPECT_EQ(got.participants, expected.participants);
        EXPECT_EQ(got.events, expected.events);
        EXPECT_EQ(got.hours, expected.hours);
        // "Ripristina" leaves an open window's disabled cursor where the trip left it; a window
        // made after the clear has never shown that trip, and its cursor stands at the start.
        EXPECT_EQ(got.cursor, moment == Moment::Cleared ? 0 : expected.cursor);
        EXPECT_EQ(got.cursorEnabled, expected.cursorEnabled);
        EXPECT_EQ(got.previous, expected.previous);
        EXPECT_EQ(got.next, expected.next);
        EXPECT_EQ(got.cursorPlace, expected.cursorPlace);
        EXPECT_EQ(got.moment, expected.moment);
        EXPECT_EQ(got.description, expected.description);
        EXPECT_EQ(got.picture.size(), expected.picture.size());
        EXPECT_TRUE(got.picture == expected.picture) << "the plot differs";
    }
}

TEST_F(DiagramWindowTest, SalvaWritesEachFormatAndAFailureLeavesTheOldFile) {
    click(window.controls().ManValida);
    click(window.controls().Via);
    for (const char* name : {"d.svg", "d.png", "d.pdf"}) {
        const fs::path file = folder_ / name;
        diagram().useFileChooser([&] { return file.string(); });
        click(diagram().controls().Salva);
        EXPECT_GT(fs::file_size(file), 1000u) << name;
        EXPECT_EQ(diagram().saveFailureNotice(), nullptr) << name;
    }
    EXPECT_NE(FileContents(folder_ / "d.svg").find("</svg>"), std::string::npos);

    // A write that fails half-way (a file-size limit stands in for a full disk) leaves the old file.
    const fs::path keep = folder_ / "keep.png";
    std::ofstream(keep) << "old";
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 512;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    diagram().useFileChooser([&] { return keep.string(); });
    click(diagram().controls().Salva);
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(FileContents(keep), "old");
    ASSERT_NE(diagram().saveFailureNotice(), nullptr);
    EXPECT_TRUE(diagram().saveFailureNotice()->isVisible());
    EXPECT_TRUE(diagram().saveFailureNotice()->text().contains("keep.png"));
    EXPECT_TRUE(diagram().saveFailureNotice()->text().contains(QString::fromUtf8("il file supera la dimensione massima consentita")))
        << diagram().saveFailureNotice()->text().toStdString();
    diagram().saveFailureNotice()->close();

    // Not a regular file, no such folder, no known extension: refused with the reason, in Italian.
    const fs::path fifo = folder_ / "pipe.svg";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        fs::path bad;
        const char* reason;
    } refused[] = {
        {fifo, "non è un file normale."},
        {folder_ / "missing" / "d.svg", "la sua cartella non esiste."},
        {folder_ / "d.txt", "il nome deve finire con .svg, .png o .pdf."},
    };
    for (const auto& [bad, reason] : refused) {
        diagram().useFileChooser([&] { return bad.string(); });
        click(diagram().controls().Salva);
        EXPECT_TRUE(diagram().saveFailureNotice()->isVisible()) << bad;
        const QString told = diagram().saveFailureNotice()->text();
        EXPECT_TRUE(told.contains(QString::fromUtf8(reason))) << bad << ": " << told.toStdString();
        diagram().saveFailureNotice()->close();
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(EntriesOf(folder_), (std::vector<std::string>{"d.pdf", "d.png", "d.svg", "keep.png", "pipe.svg"}));
}

// The notice of a failed save is Italian whole, the writer's reason included.
TEST_F(DiagramWindowTest, AFailedSaveIsToldInItalian) {
    click(window.controls().Diagramma);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&diagram()));
    const fs::path fifo = folder_ / "pipe.svg";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        fs::path path;
        rlim_t fileSizeLimit;  // 0 for none
        const char* reason;
    } cases[] = {
        {folder_ / "missing" / "d.svg", 0, "la sua cartella non esiste"},
        {fifo, 0, "non è un file normale"},
        {folder_ / "d.png", 512, "il file supera la dimensione massima consentita"},
    };
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, SIG_IGN);
    for (const auto& c : cases) {
        diagram().useFileChooser([&] { return c.path.string(); });
        rlimit limit = old;
        if (c.fileSizeLimit > 0) limit.rlim_cur = c.fileSizeLimit;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
        click(diagram().controls().Salva);
        setrlimit(RLIMIT_FSIZE, &old);
        ASSERT_NE(diagram().saveFailureNotice(), nullptr) << c.path;
        EXPECT_EQ(diagram().saveFailureNotice()->text().toStdString(),
                  "Il diagramma non è stato salvato in «" + c.path.string() + "»: " + c.reason +
                      ". Se c'era già un file con quel nome, è rimasto com'era.");
        diagram().saveFailureNotice()->close();
    }
    EXPECT_EQ(EntriesOf(folder_), std::vector<std::string>{"pipe.svg"});
}

// Another X client destroys the notice of a failed save: it counts as closed, nothing stays modal,
// and the next failure shows a notice again; the same for the diagram's window under it.
TEST_F(DiagramWindowTest, ADestroyedNoticeOrWindowIsForgottenAndShownAfreshNextTime) {
    click(window.controls().Diagramma);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&diagram()));
    const fs::path bad = folder_ / "missing" / "d.svg";
    diagram().useFileChooser([&] { return bad.string(); });
    for (QWidget* destroyed : {static_cast<QWidget*>(nullptr), static_cast<QWidget*>(&diagram())}) {
        click(diagram().controls().Salva);
        QMessageBox* notice = diagram().saveFailureNotice();
        ASSERT_NE(notice, nullptr);
        ASSERT_TRUE(notice->isVisible());
        DestroyedWindows::Forget(destroyed != nullptr ? destroyed : notice);
        EXPECT_FALSE(notice->isVisible()) << (destroyed ? "the diagram's window" : "the notice");
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        if (destroyed != nullptr) {
            EXPECT_FALSE(diagram().isVisible());
            click(window.controls().Diagramma);
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&diagram())) << "made afresh";
        }
        click(diagram().controls().Salva);
        EXPECT_TRUE(diagram().saveFailureNotice()->isVisible()) << "a later failure is told again";
        diagram().saveFailureNotice()->close();
    }
}

TEST_F(DiagramWindowTest, ItOpensWholeInsideTheScreensAvailableArea) {
    const QRect room = window.screen()->availableGeometry();
    click(window.controls().Diagramma);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&diagram()));
    const QRect placed = diagram().frameGeometry();
    EXPECT_TRUE(room.contains(placed)) << placed.x() << "," << placed.y() << " " << placed.width() << "x"
                                       << placed.height() << " outside the room of " << room.width() << "x" << room.height();
    if (room.width() < kDiagramWidth) {
        EXPECT_LT(diagram().controls().view->width(), kDiagramWidth) << "made smaller to fit";
    }
    EXPECT_GE(diagram().controls().view->width(), diagram().controls().view->minimumWidth());
}

QAccessibleInterface* Of(QWidget* w) { return QAccessible::queryAccessibleInterface(w); }
QString Read(QWidget* w) {
    QAccessibleTextInterface* text = Of(w)->textInterface();
    return text ? text->text(0, text->characterCount()) : QString();
}

// What a screen reader hears of the plot, the cursor and the moment shown, at the end of a trip,
// at its start and at every event on the way.
TEST_F(DiagramWindowTest, AScreenReaderHearsTheCaseTheCursorsTimeAndTheEventsThere) {
    click(window.controls().Diagramma);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&diagram()));
    chooseTwoWalkers();
    click(window.controls().ManValida);
    QWidget* plot = diagram().controls().view;
    auto description = [&] { return Of(plot)->text(QAccessible::Description).toStdString(); };
    EXPECT_NE(description().find("2 partecipanti a 10 km/h su 10 km"), std::string::npos) << description();
    EXPECT_NE(description().find("Tempo previsto: 0h14m18s"), std::string::npos) << description();
    click(window.controls().Via);
    ASSERT_TRUE(inState(Phase::Finished));

    TimeCursor* cursor = diagram().controls().Cursore;
    QLabel* moment = diagram().controls().MomentoMostrato;
    QAccessibleValueInterface* value = Of(cursor)->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(Of(cursor)->role(), QAccessible::Slider);
    EXPECT_EQ(Of(cursor)->text(QAccessible::Value).toStdString(), "0h14m18s");
    EXPECT_NEAR(value->currentValue().toDouble(), window.trip().reachedHours() * 3600, 1e-6);
    EXPECT_NEAR(value->maximumValue().toDouble(), window.trip().reachedHours() * 3600, 1e-6);
    EXPECT_EQ(Of(moment)->text(QAccessible::Name).toStdString(), "Momento mostrato");
    EXPECT_EQ(Read(moment), moment->text());
    EXPECT_NE(moment->text().toStdString().find("— 0h14m18s: arrivo"), std::string::npos) << text(moment);
    EXPECT_NE(description().find("Al cursore, 0h14m18s: arrivo"), std::string::npos) << description();

    // Set by the screen reader to the start.
    value->setCurrentValue(0.0);
    EXPECT_EQ(window.trip().shownHours(), 0.0);
    EXPECT_EQ(Of(cursor)->text(QAccessible::Value).toStdString(), "0h00m00s");
    EXPECT_EQ(text(moment), "Momento mostrato: 0h00m00s di 0h14m18s — 0h00m00s: salita in moto del partecipante 1");
    EXPECT_EQ(Read(moment), moment->text());
    EXPECT_NE(description().find("Al cursore, 0h00m00s: salita in moto del partecipante 1."), std::string::npos)
        << description();

    // On event by event: each names its own, at the time the cursor reads.
    std::set<std::string> named;
    int steps = 0;
    while (diagram().controls().EventoSuccessivo->isEnabled() && steps++ < 20) {
        click(diagram().controls().EventoSuccessivo);
        const std::string shown = text(moment);
        const std::string time = TempoStr(window.trip().shownHours());
        EXPECT_EQ(Of(cursor)->text(QAccessible::Value).toStdString(), time);
        EXPECT_EQ(text(window.controls().Tempo[0]), time);
        EXPECT_NE(shown.find("— " + time + ": "), std::string::npos) << shown;
        EXPECT_EQ(shown.find("nessun evento"), std::string::npos) << shown;
        EXPECT_TRUE(named.insert(shown.substr(shown.find("— "))).second) << "named twice: " << shown;
    }
    // Two pick-ups, two drop-offs, two arrivals, some of them at one moment.
    EXPECT_GE(named.size(), 3u);
    // Between two events nothing is named.
    cursor->setValue(DiagramWindow::kCursorSteps / 3);
    EXPECT_NE(text(moment).find("— nessun evento in questo momento"), std::string::npos) << text(moment);
}

// While a run plays, the cursor is disabled and its handle stands under the moment the run has reached.
TEST_F(DiagramWindowTest, WhileARunPlaysTheCursorFollowsItsTime) {
    click(window.controls().Diagramma);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&diagram()));
    chooseTwoWalkers();
    window.controls().Durata->setCurrentIndex(window.controls().Durata->findText("5 s"));
    click(window.controls().ManValida);
    TimeCursor* cursor = diagram().controls().Cursore;
    DiagramView* view = diagram().controls().view;
    struct Seen {
        int value;
        double cursorHours, runHours, handleX, timeX;
        bool enabled;
    };
    std::vector<Seen> seen;
    QTimer poll;
    poll.setInterval(40);
    QObject::connect(&poll, &QTimer::timeout, &window, [&] {
        if (!inState(Phase::Running)) return;
        QStyleOptionSlider option;
        option.initFrom(cursor);
        option.orientation = Qt::Horizontal;
        option.minimum = cursor->minimum();
        option.maximum = cursor->maximum();
        option.sliderPosition = option.sliderValue = cursor->value();
        const QRect handle = cursor->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, cursor);
        const QPoint centre = cursor->mapTo(&diagram(), handle.center());
        const DiagramLayout layout = view->layout();
        const double timeX = view->mapTo(&diagram(), QPoint(0, 0)).x() + layout.at({cursor->shownHours(), 0}).x();
        seen.push_back({cursor->value(), cursor->shownHours(), view->run().hours, static_cast<double>(centre.x()),
                        timeX, cursor->isEnabled()});
    });
    poll.start();
    click(window.controls().Via);
    poll.stop();
    ASSERT_TRUE(inState(Phase::Finished));
    ASSERT_GE(seen.size(), 10u) << "a run of 5 s looked at every 40 ms";
    std::set<int> values;
    for (std::size_t k = 0; k < seen.size(); ++k) {
        const Seen& s = seen[k];
        SCOPED_TRACE("look " + std::to_string(k));
        EXPECT_FALSE(s.enabled);
        EXPECT_LE(s.cursorHours, s.runHours) << "ahead of the run";
        EXPECT_NEAR(s.handleX, s.timeX, 2.5) << "the handle is not under the cursor's time";
        if (k > 0) {
            EXPECT_GE(s.value, seen[k - 1].value) << "went back";
        }
        values.insert(s.value);
    }
    EXPECT_GE(values.size(), 5u) << "the cursor stood still";
}

// While a run plays, each frame is drawn over the one before, the strip the run has moved through
// since then drawn again: the picture is at every look the whole picture at that moment, to a few
// levels at the lines' rims (a line cut to the strip rounds its rim a little otherwise), with no
// cursor or line left behind where the run has been.
TEST_F(DiagramWindowTest, WhileARunPlaysEachFrameIsTheWholePictureOfItsMoment) {
    click(window.controls().Diagramma);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&diagram()));
    DiagramView* view = diagram().controls().view;
    view->setFixedSize(kDiagramWidth, kDiagramHeight);
    chooseTwoWalkers();
    window.controls().Durata->setCurrentIndex(window.controls().Durata->findText("5 s"));
    click(window.controls().ManValida);
    int looks = 0, largest = 0, far = 0;
    QTimer poll;
    poll.setInterval(100);
    QObject::connect(&poll, &QTimer::timeout, &window, [&] {
        // A look draws the whole picture besides: a few, so that the run keeps its pace.
        if (!inState(Phase::Running) || looks == 20) return;
        const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage whole = DiagramImage(diagram().scene(), view->run(), view->size());
        ++looks;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb a = shown.pixel(x, y), b = whole.pixel(x, y);
                const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                        std::abs(qBlue(a) - qBlue(b))});
                largest = std::max(largest, d);
                far += d > 32;
            }
        }
    });
    poll.start();
    click(window.controls().Via);
    poll.stop();
    ASSERT_TRUE(inState(Phase::Finished));
    ASSERT_GE(looks, 10) << "a run of 5 s looked at every 100 ms";
    EXPECT_EQ(far, 0) << "pixels further than 32 levels from the whole picture's; the largest " << largest;
    // Once the run has ended, the whole picture to the pixel.
    ASSERT_TRUE(AfterPostedEvents());
    EXPECT_EQ(view->grab().toImage().convertToFormat(QImage::Format_RGB32),
              DiagramImage(diagram().scene(), view->run(), view->size()));
}

}  // namespace
}  // namespace carovana::testing
