// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as the Load step leaves it: controls, per-row sets, run state, track, display.
#include "window/carovana.h"
#include "window/trip/trip_controller.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <QApplication>
#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QTest>
#include <QTimer>

#include "tests/support/pixels.h"
#include "tests/window/qt_print.h"
#include "window/diagram/diagram_window.h"
#include "window/experiments/experiments_window.h"
#include "window/guide/guide_window.h"
#include "window/main/track_view.h"

namespace carovana {
namespace {

// Puts a real main window on the screen for each test of the fixture and compares what it holds
// with fixed expectations: places, captions, enabled states, run state and painted pixels. Tests
// reach the widgets through controls() or by object name, and the run through trip(), so a change
// made on one side can be read back on the other. The tests of the start and of the random
// generator stand outside the fixture, because they need windows that have not been shown, or two
// at once. Windows are not shared between tests, so a test may resize, disable or recolour its own
// without putting it back.
class CarovanaTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.show();
        // Visibility and painting are only meaningful once the window is exposed. A failed
        // assertion here makes the test framework skip the body of the test.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Looks a widget up by object name at any depth below the window. A missing one is recorded as
    // a failure but the test goes on, so the caller must check for null before using the result.
    template <typename W = QWidget>
    W* named(const char* name) {
        W* widget = window.findChild<W*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    Carovana window;
};

// Reads the text a user sees from whichever kind of widget this is. Push buttons and radio buttons
// share the button branch; scroll bars and plain frames have no caption and give an empty string,
// which is what the layout table expects of them.
QString Caption(const QWidget* w) {
    if (auto* label = qobject_cast<const QLabel*>(w)) return label->text();
    if (auto* box = qobject_cast<const QLineEdit*>(w)) return box->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(w)) return button->text();
    if (auto* frame = qobject_cast<const QGroupBox*>(w)) return frame->title();
    return {};
}

// The vertical part is masked out, so a box centred both ways still compares equal to
// AlignHCenter. Widgets other than labels and text boxes give no alignment.
Qt::Alignment Horizontal(const QWidget* w) {
    if (auto* label = qobject_cast<const QLabel*>(w)) return label->alignment() & Qt::AlignHorizontal_Mask;
    if (auto* box = qobject_cast<const QLineEdit*>(w)) return box->alignment() & Qt::AlignHorizontal_Mask;
    return {};
}

QColor TextColour(const QWidget* w) { return w->palette().color(QPalette::WindowText); }

TEST_F(CarovanaTest, WindowHasItsCaptionFixedClientAreaAndPlace) {
    EXPECT_EQ(window.windowTitle(), "Carovana - Almanacco");
    EXPECT_EQ(window.size(), QSize(1224, 637));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(window.minimumSize(), QSize(1224, 637));
    EXPECT_EQ(window.maximumSize(), QSize(1224, 637));
    EXPECT_EQ(window.pos(), QPoint(0, 0));
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    // With CustomizeWindowHint set, the title bar has only what is asked for, so each of these
    // buttons must be absent by its own flag.
    for (Qt::WindowType absent : {Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint,
                                  Qt::WindowMaximizeButtonHint, Qt::WindowCloseButtonHint}) {
        EXPECT_FALSE(flags & absent) << "flag " << absent;
    }
    // The icon comes right after the first paint.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.windowIcon().isNull(); }));
    EXPECT_EQ(window.windowIcon().availableSizes(), QList<QSize>{QSize(48, 48)});
}

// The windows of type W among w's children (the guide's class has no meta-object of its own).
template <typename W>
std::vector<W*> WindowsIn(QWidget& w) {
    std::vector<W*> found;
    // A window that has a parent is still among its parent's children, so this finds the secondary
    // windows that w owns and no others. The search goes to any depth.
    for (QWidget* child : w.findChildren<QWidget*>()) {
        if (auto* window = dynamic_cast<W*>(child)) found.push_back(window);
    }
    return found;
}

// A window shown where nothing exposes it is never painted: it has its icon all the same. The
// window here is told it is shown and never is.
TEST(CarovanaStart, AWindowNeverPaintedHasItsIconAfterASecond) {
    Carovana w;
    QShowEvent shown;
    // The event is sent straight to the window without a call to show(), so its show handling runs
    // while no paint can follow.
    QCoreApplication::sendEvent(&w, &shown);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.windowIcon().isNull(); }, 10000));
    // The clock starts just after the event, so it can read a little less than the full second;
    // the limit of 900 ms leaves room for that. An icon set by a paint would come far sooner.
    EXPECT_GE(clock.elapsed(), 900) << "set before the second was up: the window was painted";
    EXPECT_EQ(w.windowIcon().availableSizes(), QList<QSize>{QSize(48, 48)});
}

// Counts over the whole application, not below one main window. A caller must therefore compare
// with a count taken beforehand, as other windows may already be open.
int ExperimentsWindowsOpen() {
    const QWidgetList all = QApplication::topLevelWidgets();
    return static_cast<int>(std::count_if(all.begin(), all.end(), [](QWidget* w) { return qobject_cast<ExperimentsWindow*>(w) != nullptr; }));
}

