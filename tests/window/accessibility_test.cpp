// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader gets of the window, asked in-process through QAccessible: every control's
// name and role, the row labels' and Esito's texts, and the track in words, before, during and
// after a run.
#include <cmath>

#include <QAccessible>
#include <QRegularExpression>

#include "tests/support/worked_trips.h"
#include "tests/window/handlers_fixture.h"
#include "window/access/announcements.h"
#include "window/access/track_narration.h"
#include "window/trip/trip_controller.h"
#include "window/main/track_view.h"

namespace carovana::testing {
namespace {

// Qt's accessibility cache owns the interface it hands back, so nobody here deletes it. NameOf,
// DescriptionOf and Read use the result without a null check, so they need a widget that has an
// interface.
QAccessibleInterface* Of(QWidget* w) { return QAccessible::queryAccessibleInterface(w); }
QString NameOf(QWidget* w) { return Of(w)->text(QAccessible::Name); }
QString DescriptionOf(QWidget* w) { return Of(w)->text(QAccessible::Description); }
// What the text interface reads, all of it; null when there is none.
QString Read(QWidget* w) {
    // The end offset is exclusive, so characterCount() takes in the last character. A control
    // without a text interface gives a null string, which compares equal to an empty one.
    QAccessibleTextInterface* text = Of(w)->textInterface();
    return text ? text->text(0, text->characterCount()) : QString();
}

// Adds to the handlers' fixture a way to read the track as a screen reader does, and a way to act
// some pumps into a run. A click on Via comes back only when the trip is over, so whatever must
// happen during a run is queued before that click.
class AccessibilityTest : public HandlersTest {
protected:
    // The narration is the track's accessible description. Asking for it here goes through
    // QAccessible, where TrackNarration called directly would leave out the widget's part.
    QString track() { return DescriptionOf(window.controls().trackView); }
    // fn at the n-th pump from now: a run has gone on some passes by then.
    void afterPumps(int n, std::function<void()> fn) {
        // Counts down by queueing itself again: with n = 3 the first pump queues n = 2, the second
        // queues fn itself, and the third runs it. An n of 0 or less counts as 1.
        if (n <= 1) {
            later(std::move(fn));
            return;
        }
        // The lambda is mutable because it moves fn out of its own capture; in a const lambda the
        // same std::move would quietly copy.
        later([this, n, fn = std::move(fn)]() mutable { afterPumps(n - 1, std::move(fn)); });
    }
};

TEST_F(AccessibilityTest, EachControlHasItsItalianNameAndRole) {
    // The table is built inside the test because its rows point at widgets of the fixture's
    // window. The last row looks its label up by object name, which may find nothing.
    const struct {
        QWidget* control;
        const char* name;
        QAccessible::Role role;
    } cases[] = {
        {window.controls().trackView, "Pista", QAccessible::Canvas},
        {window.controls().SetWalker, "Numero partecipanti", QAccessible::ScrollBar},
        {window.controls().NumWalker, "Numero partecipanti scelto", QAccessible::EditableText},
        {window.controls().PathLen, "Lunghezza percorso in km", QAccessible::ScrollBar},
        {window.controls().Path, "Lunghezza percorso scelta in km", QAccessible::EditableText},
        {window.controls().VelType[0], "Velocità fissa", QAccessible::RadioButton},
        {window.controls().VelType[1], "Velocità casuali", QAccessible::RadioButton},
        {window.controls().VelType[2], "Velocità manuali", QAccessible::RadioButton},
        {window.controls().VelFix, "Velocità fissa scelta in km/h", QAccessible::EditableText},
        {window.controls().SetFix, "Velocità fissa in km/h", QAccessible::ScrollBar},
        {window.controls().VelRandom, "Velocità massima casuale scelta in km/h", QAccessible::EditableText},
        {window.controls().SetRandom, "Velocità massima casuale in km/h", QAccessible::ScrollBar},
        {window.controls().ManOnOff, "Modifica manuale delle velocità", QAccessible::Button},
        {window.controls().ManValida, "Convalida", QAccessible::Button},
        {window.controls().Tempo[0], "Tempo impiegato", QAccessible::EditableText},
        {window.controls().Tempo[1], "Tempo previsto", QAccessible::EditableText},
        {window.controls().Giunti, "Giunti alla meta", QAccessible::EditableText},
        {window.controls().Via, "Via", QAccessible::Button},
        {window.controls().Ferma, "Sospendi", QAccessible::Button},
        {window.controls().Ripristina, "Ripristina", QAccessible::Button},
        {window.controls().Fine, "Esci", QAccessible::Button},
        // On Linux a combo box is named by its entry, and by the label it is the buddy of.
        {window.controls().Durata, "Massima velocità", QAccessible::ComboBox},
        {window.controls().Passo, "Passo", QAccessible::Button},
        {window.controls().Diagramma, "Diagramma", QAccessible::Button},
        {window.controls().VelLabel[3], "Velocità partecipante 3", QAccessible::StaticText},
        {window.controls().Impiegato[3], "Tempo partecipante 3", QAccessible::StaticText},
        {window.controls().d0[3], "Tratto d0 partecipante 3", QAccessible::StaticText},
        {window.controls().d1[32], "Tratto d1 partecipante 32", QAccessible::StaticText},
        {window.controls().d2[1], "Tratto d2 partecipante 1", QAccessible::StaticText},
        {window.controls().SetManual[5], "Velocità manuale partecipante 5", QAccessible::ScrollBar},
        {window.findChild<QLabel*>("Label6"), "Velocità in km/h", QAccessible::StaticText},
    };
    for (const auto& c : cases) {
        // Both null checks are ASSERTs, since the lines after them dereference the control and its
        // interface. The message is the expected name, the one thing known about a control that
        // was not found.
        ASSERT_NE(c.control, nullptr) << c.name;
        QAccessibleInterface* iface = Of(c.control);
        ASSERT_NE(iface, nullptr) << c.name;
        EXPECT_EQ(iface->text(QAccessible::Name), QString::fromUtf8(c.name)) << qPrintable(c.control->objectName());
        EXPECT_EQ(iface->role(), c.role) << c.name;
    }
}

// A screen reader names a control also by the caption beside it.
TEST_F(AccessibilityTest, CaptionsBesideTheirControlsLabelThem) {
    const struct {
        const char* label;
        QWidget* control;
    } cases[] = {{"Label1", window.controls().SetWalker}, {"Label2", window.controls().PathLen}, {"Label3", window.controls().Tempo[0]},
                 {"Label5", window.controls().Tempo[1]},    {"Label4", window.controls().Giunti},  {"LabelDurata", window.controls().Durata}};
    for (const auto& c : cases) {
        QLabel* label = window.findChild<QLabel*>(c.label);
        ASSERT_NE(label, nullptr) << c.label;
        // A control may have several label relations, so one that fits is enough. The match is on
        // the label object itself, not on its text, so another label with the same caption would
        // not pass.
        bool labelled = false;
        // Each pair is (the label, Label): the label is the control's label.
        for (const auto& [other, relation] : Of(c.control)->relations(QAccessible::Label)) {
            labelled = labelled || (other->object() == label && relation == QAccessible::Label);
        }
        EXPECT_TRUE(labelled) << qPrintable(c.control->objectName()) << " is not labelled by " << c.label;
    }
}

// Every control a screen reader lists has a name; where the caption does not say what the
// control does (options, On/Off, scroll bars, commands), it also has a description.
TEST_F(AccessibilityTest, NoControlOfTheWindowIsLeftWithoutAName) {
    // Counted so that the loop cannot pass by finding nothing: the check after it wants more than
    // 6 * 33 + 20 = 218 controls.
    int controls = 0;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        // QAbstractButton takes in push buttons and radio buttons alike. Frames and other plain
        // containers match none of these types and are skipped.
        const bool counted = qobject_cast<QAbstractButton*>(w) || qobject_cast<QScrollBar*>(w) ||
                             qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QLabel*>(w);
        if (!counted) continue;
        ++controls;
        // Trimmed first, so a name of nothing but blanks counts as no name.
        EXPECT_FALSE(NameOf(w).trimmed().isEmpty()) << qPrintable(w->objectName()) << " has no name";
        const bool needsDescription = qobject_cast<QScrollBar*>(w) || qobject_cast<QRadioButton*>(w) ||
                                      qobject_cast<QPushButton*>(w) || qobject_cast<QComboBox*>(w);
        if (needsDescription) {
            EXPECT_FALSE(DescriptionOf(w).isEmpty()) << qPrintable(w->objectName()) << " has no description";
        }
    }
    // The 6 row sets of 33, 4 + 7 + 4 designed controls in the frames, 7 text boxes, 8 buttons, the legends.
    EXPECT_GT(controls, 6 * 33 + 20);
}

TEST_F(AccessibilityTest, RowLabelsKeepTheirNameAndReadWhatTheyShow) {
    EXPECT_EQ(Read(window.controls().VelLabel[3]), "10");
    chooseTwoWalkers();
    // The fixed speed starts at 10 km/h, so 27 steps up give the 37 expected below. The rows are
    // read after Convalida.
    arrow(window.controls().SetFix, 27);
    click(window.controls().ManValida);
    EXPECT_EQ(NameOf(window.controls().VelLabel[2]), QString::fromUtf8("Velocità partecipante 2"));
    EXPECT_EQ(Read(window.controls().VelLabel[2]), "37");
    EXPECT_EQ(Of(window.controls().VelLabel[2])->text(QAccessible::Value), "37");
    click(window.controls().Via);
    EXPECT_EQ(Read(window.controls().d1[2]), window.controls().d1[2]->text());
    // Against the label's own text first, then against the cleared text: the first check alone
    // would also pass if the run had written nothing.
    EXPECT_NE(Read(window.controls().d1[2]), "0,000") << "the plan wrote the legs";
    for (int i : {1, 2}) {
        EXPECT_EQ(Read(window.controls().Impiegato[i]), window.controls().Impiegato[i]->text()) << i;
        EXPECT_NE(Read(window.controls().Impiegato[i]), "0h00m00s") << i;
    }
    EXPECT_EQ(DescriptionOf(window.controls().Impiegato[1]), QString::fromUtf8("Tempo in moto, o tempo complessivo di chi va solo a piedi"));
}

// Calls fn from the event loop once the trip waits suspended: inside a run, at one of its pumps.
void WhenSuspended(Carovana& w, std::function<void()> fn) {
    // The window is the timer's parent, so a trip that never suspends leaves no timer behind once
    // the window is gone.
    auto* poll = new QTimer(&w);
    poll->setInterval(1);
    QObject::connect(poll, &QTimer::timeout, &w, [poll, &w, fn = std::move(fn)] {
        if (w.trip().phase() != Phase::Suspended) return;
        // Stopped before fn runs, because fn may let events through and a second timeout would
        // call it again. It is deleteLater and not delete because the running lambda, which holds
        // fn, belongs to this timer's connection.
        poll->stop();
        poll->deleteLater();
        fn();
    });
    poll->start();
}

// Each step's end is said at the event it stopped at, in the diagram's words, also once the trip's
// replay holds the events still ahead.
TEST_F(AccessibilityTest, EachStepIsSaidAtTheEventItStoppedAt) {
    chooseTwoWalkers();
    click(window.controls().ManValida);
    std::vector<std::string> said;
    // A chain in which every wait starts after the click that sets the trip moving: suspend, step
    // to the first event, note what was said, step to the second, note again. The clicks cannot
    // follow one another directly, since a step ends only some pumps later.
    later([&] {
        click(window.controls().Ferma);
        WhenSuspended(window, [&] {
            click(window.controls().Passo);
            WhenSuspended(window, [&] {
                said.push_back(window.announcements()->last().toStdString());
                click(window.controls().Passo);
                WhenSuspended(window, [&] {
                    said.push_back(window.announcements()->last().toStdString());
                    // Resumes the trip so that it runs to its end; left suspended, it would not
                    // reach the Finished phase asserted below.
                    click(window.controls().Ferma);
                });
            });
        });
    });
    click(window.controls().Via);
    ASSERT_TRUE(inState(Phase::Finished));
    // At 100 km/h the motorbike has gone about 8.47 km in 5m05s. Participant 2, walking at 10
    // km/h, is at about 1.54 km after 9m14s; the motorbike needs 4m09s for the 6.93 km back to
    // there, which is the gap between the two moments.
    EXPECT_EQ(said, (std::vector<std::string>{
                        "0h05m05s: discesa dalla moto del partecipante 1, la moto torna indietro per il partecipante 2",
                        "0h09m14s: salita in moto del partecipante 2"}));
}

// A remote's moves through the finished trip are said one moment a press, the last one whole.
TEST_F(AccessibilityTest, EachMoveThroughAFinishedTripIsSaidOnceAMoment) {
    click(window.controls().ManValida);  // 32 at 10 km/h on 10 km
    click(window.controls().Via);
    ASSERT_TRUE(inState(Phase::Finished));
    // The finished trip stands at its end, so one press goes back to the event before it and the
    // next press returns to the end. There the arrivals at one moment are said as a range, 1-32,
    // joined with the last descent.
    Press(&window, Qt::Key_PageUp);
    EXPECT_EQ(window.announcements()->last().toStdString(), "0h50m58s: salita in moto del partecipante 32");
    Press(&window, Qt::Key_PageDown);
    EXPECT_EQ(window.announcements()->last().toStdString(),
              "0h51m52s: arrivo dei partecipanti 1-32, discesa dalla moto del partecipante 32");
}

TEST_F(AccessibilityTest, EsitoIsReadAfterARun) {
    chooseTwoWalkers();
    click(window.controls().ManValida);
    click(window.controls().Via);
    EXPECT_EQ(Read(window.controls().Tempo[0]), TwoAtTen().elapsed);
    EXPECT_EQ(Of(window.controls().Tempo[0])->text(QAccessible::Value), TwoAtTen().elapsed);
    // The predicted time is compared with what the box itself shows, while elapsed and arrivals
    // are held to the worked trip's fixed texts.
    EXPECT_EQ(Read(window.controls().Tempo[1]), window.controls().Tempo[1]->text());
    EXPECT_EQ(Read(window.controls().Giunti), TwoAtTen().arrivals);
}

TEST_F(AccessibilityTest, NamesAndDescriptionsFollowTheCaptionsTheyStandFor) {
    chooseTwoWalkers();
    click(window.controls().ManValida);
    // The caption says Riprendi only while a run is suspended, so both clicks happen inside the
    // run. The second one also lets the trip go on, without which the click on Via would not come
    // back.
    later([&] {
        click(window.controls().Ferma);
        EXPECT_EQ(NameOf(window.controls().Ferma), "Riprendi");
        click(window.controls().Ferma);
        EXPECT_EQ(NameOf(window.controls().Ferma), "Sospendi");
    });
    click(window.controls().Via);
    click(window.controls().Ripristina);

    click(window.controls().VelType[2]);
    // Taken before, during and after editing, so that the description is seen to change with the
    // button's state and to change back.
    const QString before = DescriptionOf(window.controls().ManOnOff);
    click(window.controls().ManOnOff);
    const QString editing = DescriptionOf(window.controls().ManOnOff);
    click(window.controls().ManOnOff);
    EXPECT_TRUE(before.startsWith("Avvia")) << qPrintable(before);
    EXPECT_TRUE(editing.startsWith("Termina")) << qPrintable(editing);
    EXPECT_EQ(DescriptionOf(window.controls().ManOnOff), before);
}

TEST_F(AccessibilityTest, TheTrackIsReadRowByRowBeforeARun) {
    drop(window.controls().SetWalker, 3);
    // One heading line, then a line for each chosen participant, with no line break after the
    // last.
    const QString expected = QString::fromUtf8(
        "Pista di 10 km, 3 partecipanti, 0 arrivati, tempo impiegato 0h00m00s.\n"
        "Partecipante 1, 10 km/h: alla partenza.\n"
        "Partecipante 2, 10 km/h: alla partenza.\n"
        "Partecipante 3, 10 km/h: alla partenza.");
    EXPECT_EQ(track(), expected);
    EXPECT_EQ(Read(window.controls().trackView), expected) << "the same as its text";
}

TEST_F(AccessibilityTest, TheTrackIsReadAfterARun) {
    chooseTwoWalkers();
    click(window.controls().ManValida);
    click(window.controls().Via);
    EXPECT_EQ(track(), QString::fromUtf8("Pista di 10 km, 2 partecipanti, 2 arrivati, tempo impiegato %1.\n"
                                         "Partecipante 1, 10 km/h: arrivato alla meta.\n"
                                         "Partecipante 2, 10 km/h: arrivato alla meta.")
                           .arg(TwoAtTen().elapsed));
    click(window.controls().Ripristina);
    EXPECT_TRUE(track().contains("Partecipante 2, 10 km/h: alla partenza.")) << qPrintable(track());
}

// The hours of a text "0h05m07s".
double HoursOf(const QString& text) {
    const QRegularExpressionMatch m = QRegularExpression("^(\\d+)h(\\d\\d)m(\\d\\d)s$").match(text);
    // A text of another form gives -1, which the caller's check for a time above 0 turns into a
    // failure. For example 0h05m07s gives 5/60 + 7/3600, about 0.0853 hours.
    if (!m.hasMatch()) return -1;
    return m.captured(1).toInt() + m.captured(2).toInt() / 60.0 + m.captured(3).toInt() / 3600.0;
}

// The km a row's line gives, -1 when it gives none.
double KmOf(const QString& trackText, int participant) {
    // The decimal sign is a comma, so the whole km and the tenth are captured apart: "in moto, 4,3
    // km" gives 4 + 3/10. A row at the start or arrived has no such number and does not match.
    const QRegularExpression line(QString::fromUtf8("Partecipante %1, \\d+ km/h: [^,]+, (\\d+),(\\d) km").arg(participant));
    const QRegularExpressionMatch m = line.match(trackText);
    return m.hasMatch() ? m.captured(1).toInt() + m.captured(2).toInt() / 10.0 : -1;
}

// Suspended during the first ride: participant 1 is on the motorbike, 2 walks at 10 km/h, both
// where the elapsed time puts them.
TEST_F(AccessibilityTest, TheTrackTellsWhoRidesAndHowFarEachHasGotDuringARun) {
    chooseTwoWalkers();
    click(window.controls().ManValida);
    QString during, elapsed;
    // 400 pumps must bring the run past its first second yet still within the first ride, or the
    // checks on who rides and who walks fail.
    afterPumps(400, [&] {
        click(window.controls().Ferma);
        later([&] {
            // The texts are flushed while the trip is suspended, then the track and the elapsed
            // time are read together, so both tell of the same moment.
            window.trip().flushTexts();
            during = track();
            elapsed = window.controls().Tempo[0]->text();
            click(window.controls().Ferma);
        });
    });
    click(window.controls().Via);
    // ASSERTs, because KmOf gives -1 for a row without a distance and the comparisons below would
    // then mislead.
    ASSERT_TRUE(during.contains(QString::fromUtf8("Partecipante 1, 10 km/h: in moto, "))) << qPrintable(during);
    ASSERT_TRUE(during.contains(QString::fromUtf8("Partecipante 2, 10 km/h: a piedi, "))) << qPrintable(during);
    const double t = HoursOf(elapsed);
    ASSERT_GT(t, 0) << qPrintable(elapsed);
    // Tempo(0) is written to the second, the km to a tenth.
    EXPECT_NEAR(KmOf(during, 2), 10 * t, 0.06) << qPrintable(during);
    // At 100 km/h a second's rounding is worth up to 0.028 km and the tenth's rounding 0.05,
    // together within 0.1. At the walker's 10 km/h the second is worth only 0.003, hence the
    // tighter 0.06 above.
    EXPECT_NEAR(KmOf(during, 1), 100 * t, 0.1) << qPrintable(during);
}

// During a paced run the text is made afresh at most once a second, however often it is asked for.
TEST_F(AccessibilityTest, DuringARunTheTrackTextChangesAtMostOnceASecond) {
    chooseTwoWalkers();
    // The 5 s pace keeps the run going well past the last reading, about 1.3 s after the first.
    // The lambdas hold the test's locals by reference, which stay alive while the click on Via has
    // not come back.
    window.controls().Durata->setCurrentIndex(window.controls().Durata->findText("5 s"));
    click(window.controls().ManValida);
    QString first, soon, later_;
    QElapsedTimer clock;
    later([&] {
        first = track();
        clock.start();
        QTimer::singleShot(400, &window, [&] {
            soon = track();
            // A timer may fire late on a busy machine. Past the narration's interval a new text
            // would be right, so this tells a slow run from a real failure.
            EXPECT_LT(clock.elapsed(), TrackView::kNarrationMs) << "asked too late to tell";
            QTimer::singleShot(900, &window, [&] { later_ = track(); });
        });
    });
    click(window.controls().Via);
    EXPECT_EQ(soon, first) << "made afresh within the second";
    EXPECT_NE(later_, first) << "not made afresh after it";
    // Three empty texts would satisfy the comparison of first and soon, so the first must hold
    // something.
    EXPECT_FALSE(first.isEmpty());
}

// Riding at 0 km is no longer "alla partenza", and 49.97 of 50 km reads 50,0 and 100 % but still
// "a piedi": arrival comes from the flag, not from the distance. The share is taken from the exact
// km, so 4.26 of 10 gives 42.6, shown as 43 %.
TEST(TrackNarration, EachRowSaysItsSpeedPlaceAndRide) {
    const struct {
        RowPlace place;
        int lengthKm;
        const char* line;
    } cases[] = {
        {{0, false, false}, 10, "Partecipante 1, 12 km/h: alla partenza."},
        {{0, true, false}, 10, "Partecipante 1, 12 km/h: in moto, 0,0 km di 10 (0 %)."},
        {{4.26, true, false}, 10, "Partecipante 1, 12 km/h: in moto, 4,3 km di 10 (43 %)."},
        {{7.04, false, false}, 50, "Partecipante 1, 12 km/h: a piedi, 7,0 km di 50 (14 %)."},
        {{49.97, false, false}, 50, "Partecipante 1, 12 km/h: a piedi, 50,0 km di 50 (100 %)."},
        {{10, false, true}, 10, "Partecipante 1, 12 km/h: arrivato alla meta."},
    };
    for (const auto& c : cases) {
        const QString text = TrackNarration(c.lengthKm, "0h01m00s", {"12"}, {c.place});
        const QStringList lines = text.split('\n');
        // The heading and one row, since one speed and one place were passed. The heading's count
        // of arrivals follows the place's flag.
        ASSERT_EQ(lines.size(), 2) << qPrintable(text);
        EXPECT_EQ(lines[1], QString::fromUtf8(c.line));
        EXPECT_EQ(lines[0], QString::fromUtf8("Pista di %1 km, 1 partecipanti, %2 arrivati, tempo impiegato 0h01m00s.")
                                .arg(c.lengthKm)
                                .arg(c.place.arrived ? 1 : 0));
    }
}

TEST(TrackNarration, ATripNotYetRunHasEveryRowAtTheStart) {
    // A controller that has validated and run nothing must still answer for as many rows as it is
    // asked, here 5.
    const TripController trip;
    const std::vector<RowPlace> places = trip.places(5);
    ASSERT_EQ(places.size(), 5u);
    for (const RowPlace& p : places) {
        EXPECT_EQ(p.km, 0);
        EXPECT_FALSE(p.riding);
        EXPECT_FALSE(p.arrived);
    }
}

}  // namespace
}  // namespace carovana::testing