// The start waits for nothing it does not show: the windows opened on request are made when first
// asked for, once each, and the icon is read once the window has been painted.
TEST(CarovanaStart, TheOtherWindowsAreMadeAtFirstUseAndTheIconAfterThePaint) {
    const int experimentsBefore = ExperimentsWindowsOpen();
    Carovana w;
    // Taken before show(), these checks cover what the constructor alone has made: no icon, no
    // diagram, no guide and no further experiments window.
    EXPECT_TRUE(w.windowIcon().isNull());
    EXPECT_TRUE(WindowsIn<DiagramWindow>(w).empty());
    EXPECT_TRUE(WindowsIn<GuideWindow>(w).empty());
    EXPECT_EQ(ExperimentsWindowsOpen(), experimentsBefore);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.windowIcon().isNull(); }));
    // The first round creates the windows. The second must find the same ones again, so the counts
    // stay at one and do not grow to two.
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k == 0 ? "first click" : "second click");
        w.controls().Diagramma->click();
        ASSERT_EQ(WindowsIn<DiagramWindow>(w).size(), 1u);
        EXPECT_EQ(WindowsIn<DiagramWindow>(w).front(), w.diagram());
        EXPECT_TRUE(w.diagram()->isVisible());
        w.controls().Esperimenti->click();
        EXPECT_EQ(ExperimentsWindowsOpen(), experimentsBefore + 1);
        EXPECT_TRUE(w.experiments()->isVisible());
        w.controls().Guida->click();
        ASSERT_EQ(WindowsIn<GuideWindow>(w).size(), 1u);
        EXPECT_EQ(WindowsIn<GuideWindow>(w).front(), w.guide());
        EXPECT_TRUE(w.guide()->isVisible());
        // Closing them gives the second round something to prove: its clicks must bring back a
        // closed window, not merely leave an open one in view. The casts give the three pointers
        // the common type the list needs.
        for (QWidget* other : {static_cast<QWidget*>(w.diagram()), static_cast<QWidget*>(w.experiments()),
                               static_cast<QWidget*>(w.guide())}) {
            other->close();
        }
    }
}

// A software centre offers the program to screens that hold its window whole: the smallest display
// the AppStream description asks for is the window's size as laid out at scale 1.
TEST_F(CarovanaTest, MetainfoAsksForAScreenThatHoldsTheWindow) {
    // The path is a macro set outside this source, so it is printed if the file cannot be opened.
    std::ifstream file(CAROVANA_METAINFO_PATH);
    ASSERT_TRUE(file) << CAROVANA_METAINFO_PATH;
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    // Reads one display length by its side. The expression wants the attributes in exactly this
    // order and spacing; when nothing matches, the result is -1, which no window size equals, so
    // the comparison fails with a plain number.
    const auto asked = [&](const std::string& side) {
        const std::regex length("<display_length side=\"" + side + "\" compare=\"ge\">([0-9]+)</display_length>");
        std::smatch found;
        return std::regex_search(text, found, length) ? std::stoi(found[1]) : -1;
    };
    const QSize size = window.size();
    // The sides are named by length, not by direction: for 1224 x 637 the longest is the width and
    // the shortest the height.
    EXPECT_EQ(asked("longest"), std::max(size.width(), size.height()));
    EXPECT_EQ(asked("shortest"), std::min(size.width(), size.height()));
    EXPECT_NE(text.find("<requires>"), std::string::npos) << "the lengths are not required";
}

// Every designed control at its place, in its container, with its caption and alignment.
TEST_F(CarovanaTest, DesignedControlsSitWhereTheLayoutPutsThem) {
    // An empty alignment marks the rows whose alignment is not checked, such as frames, buttons
    // and scroll bars.
    constexpr Qt::Alignment kAny{};
    // Places are relative to the container, not to the window. Via at (8, 16) inside Frame3 at
    // (736, 584) therefore appears at (744, 600) in the window. Moving a control to another
    // container changes its expected place as well as its container's name.
    const struct {
        const char* name;
        const char* container;
        QRect place;
        const char* caption;
        Qt::Alignment alignment;
    } cases[] = {
        {"Sfondo", "Carovana", {22, 0, 1014, 485}, "", kAny},
        {"Label6", "Carovana", {2, 483, 17, 17}, "Vi", Qt::AlignRight},
        {"Label10", "Carovana", {1038, 483, 57, 25}, "Tempo in moto", Qt::AlignHCenter},
        {"Label11", "Carovana", {1038, 512, 57, 25}, "o tempo complessivo", Qt::AlignHCenter},
        {"Label7", "Carovana", {1096, 483, 57, 17}, "d0", Qt::AlignHCenter},
        {"Label8", "Carovana", {1136, 483, 57, 17}, "d1", Qt::AlignHCenter},
        {"Label9", "Carovana", {1176, 483, 57, 17}, "d2", Qt::AlignHCenter},
        {"Frame2", "Carovana", {24, 488, 361, 97}, "Dati generali", kAny},
        {"Label1", "Frame2", {8, 24, 137, 17}, "Numero partecipanti", Qt::AlignHCenter},
        {"SetWalker", "Frame2", {8, 48, 167, 17}, "", kAny},
        {"NumWalker", "Frame2", {80, 72, 25, 19}, "32", Qt::AlignHCenter},
        {"Label2", "Frame2", {200, 24, 137, 17}, "Lunghezza percorso (Km)", Qt::AlignHCenter},
        {"PathLen", "Frame2", {184, 48, 167, 17}, "", kAny},
        {"Path", "Frame2", {264, 72, 25, 19}, "10", Qt::AlignHCenter},
        {"Frame1", "Carovana", {400, 488, 289, 97}, "Definizione velocità dei partecipanti", kAny},
        {"VelType(0)", "Frame1", {8, 16, 57, 25}, "Fissa", kAny},
        {"VelFix", "Frame1", {80, 20, 25, 19}, "10", Qt::AlignHCenter},
        {"SetFix", "Frame1", {112, 21, 167, 17}, "", kAny},
        {"VelType(1)", "Frame1", {8, 40, 73, 25}, "Random", kAny},
        {"VelRandom", "Frame1", {80, 44, 25, 19}, "20", Qt::AlignHCenter},
        {"SetRandom", "Frame1", {112, 45, 167, 17}, "", kAny},
        {"VelType(2)", "Frame1", {8, 64, 73, 25}, "Manuale", kAny},
        {"ManOnOff", "Frame1", {80, 68, 25, 17}, "On", kAny},
        {"ManValida", "Frame1", {168, 68, 57, 17}, "Convalida", kAny},
        {"Frame4", "Carovana", {696, 488, 337, 97}, "Esito", kAny},
        {"Label3", "Frame4", {8, 36, 89, 17}, "Tempo impiegato", Qt::AlignLeft},
        {"Tempo(0)", "Frame4", {104, 32, 65, 19}, "0h00m00s", Qt::AlignHCenter},
        {"Label5", "Frame4", {8, 68, 89, 17}, "Tempo previsto", Qt::AlignLeft},
        {"Tempo(1)", "Frame4", {104, 64, 65, 19}, "0h00m00s", Qt::AlignHCenter},
        {"Label4", "Frame4", {224, 32, 89, 17}, "Giunti alla meta", Qt::AlignLeft},
        {"Giunti", "Frame4", {200, 48, 129, 19}, "0/0 + 0/0 = 0/0", Qt::AlignHCenter},
        {"Frame3", "Carovana", {736, 584, 265, 49}, "Comandi", kAny},
        {"Via", "Frame3", {8, 16, 57, 25}, "Via", kAny},
        {"Ferma", "Frame3", {72, 16, 57, 25}, "Sospendi", kAny},
        {"Ripristina", "Frame3", {136, 16, 57, 25}, "Ripristina", kAny},
        {"Fine", "Frame3", {200, 16, 57, 25}, "Esci", kAny},
    };
    for (const auto& c : cases) {
        const QWidget* w = named(c.name);
        // The lookup has already recorded the failure; skipping the row lets the remaining
        // controls be checked in the same run.
        if (!w) continue;
        EXPECT_EQ(w->parentWidget()->objectName(), c.container) << c.name;
        EXPECT_EQ(w->geometry(), c.place) << c.name;
        EXPECT_EQ(Caption(w), QString::fromUtf8(c.caption)) << c.name;
        if (c.alignment) {
            EXPECT_EQ(Horizontal(w), c.alignment) << c.name;
        }
    }
    // Of the two legends beside the rows, Label10 is red while Label11 keeps the colour of the
    // ordinary legends, whatever the desktop's palette makes it.
    EXPECT_EQ(TextColour(named("Label10")), QColor(255, 0, 0));
    EXPECT_EQ(TextColour(named("Label11")), TextColour(named("Label7")));
}

TEST_F(CarovanaTest, ScrollBarsHaveTheirRangesLargeStepsAndValues) {
    // Of the manual bars, the template, the first copy and the last stand for the set: the copies
    // must carry over the template's range and steps.
    const struct {
        const char* name;
        QScrollBar* bar;
        int min, max, largeStep, value;
    } cases[] = {
        {"SetWalker", window.controls().SetWalker, 2, 32, 10, 32},
        {"PathLen", window.controls().PathLen, 1, 50, 10, 10},
        {"SetFix", window.controls().SetFix, 1, 99, 10, 10},
        {"SetRandom", window.controls().SetRandom, 1, 99, 10, 20},
        {"SetManual(0)", window.controls().SetManual[0], 1, 99, 10, 10},
        {"SetManual(1)", window.controls().SetManual[1], 1, 99, 10, 10},
        {"SetManual(32)", window.controls().SetManual[32], 1, 99, 10, 10},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.bar->orientation(), Qt::Horizontal) << c.name;
        EXPECT_EQ(c.bar->minimum(), c.min) << c.name;
        EXPECT_EQ(c.bar->maximum(), c.max) << c.name;
        EXPECT_EQ(c.bar->singleStep(), 1) << c.name;
        EXPECT_EQ(c.bar->pageStep(), c.largeStep) << c.name;
        EXPECT_EQ(c.bar->value(), c.value) << c.name;
    }
}

// A Change comes when the value has changed: by an arrow, beside the thumb, on release of a
// dragged thumb or from code; never while the thumb is dragged, nor for an unchanged value.
TEST_F(CarovanaTest, ScrollBarsReportAChangeOnlyWhenTheirValueHasChanged) {
    // The template, member 0, is left out; the 32 manual bars that belong to rows are all tried
    // with the four general ones.
    std::vector<QScrollBar*> bars = {window.controls().SetWalker, window.controls().PathLen, window.controls().SetFix, window.controls().SetRandom};
    for (int i = 1; i <= kMaxParticipants; ++i) bars.push_back(window.controls().SetManual[i]);
    for (QScrollBar* bar : bars) {
        const QString name = bar->objectName();
        std::vector<int> changes;
        QObject::connect(bar, &QScrollBar::valueChanged, [&](int v) { changes.push_back(v); });
        // One above the minimum differs from the value every bar starts with, so the first set is
        // a real change. It also leaves room for the steps below: SetWalker goes from 3 to 14 and
        // its limit is 32.
        const int start = bar->minimum() + 1;

        bar->setValue(start);
        // Setting the same value again must add nothing, which is why a single entry is expected.
        bar->setValue(start);
        EXPECT_EQ(changes, std::vector<int>{start}) << qPrintable(name) << ": set from code";

        changes.clear();
        // The arrow adds 1 and the press beside the thumb adds 10 more: from 2 the bar reports 3,
        // then 13.
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        EXPECT_EQ(changes, (std::vector<int>{start + 1, start + 11}))
            << qPrintable(name) << ": arrow, then beside the thumb";

        changes.clear();
        // Holding the slider down stands for a drag. The position moves twice while the value
        // stays where it was, and letting go reports the last position only: with a start of 2,
        // the position 7 is never reported and 8 is reported once.
        bar->setSliderDown(true);
        bar->setSliderPosition(start + 5);
        bar->setSliderPosition(start + 6);
        EXPECT_TRUE(changes.empty()) << qPrintable(name) << ": while dragged";
        bar->setSliderDown(false);
        EXPECT_EQ(changes, std::vector<int>{start + 6}) << qPrintable(name) << ": on release";
    }
}

TEST_F(CarovanaTest, TextBoxesAreReadOnlyAndCentred) {
    const QList<QLineEdit*> boxes = window.findChildren<QLineEdit*>();
    // The count catches a text box added without being listed here, and also proves that the loop
    // below has something to check.
    EXPECT_EQ(boxes.size(), 7);  // NumWalker, Path, VelFix, VelRandom, Tempo(0), Tempo(1), Giunti
    for (const QLineEdit* box : boxes) {
        EXPECT_TRUE(box->isReadOnly()) << qPrintable(box->objectName());
        EXPECT_EQ(box->alignment(), Qt::AlignCenter) << qPrintable(box->objectName());
    }
}

// The window as first shown, point by point.
TEST_F(CarovanaTest, FirstShownStateEnablesOnlyWhatCanBeUsedBeforeAValidation) {
    // Each control is asked for its effective state, which includes that of its frame. All four
    // frames are enabled, so a control found disabled was disabled itself.
    const struct {
        const char* name;
        QWidget* control;
        bool enabled;
    } cases[] = {
        {"Frame1", window.controls().Frame1, true},       {"Frame2", window.controls().Frame2, true},
        {"Frame3", window.controls().Frame3, true},       {"Frame4", window.controls().Frame4, true},
        {"Via", window.controls().Via, false},            {"Ferma", window.controls().Ferma, false},
        {"Ripristina", window.controls().Ripristina, false}, {"Fine", window.controls().Fine, true},
        {"ManValida", window.controls().ManValida, true}, {"ManOnOff", window.controls().ManOnOff, false},
        {"SetFix", window.controls().SetFix, true},       {"SetRandom", window.controls().SetRandom, false},
        {"SetWalker", window.controls().SetWalker, true}, {"PathLen", window.controls().PathLen, true},
        {"VelType(0)", window.controls().VelType[0], true}, {"VelType(1)", window.controls().VelType[1], true},
        {"VelType(2)", window.controls().VelType[2], true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.control->isEnabled(), c.enabled) << c.name;
        // Controls that cannot be used yet are greyed, not hidden.
        EXPECT_TRUE(c.control->isVisible()) << c.name;
    }
    EXPECT_EQ(window.controls().Ferma->text(), "Sospendi");
    EXPECT_EQ(window.controls().ManOnOff->text(), "On");
    EXPECT_EQ(window.controls().velTypeGroup->checkedId(), 0);
    EXPECT_TRUE(window.controls().VelType[0]->isChecked());
    EXPECT_EQ(window.controls().Tempo[0]->text(), "0h00m00s");
    EXPECT_EQ(window.controls().Tempo[1]->text(), "0h00m00s");
    EXPECT_EQ(window.controls().Giunti->text(), "0/0 + 0/0 = 0/0");

    for (int i = 1; i <= kMaxParticipants; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(window.controls().VelLabel[i]->text(), "10");
        EXPECT_EQ(window.controls().Impiegato[i]->text(), "0h00m00s");
        // At the start the legs show a literal comma whatever the system's locale. Texts written
        // by a run use the locale's decimal point instead, so the two can differ on the same
        // screen.
        for (QLabel* leg : {window.controls().d0[i], window.controls().d1[i], window.controls().d2[i]}) EXPECT_EQ(leg->text(), "0,000");
        for (QLabel* label : {window.controls().VelLabel[i], window.controls().Impiegato[i], window.controls().d0[i], window.controls().d1[i], window.controls().d2[i]}) {
            EXPECT_TRUE(label->isVisible()) << qPrintable(label->objectName());
        }
        // The manual bars lie over the track and stay hidden at first, although they already hold
        // their value of 10.
        EXPECT_FALSE(window.controls().SetManual[i]->isVisible());
    }
}

TEST_F(CarovanaTest, LoadStepGivesTheRunStateItsDefaultsAndNothingElse) {
    const RunState& s = window.trip().state();
    EXPECT_EQ(s.VelFissa, 10);
    // Entry 0 holds 20, the value SetRandom starts with, while the entries of the 32 rows start at
    // 10.
    EXPECT_EQ(s.VelRnd[0], 20);
    for (int i = 1; i <= kMaxParticipants; ++i) {
        EXPECT_EQ(s.VelRnd[i], 10) << i;
        EXPECT_EQ(s.VelMan[i], 10) << i;
    }
    EXPECT_FALSE(s.ManEdit);
    // Loading leaves the number of participants at 0 even though SetWalker already shows 32: the
    // bar's value is not copied into the run state at this step.
    EXPECT_EQ(s.NumPart, 0);
    // This loop starts at 0, not 1, so the entry that belongs to no participant is checked as
    // well.
    for (int i = 0; i <= kMaxParticipants; ++i) {
        EXPECT_EQ(s.Vel[i], 0) << i;
        EXPECT_EQ(s.Colore[i], 0u) << i;
    }
    for (Colour c : s.Palette) EXPECT_EQ(c, 0u);
    EXPECT_FALSE(s.Concluso);
    EXPECT_EQ(s.Pausa, kRunning);
}

using Members = std::array<QWidget*, kTableSize>;

// Copies members 0 to 32 of a set into an array of plain widget pointers, so that sets of labels
// and of scroll bars fit in one table. The array starts out null, so a place that is not filled
// stays null.
template <typename Set>
Members MembersOf(const Set& set) {
    Members members{};
    for (int i = 0; i <= kMaxParticipants; ++i) members[i] = set[i];
    return members;
}

// Each per-row set holds the members 0..32: member 0 the hidden template, the copies in their rows.
TEST_F(CarovanaTest, PerRowSetsHoldTheTemplateAndThirtyTwoCopies) {
    // The tops follow from the row: VelLabel 1 is at 15 - 12 = 3 and VelLabel 32 at 480 - 12 =
    // 468. SetManual sits one pixel higher by its own formula, within the track view, not the
    // window.
    const struct {
        const char* name;
        Members members;
        QWidget* container;
        int left, topAtRowZero, width, height;  // member i's top is 15i + topAtRowZero
        Qt::Alignment alignment;
        bool shown;
    } sets[] = {
        {"VelLabel", MembersOf(window.controls().VelLabel), &window, 2, -12, 17, 17, Qt::AlignRight, true},
        {"SetManual", MembersOf(window.controls().SetManual), window.controls().trackView, 12, -13, 167, 12, {}, false},
        {"Impiegato", MembersOf(window.controls().Impiegato), &window, 1038, -12, 57, 17, Qt::AlignHCenter, true},
        {"d0", MembersOf(window.controls().d0), &window, 1104, -12, 33, 17, Qt::AlignRight, true},
        {"d1", MembersOf(window.controls().d1), &window, 1144, -12, 33, 17, Qt::AlignRight, true},
        {"d2", MembersOf(window.controls().d2), &window, 1184, -12, 33, 17, Qt::AlignRight, true},
    };
    for (const auto& set : sets) {
        // Gathering the pointers in a set shows that they are distinct: a widget entered under two
        // indexes would leave fewer than 33.
        std::set<QWidget*> members;
        for (int i = 0; i <= kMaxParticipants; ++i) {
            QWidget* m = set.members[i];
            ASSERT_NE(m, nullptr) << set.name << "(" << i << ")";
            members.insert(m);
            EXPECT_EQ(m->parentWidget(), set.container) << set.name << "(" << i << ")";
            // Every template is designed at the top of the window or of the track.
            const int top = i == 0 ? 3 : 15 * i + set.topAtRowZero;
            // The template keeps its designed top of 3, since the row formula would put it above
            // the edge, at -12 or -13.
            EXPECT_EQ(m->geometry(), QRect(set.left, top, set.width, set.height))
                << set.name << "(" << i << ")";
            if (set.alignment) {
                EXPECT_EQ(Horizontal(m), set.alignment) << set.name << "(" << i << ")";
            }
            EXPECT_EQ(m->isVisible(), i > 0 && set.shown) << set.name << "(" << i << ")";
        }
        EXPECT_EQ(members.size(), 33u) << set.name;
        // No member beyond 32 exists: the container holds exactly the set's 33 controls.
        EXPECT_EQ(set.container->findChildren<QWidget*>(set.name, Qt::FindDirectChildrenOnly).size(), 33)
            << set.name;
    }
    // The track view lies inside Sfondo, so the manual bars are drawn over the track and move with
    // it.
    EXPECT_TRUE(window.controls().Sfondo->isAncestorOf(window.controls().SetManual[1]));
    EXPECT_EQ(window.controls().VelLabel[1]->y(), 3);
    EXPECT_EQ(window.controls().VelLabel[32]->y(), 468);
    EXPECT_EQ(window.controls().SetManual[1]->y(), 2);
    EXPECT_EQ(window.controls().SetManual[32]->y(), 467);
}

// The captions, and the widest texts a run writes into the row labels, fit their boxes: on one
// line, or on two where a legend wraps.
TEST_F(CarovanaTest, TextsFitTheirLabels) {
    // The longest leg is written as a run would write it, with the locale's own decimal point,
    // because the width depends on that character.
    const QString point = QLocale::system().decimalPoint();
    std::vector<std::pair<const QLabel*, QString>> texts;
    // Takes each label with the text it has now; the long texts a run can produce are added after
    // it, measured in the last row as its labels have the same size as the others.
    for (const QLabel* label : window.findChildren<QLabel*>()) texts.emplace_back(label, label->text());
    texts.emplace_back(window.controls().VelLabel[32], "99");
    texts.emplace_back(window.controls().Impiegato[32], "19h18m40s");
    texts.emplace_back(window.controls().d0[32], "50" + point + "000");
    for (const auto& [label, text] : texts) {
        const QFontMetrics metrics(label->font());
        const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
        // The rectangle has the label's width but ample height, so wrapped text can take as many
        // lines as it needs. A legend that runs to three lines then shows up in the height check
        // instead of being cut off.
        const QRect needed = metrics.boundingRect(QRect(0, 0, label->width(), 1000), flags, text);
        const int lines = label->wordWrap() ? 2 : 1;
        const std::string what = label->objectName().toStdString() + " \"" + text.toStdString() + "\"";
        EXPECT_LE(needed.width(), label->width()) << what;
        // Height is measured in lines of the label's own font, so the check holds for whatever
        // font the system supplies.
        EXPECT_LE(needed.height(), lines * metrics.lineSpacing()) << what;
    }
}

TEST_F(CarovanaTest, VelTypeKeepsExactlyOneOptionSelectedAndReportsEachChange) {
    std::vector<int> selected;
    // The group signals both the option that goes off and the one that comes on. Only the latter
    // is kept, so one change of selection gives one entry.
    QObject::connect(window.controls().velTypeGroup, &QButtonGroup::idToggled, [&](int k, bool on) {
        if (on) selected.push_back(k);
    });
    auto checkedOptions = [&] {
        std::vector<int> on;
        for (int k = 0; k < 3; ++k) {
            if (window.controls().VelType[k]->isChecked()) on.push_back(k);
        }
        return on;
    };

    // Four attempts are made, two by mouse and two from code, and each second one selects what is
    // already selected. Only 2 and then 0 may be reported.
    QTest::mouseClick(window.controls().VelType[2], Qt::LeftButton);
    EXPECT_EQ(checkedOptions(), std::vector<int>{2});
    QTest::mouseClick(window.controls().VelType[2], Qt::LeftButton);  // already selected: no change
    window.controls().VelType[0]->setChecked(true);                    // from code
    EXPECT_EQ(checkedOptions(), std::vector<int>{0});
    window.controls().VelType[0]->setChecked(true);
    EXPECT_EQ(selected, (std::vector<int>{2, 0}));
}

// A disabled frame makes its controls unusable; enabled again, each is as it was before.
TEST_F(CarovanaTest, FramesSwitchTheirControlsWhileEachKeepsItsOwnState) {
    int validations = 0;
    QObject::connect(window.controls().ManValida, &QPushButton::clicked, [&] { ++validations; });

    // Only the two frames are disabled here; the controls inside are not touched, and each reports
    // itself disabled because its parent is.
    window.controls().Frame1->setEnabled(false);
    window.controls().Frame2->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{window.controls().SetFix, window.controls().ManValida, window.controls().VelType[1],
                                                      window.controls().SetWalker, window.controls().PathLen}) {
        EXPECT_FALSE(w->isEnabled()) << qPrintable(w->objectName());
    }
    QTest::mouseClick(window.controls().ManValida, Qt::LeftButton);
    // The click is delivered to a disabled button, which must swallow it: the count stays at 0 and
    // becomes 1 only after the frames are enabled again.
    EXPECT_EQ(validations, 0);

    window.controls().Frame1->setEnabled(true);
    window.controls().Frame2->setEnabled(true);
    EXPECT_TRUE(window.controls().SetFix->isEnabled());
    EXPECT_TRUE(window.controls().SetWalker->isEnabled());
    // These two were disabled on their own account before the frames were, so enabling the frames
    // must not wake them.
    EXPECT_FALSE(window.controls().SetRandom->isEnabled());
    EXPECT_FALSE(window.controls().ManOnOff->isEnabled());
    QTest::mouseClick(window.controls().ManValida, Qt::LeftButton);
    EXPECT_EQ(validations, 1);
}

bool IsWhite(QRgb p) { return testing::ColourOf(p) == kWhite; }
bool IsBlack(QRgb p) { return testing::ColourOf(p) == kBlack; }

TEST_F(CarovanaTest, LoadStepBuildsTheTrackWithWhiteStartMarkers) {
    const Track& track = window.trip().track();
    // Row 0 is white all through, unlike the numbered rows, which are white only in their first
    // kMarkerWidth columns. It must never reach the screen, as the pixel check below confirms.
    EXPECT_EQ(track.colour(0), kWhite);  // the template
    for (int i = 1; i <= kTrackRows; ++i) {
        for (int x = 0; x < kTrackColumns; ++x) {
            ASSERT_EQ(track.colourAt(i, x), x < kMarkerWidth ? kWhite : kBlack) << "row " << i << " column " << x;
        }
    }

    // What Sfondo shows: the cells inside its 2-pixel border, the finish line over them, the
    // template nowhere (it would be a white line from (0, 0) to (0, 15)).
    EXPECT_EQ(window.controls().trackView->geometry(), QRect(2, 2, 1010, 481));
    const QImage shown = window.controls().Sfondo->grab().toImage();
    ASSERT_EQ(shown.size(), QSize(1014, 485));
    // Translates track coordinates into those of the grabbed picture, which includes the border.
    auto at = [&](int x, int y) { return shown.pixel(x + 2, y + 2); };
    for (int y = 0; y < 481; ++y) {
        const int row = (y + 12) / 15;
        const bool inRow = row >= 1 && row <= kTrackRows && y <= 15 * row - 2;
        for (int x = 0; x < 1010; ++x) {
            // The finish line runs through the gaps between rows too, so its column is white at
            // any height.
            const bool white = x == kFinishColumn || (inRow && x < kMarkerWidth);
            ASSERT_TRUE(white ? IsWhite(at(x, y)) : IsBlack(at(x, y))) << "pixel " << x << ", " << y;
        }
    }
    EXPECT_FALSE(IsBlack(shown.pixel(0, 240)));     // the border
    EXPECT_FALSE(IsBlack(shown.pixel(1013, 240)));  // over columns 1010..1013
}

// Showing n rows makes Sfondo 15n + 4 pixels high; the drawing area follows inside the border.
TEST_F(CarovanaTest, TrackFollowsTheHeightOfSfondo) {
    // Five rows give a height of 79, of which the border takes 4, leaving 75 for the drawing area.
    window.controls().Sfondo->resize(1014, 15 * 5 + 4);
    EXPECT_EQ(window.controls().trackView->geometry(), QRect(2, 2, 1010, 75));
    const QImage shown = window.controls().Sfondo->grab().toImage();
    ASSERT_EQ(shown.size(), QSize(1014, 79));
    EXPECT_TRUE(IsWhite(shown.pixel(2, 2 + 15 * 5 - 2)));  // the last line of row 5's start marker
    EXPECT_TRUE(IsWhite(shown.pixel(2 + kFinishColumn, 2 + 74)));
    EXPECT_FALSE(IsBlack(shown.pixel(500, 78)));          // the border below it
}

TEST_F(CarovanaTest, RunTextsGoToTheirControlsAndRowsOnly) {
    // All four texts are given before the event loop turns, so none may reach its control yet. The
    // different values make a text that lands in the wrong box visible.
    window.trip().showPredicted("0h14m18s");
    window.trip().showElapsed("0h00m01s");
    window.trip().showArrivals("2/3 + 1/2 = 3/5");
    window.trip().showImpiegato(7, "0h05m05s");
    // Gathered for the next frame, then handed over by the event loop within one frame.
    EXPECT_EQ(window.controls().Tempo[0]->text(), "0h00m00s");
    QElapsedTimer frame;
    frame.start();
    // Turns the event loop until the first text arrives or a second has passed. Without that
    // limit, a text that is never handed over would hang the test.
    while (window.controls().Tempo[0]->text() == "0h00m00s" && frame.elapsed() < 1000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    // The limit is wider than one frame to allow for a busy machine, yet far below the second at
    // which the loop gives up.
    EXPECT_LT(frame.elapsed(), 100);
    EXPECT_EQ(window.controls().Tempo[1]->text(), "0h14m18s");
    EXPECT_EQ(window.controls().Tempo[0]->text(), "0h00m01s");
    EXPECT_EQ(window.controls().Giunti->text(), "2/3 + 1/2 = 3/5");
    EXPECT_EQ(window.controls().Impiegato[7]->text(), "0h05m05s");
    // Rows 6 and 8 catch a text written one row too early or too late.
    EXPECT_EQ(window.controls().Impiegato[6]->text(), "0h00m00s");
    EXPECT_EQ(window.controls().Impiegato[8]->text(), "0h00m00s");

    const QString point = QLocale::system().decimalPoint();
    window.trip().showLegs(5, 2.5, 7.5, 0.0);
    // Hands the gathered texts over at once, so the legs can be read without waiting for the next
    // frame.
    window.trip().flushTexts();
    // Three decimals are written whatever the number: 2.5 km becomes 2,500 or 2.500, depending on
    // the locale.
    EXPECT_EQ(window.controls().d0[5]->text(), "2" + point + "500");
    EXPECT_EQ(window.controls().d1[5]->text(), "7" + point + "500");
    EXPECT_EQ(window.controls().d2[5]->text(), "0" + point + "000");
    // The neighbouring rows were not written, so they still have the literal comma they started
    // with.
    EXPECT_EQ(window.controls().d0[4]->text(), "0,000");
    EXPECT_EQ(window.controls().d0[6]->text(), "0,000");

    window.controls().PathLen->setValue(37);
    // The length is read back through the run's side, which must follow the bar without a
    // validation in between.
    EXPECT_EQ(window.trip().pathLength(), 37);
}

TEST_F(CarovanaTest, RowTextColourPaintsTheFiveLabelsOfThatRow) {
    // The default colour comes from the desktop's palette, so it is recorded here instead of being
    // assumed black.
    const QColor before = TextColour(window.controls().VelLabel[3]);
    window.trip().setRowTextColour(3, kRed);
    for (QLabel* label : {window.controls().Impiegato[3], window.controls().VelLabel[3], window.controls().d0[3], window.controls().d1[3], window.controls().d2[3]}) {
        EXPECT_EQ(TextColour(label), QColor(255, 0, 0)) << qPrintable(label->objectName());
    }
    // The template and the rows on either side must keep their colour: labels copied from the
    // template must not share their palette with it or with each other.
    for (int i : {0, 2, 4}) {
        for (QLabel* label : {window.controls().Impiegato[i], window.controls().VelLabel[i], window.controls().d0[i], window.controls().d1[i], window.controls().d2[i]}) {
            EXPECT_EQ(TextColour(label), before) << qPrintable(label->objectName()) << "(" << i << ")";
        }
    }
    // Black is set as a colour of its own here; it does not mean a return to the palette's
    // default.
    window.trip().setRowTextColour(3, kBlack);
    EXPECT_EQ(TextColour(window.controls().d2[3]), QColor(0, 0, 0));
}

TEST_F(CarovanaTest, PumpRunsPendingHandlersAndWaitBlocksUntilOneHasRun) {
    // Both points at which a run pumps events must let a waiting handler run. A timer of zero
    // length is due as soon as the event loop turns, so one call has to be enough.
    for (PumpPoint point : {PumpPoint::AfterTrial, PumpPoint::EndOfPass}) {
        bool ran = false;
        QTimer::singleShot(0, [&] { ran = true; });
        window.trip().pumpEvents(point);
        EXPECT_TRUE(ran);
    }

    // A wait that returned without waiting would use up its calls long before the timer fires.
    bool fired = false;
    QTimer::singleShot(50, [&] { fired = true; });
    int waits = 0;
    // Other events can also end a wait, so more than one is allowed before the timer fires. The
    // cap of 100 ends the loop if waits return at once, and the message tells how many were used.
    while (!fired && waits < 100) {
        window.trip().waitForEvents();
        ++waits;
    }
    EXPECT_TRUE(fired) << "after " << waits << " waits";
}

TEST(CarovanaRandom, EachWindowSeedsItsGeneratorFromTheClock) {
    // Two windows made one right after the other are the hard case for a seed taken from the
    // clock, as little time passes between them.
    Carovana first;
    Carovana second;
    std::vector<double> a, b;
    for (int n = 0; n < 4; ++n) {
        a.push_back(first.trip().random().next());
        b.push_back(second.trip().random().next());
    }
    // The sequences are compared whole, so a single equal number does no harm; only four equal
    // pairs in a row would fail.
    EXPECT_NE(a, b);
    for (double r : a) {
        EXPECT_GE(r, 0.0);
        // The upper end is excluded: a draw may be exactly 0 but not 1.
        EXPECT_LT(r, 1.0);
    }
}

}  // namespace
}  // namespace carovana
