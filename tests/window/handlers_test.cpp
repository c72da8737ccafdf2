// SPDX-License-Identifier: GPL-3.0-or-later
// The handlers driven through the real widgets: every state of the run commands and its transitions,
// and the cases of speed definition, validation and run control that catch real faults.
#include <array>
#include <map>
#include <vector>

#include "simulation/speed_setup.h"
#include "tests/support/worked_trips.h"
#include "tests/window/handlers_fixture.h"
#include "window/main/validation.h"

namespace carovana::testing {
namespace {

// The tests work the window's own widgets, then compare what the labels and buttons show with the
// trip's state. A click on Via returns only when that run has ended, so whatever must happen
// during a run is queued with later beforehand and executes inside that click. A later queued from
// within such a callback is served at a further turn, also while the run is suspended. Locals
// captured by these callbacks are therefore filled in by the time Via returns, and the checks
// after it see the finished run.
QColor TextColour(const QWidget* w) { return w->palette().color(QPalette::WindowText); }

TEST_F(HandlersTest, EveryStateAndTransitionOfTheRunCommands) {
    EXPECT_TRUE(inState(Phase::NotValidated));
    chooseTwoWalkers();
    click(window.controls().ManValida);
    EXPECT_TRUE(inState(Phase::Validated));
    click(window.controls().Ripristina);
    EXPECT_TRUE(inState(Phase::Cleared)) << "a clear before any run";
    click(window.controls().Via);
    EXPECT_TRUE(inState(Phase::Cleared)) << "Via needs a new validation";
    click(window.controls().ManValida);
    EXPECT_TRUE(inState(Phase::Validated));

    // Each stage of the run leaves its name here. The comparison after Via proves that the
    // callbacks ran, and in this order; without it, expectations inside a callback that never ran
    // would count as passed.
    std::vector<std::string> seen;
    later([&] {
        EXPECT_TRUE(inState(Phase::Running));
        seen.push_back("running");
        click(window.controls().Ferma);
        EXPECT_TRUE(inState(Phase::Suspended));
        // The first check of Suspended follows the click at once, while this one waits for another
        // turn of the event loop. It shows that a suspended run still serves events and stays
        // suspended until Ferma is clicked again.
        later([&] {
            EXPECT_TRUE(inState(Phase::Suspended));
            seen.push_back("suspended");
            click(window.controls().Ferma);
            EXPECT_TRUE(inState(Phase::Running)) << "Riprendi";
            seen.push_back("resumed");
        });
    });
    click(window.controls().Via);
    EXPECT_EQ(seen, (std::vector<std::string>{"running", "suspended", "resumed"}));
    EXPECT_TRUE(inState(Phase::Finished));
    // The time shown must equal that of the undisturbed worked trip, so the wait between the two
    // clicks on Ferma adds nothing to it.
    EXPECT_EQ(text(window.controls().Tempo[0]), TwoAtTen().elapsed);
    click(window.controls().Ripristina);
    EXPECT_TRUE(inState(Phase::Cleared));
    click(window.controls().ManValida);
    EXPECT_TRUE(inState(Phase::Validated)) << "cleared to validated";
}

TEST_F(HandlersTest, SospendiTwiceLeavesTheRunAsIfNeverSuspended) {
    chooseTwoWalkers();
    click(window.controls().ManValida);
    // Both clicks fall in one callback, so the run is suspended and resumed before control goes
    // back to whatever called the callback.
    later([&] {
        click(window.controls().Ferma);
        click(window.controls().Ferma);
        EXPECT_TRUE(inState(Phase::Running));
    });
    click(window.controls().Via);
    EXPECT_TRUE(inState(Phase::Finished));
    EXPECT_EQ(text(window.controls().Tempo[0]), TwoAtTen().elapsed);
    EXPECT_EQ(window.trip().runsInProgress(), 0);
}

// Two runs are nested on the call stack here: the outer Via is suspended and cleared, and a second
// Via is clicked inside its callback. The inner run ends first; the outer one gets control back
// afterwards and must finish without touching the figures, the track or the buttons.
TEST_F(HandlersTest, ARunStartedUnderASuspendedAndClearedOneEndsBoth) {
    click(window.controls().ManValida);  // 32 at 10 km/h
    std::vector<Colour> innerPicture;
    std::string innerElapsed;
    later([&] {
        click(window.controls().Ferma);
        later([&] {
            ASSERT_TRUE(inState(Phase::Suspended));
            click(window.controls().Ripristina);
            EXPECT_TRUE(inState(Phase::Cleared)) << "the suspended run waits underneath";
            EXPECT_EQ(text(window.controls().Tempo[0]), "0h00m00s");
            // The new run has 2 participants against the 32 of the waiting one, so that something
            // written late by the old run can show as a difference.
            chooseTwoWalkers();
            click(window.controls().ManValida);
            EXPECT_TRUE(inState(Phase::Validated));
            click(window.controls().Via);  // runs to its end in here
            EXPECT_TRUE(inState(Phase::Finished));
            // The count is still 1 because the outer Via has not returned yet; it reaches 0 only
            // after that click.
            EXPECT_EQ(window.trip().runsInProgress(), 1);
            // The time and the picture are copied now, before the waiting run gets control back,
            // and serve as the reference for the checks at the end.
            innerElapsed = text(window.controls().Tempo[0]);
            for (int index = 1; index <= kTrackCells; ++index) innerPicture.push_back(window.trip().track().colour(index));
        });
    });
    click(window.controls().Via);

    EXPECT_EQ(window.trip().runsInProgress(), 0);
    EXPECT_TRUE(inState(Phase::Finished)) << "the finished state of the new run";
    EXPECT_EQ(innerElapsed, TwoAtTen().elapsed);
    EXPECT_EQ(text(window.controls().Tempo[0]), innerElapsed) << "the waiting run wrote nothing more";
    // Had the callback not got this far, the vector would be short, and the loop below would read
    // past its end. Cells count from 1 and the vector from 0, hence index - 1.
    ASSERT_EQ(innerPicture.size(), static_cast<std::size_t>(kTrackCells));
    for (int index = 1; index <= kTrackCells; ++index) {
        ASSERT_EQ(window.trip().track().colour(index), innerPicture[index - 1]) << "cell " << index << " drawn after the new run";
    }
    // The first run was suspended and never resumed by a click, yet the shared state must not stay
    // paused for the next run.
    EXPECT_EQ(window.trip().state().Pausa, kRunning);
}

TEST_F(HandlersTest, RipristinaAfterARunClearsAllRowsInBlack) {
    click(window.controls().ManValida);
    click(window.controls().Via);
    ASSERT_TRUE(inState(Phase::Finished));
    // This fixes the starting point: the row is red before the clear, so black afterwards is the
    // work of Ripristina.
    ASSERT_EQ(TextColour(window.controls().Impiegato[5]), QColor(255, 0, 0)) << "the group's rows are red during a run";
    click(window.controls().Ripristina);

    const QColor black(0, 0, 0);
    for (int i = 1; i <= kMaxParticipants; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(text(window.controls().Impiegato[i]), "0h00m00s");
        for (QLabel* leg : {window.controls().d0[i], window.controls().d1[i], window.controls().d2[i]}) {
            EXPECT_EQ(text(leg), "0,000");
            EXPECT_EQ(TextColour(leg), black);
        }
        EXPECT_EQ(TextColour(window.controls().Impiegato[i]), black);
        EXPECT_EQ(TextColour(window.controls().VelLabel[i]), black);
        EXPECT_EQ(text(window.controls().VelLabel[i]), "10") << "the speeds stay";
        const Colour marker = window.trip().state().Colore[i];
        EXPECT_EQ(marker, Rgb(0, 255, 255)) << "the run's colour: the group of 32 starts from cyan";
        // A cleared row shows its marker in columns 0 to 9 and black from column 10 on, so no
        // trace of the walk is left.
        for (int x = 0; x < kTrackColumns; ++x) {
            ASSERT_EQ(window.trip().track().colourAt(i, x), x < 10 ? marker : kBlack) << "column " << x;
        }
    }
    EXPECT_EQ(text(window.controls().Tempo[0]), "0h00m00s");
    EXPECT_EQ(text(window.controls().Tempo[1]), "0h00m00s");
    EXPECT_EQ(text(window.controls().Giunti), "0/0 + 0/0 = 0/0");
}

TEST_F(HandlersTest, ManualSpeedsAreSortedWithTheirScrollBarsAndColoured) {
    drop(window.controls().SetWalker, 4);
    click(window.controls().VelType[2]);
    click(window.controls().ManOnOff);
    // The caption names what the next click does: Off while the editing is on, On once it has
    // ended.
    EXPECT_EQ(window.controls().ManOnOff->text(), "Off");
    EXPECT_FALSE(window.controls().ManValida->isEnabled());
    EXPECT_FALSE(window.controls().Frame2->isEnabled());
    EXPECT_FALSE(window.controls().Frame3->isEnabled());
    EXPECT_TRUE(window.controls().SetManual[1]->isVisible());
    // The rows are out of order and hold 10 twice, so the sort has both exchanges and a tie to
    // deal with.
    const int rows[] = {30, 10, 20, 10};
    for (int i = 1; i <= 4; ++i) drop(window.controls().SetManual[i], rows[i - 1]);
    EXPECT_EQ(text(window.controls().VelLabel[1]), "30");
    // The editing has to end first, since Convalida is disabled while it is on.
    click(window.controls().ManOnOff);
    EXPECT_EQ(window.controls().ManOnOff->text(), "On");
    EXPECT_FALSE(window.controls().SetManual[1]->isVisible());
    click(window.controls().ManValida);

    const int sorted[] = {10, 10, 20, 30};
    // The colours match a scale on the fastest speed, 30: red is 255 * speed / 30, green and blue
    // are 255 less red. So 10 gives 85 and 170, 20 gives 170 and 85, and 30 gives pure red.
    const Colour colours[] = {Rgb(85, 170, 170), Rgb(85, 170, 170), Rgb(170, 85, 85), kRed};
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(window.trip().state().Vel[i], sorted[i - 1]);
        // The sorted order is also stored as the manual speeds and set on the scroll bars, so row,
        // label and scroll bar still agree after the validation.
        EXPECT_EQ(window.trip().state().VelMan[i], sorted[i - 1]);
        EXPECT_EQ(window.controls().SetManual[i]->value(), sorted[i - 1]);
        EXPECT_EQ(text(window.controls().VelLabel[i]), std::to_string(sorted[i - 1]));
        EXPECT_EQ(window.trip().state().Colore[i], colours[i - 1]);
        EXPECT_EQ(window.trip().track().colourAt(i, 0), colours[i - 1]);
        EXPECT_EQ(window.trip().track().colourAt(i, 9), colours[i - 1]);
    }
    EXPECT_EQ(window.controls().SetManual[5]->value(), 10) << "rows above the participants stay in place";
    EXPECT_TRUE(inState(Phase::Validated));
}

// The worked example of the manual sort: rows 30, 10, 20, 10 are exchanged (1, 2), (2, 3), (2, 4)
// and (3, 4), and each exchange sets row a's scroll bar, then row b's, each running its Change,
// which shows the new value in the row's label before the next assignment.
TEST_F(HandlersTest, EachExchangeOfTheManualSortSetsTheTwoScrollBarsInTurn) {
    drop(window.controls().SetWalker, 4);
    click(window.controls().VelType[2]);
    click(window.controls().ManOnOff);
    const int rows[] = {30, 10, 20, 10};
    for (int i = 1; i <= 4; ++i) drop(window.controls().SetManual[i], rows[i - 1]);
    click(window.controls().ManOnOff);
    struct Set {
        int row;
        int value;
        std::string label;
        bool operator==(const Set&) const = default;
    };
    std::vector<Set> seen;
    for (int i = 1; i <= 4; ++i) {
        // Connected after the rows were set, so only the changes made by the validation are
        // recorded. Qt calls slots in the order of connection, so the window's own handler has
        // already updated the label when it is read here. The row number is captured by value
        // because the loop variable is gone when the signal comes.
        QObject::connect(window.controls().SetManual[i], &QScrollBar::valueChanged, &window, [&, i](int v) {
            seen.push_back({i, v, text(window.controls().VelLabel[i])});
        });
    }
    click(window.controls().ManValida);

    // The rows go from 30, 10, 20, 10 to 10, 30, 20, 10, then 10, 20, 30, 10, then 10, 10, 30, 20
    // and finally 10, 10, 20, 30. Each pair of entries is one of these exchanges. A scroll bar
    // reports only a real change, and every exchange here is between different values.
    const std::vector<Set> expected = {{1, 10, "10"}, {2, 30, "30"}, {2, 20, "20"}, {3, 30, "30"},
                                       {2, 10, "10"}, {4, 20, "20"}, {3, 20, "20"}, {4, 30, "30"}};
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_TRUE(seen[k] == expected[k]) << "assignment " << k << ": row " << seen[k].row << " set to "
                                            << seen[k].value << ", its label " << seen[k].label;
    }
}

TEST_F(HandlersTest, FixedModeMakesEveryRowRed) {
    // 27 single steps from the default 10 give 37.
    arrow(window.controls().SetFix, 27);
    EXPECT_EQ(text(window.controls().VelFix), "37");
    click(window.controls().ManValida);
    for (int i = 1; i <= kMaxParticipants; ++i) {
        EXPECT_EQ(text(window.controls().VelLabel[i]), "37") << i;
        // With equal speeds every row is as fast as the fastest, which is the red end of the
        // scale.
        EXPECT_EQ(window.trip().track().colourAt(i, 0), kRed) << i;
    }
    EXPECT_EQ(window.trip().state().NumPart, 32);
    EXPECT_EQ(window.trip().state().VelFissa, 37);
}

TEST_F(HandlersTest, AChangeOfTheParticipantsPutsEverySpeedBack) {
    arrow(window.controls().SetFix, 40);
    click(window.controls().VelType[1]);
    arrow(window.controls().SetRandom, 50);
    click(window.controls().VelType[2]);
    click(window.controls().ManOnOff);
    drop(window.controls().SetManual[3], 44);
    click(window.controls().ManOnOff);
    // As a validation of these speeds would have stored them, with no validation made: the
    // number of participants must still be unset at the end.
    auto& stored = const_cast<RunState&>(window.trip().state());
    // Rows 3 and 7 are both checked in the loop below, so a reset that changed only the widgets
    // would leave 44 or 61 behind.
    stored.VelMan[3] = 44;
    stored.VelRnd[7] = 61;
    // The manual mode is still chosen at this point, so finding VelType[0] checked afterwards
    // shows that the change of participants itself switched the mode.
    ASSERT_TRUE(window.controls().VelType[2]->isChecked());

    drop(window.controls().SetWalker, 20);

    const RunState& s = window.trip().state();
    EXPECT_TRUE(window.controls().VelType[0]->isChecked());
    EXPECT_TRUE(window.controls().SetFix->isEnabled());
    EXPECT_FALSE(window.controls().SetRandom->isEnabled());
    EXPECT_FALSE(window.controls().ManOnOff->isEnabled());
    EXPECT_EQ(window.controls().SetFix->value(), 10);
    EXPECT_EQ(text(window.controls().VelFix), "10");
    EXPECT_EQ(window.controls().SetRandom->value(), 20);
    EXPECT_EQ(text(window.controls().VelRandom), "20");
    EXPECT_EQ(s.VelFissa, 10);
    // Entry 0 holds the maximum for the draw and goes back to 20; entries from 1 on are the rows'
    // speeds and go back to 10.
    EXPECT_EQ(s.VelRnd[0], 20);
    EXPECT_EQ(text(window.controls().NumWalker), "20");
    // The track takes 15 pixels a row and 4 more: 304 for 20 participants.
    EXPECT_EQ(window.controls().Sfondo->height(), 15 * 20 + 4);
    // The loop covers all rows, since those hidden by the new number must be reset too. White is
    // the marker of a row whose speed has not been validated.
    for (int i = 1; i <= kMaxParticipants; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.VelRnd[i], 10);
        EXPECT_EQ(s.VelMan[i], 10);
        EXPECT_EQ(window.controls().SetManual[i]->value(), 10);
        EXPECT_EQ(text(window.controls().VelLabel[i]), "10");
        EXPECT_EQ(window.controls().VelLabel[i]->isVisible(), i <= 20);
        EXPECT_EQ(window.trip().track().colourAt(i, 0), kWhite);
    }
    EXPECT_EQ(s.NumPart, 0) << "the number takes effect at the next validation";
}

// A row past the participants shows nothing: its five labels go with its track row, and come
// back when the number grows again. Their texts and the manual scroll bars stay as they were.
TEST_F(HandlersTest, RowsPastTheParticipantsShowNoLabels) {
    // The numbers go down and up in turn, so rows are hidden and then shown again: from 2 to 31,
    // rows 3 to 31 must come back.
    const int counts[] = {8, 2, 31, 20, 32, 3};
    for (const int n : counts) {
        drop(window.controls().SetWalker, n);
        for (int i = 1; i <= kMaxParticipants; ++i) {
            for (QLabel* label : {window.controls().VelLabel[i], window.controls().Impiegato[i], window.controls().d0[i], window.controls().d1[i], window.controls().d2[i]}) {
                EXPECT_EQ(label->isVisible(), i <= n) << qPrintable(label->objectName()) << "(" << i << ") with " << n;
            }
            EXPECT_EQ(text(window.controls().Impiegato[i]), "0h00m00s") << i << " with " << n;
            EXPECT_EQ(text(window.controls().d2[i]), "0,000") << i << " with " << n;
            EXPECT_FALSE(window.controls().SetManual[i]->isVisible()) << i << " with " << n;
        }
        EXPECT_EQ(window.controls().Sfondo->height(), 15 * n + 4);
    }
    // The legends under the rows stay.
    for (const char* legend : {"Label6", "Label7", "Label8", "Label9", "Label10", "Label11"}) {
        EXPECT_TRUE(window.findChild<QLabel*>(legend)->isVisible()) << legend;
    }
}

// An edit lives only in the scroll bar and its label until a validation stores it, and a mode
// change loads the stored speeds again. Row 2 goes from 10 to 55 and back to 10, the fixed speed
// from 10 to 15 and back to 10.
TEST_F(HandlersTest, UnvalidatedEditsAreLostOnAModeChange) {
    click(window.controls().VelType[2]);
    click(window.controls().ManOnOff);
    drop(window.controls().SetManual[2], 55);
    EXPECT_EQ(text(window.controls().VelLabel[2]), "55");
    click(window.controls().ManOnOff);
    arrow(window.controls().SetFix, 5);  // SetFix is disabled in manual mode: a click does nothing
    click(window.controls().VelType[0]);
    EXPECT_EQ(text(window.controls().VelLabel[2]), "10");
    arrow(window.controls().SetFix, 5);
    EXPECT_EQ(text(window.controls().VelFix), "15");
    click(window.controls().VelType[1]);
    EXPECT_EQ(window.controls().SetFix->value(), 10) << "back to the stored fixed speed";
    EXPECT_EQ(text(window.controls().VelFix), "10");
    click(window.controls().VelType[2]);
    EXPECT_EQ(window.controls().SetManual[2]->value(), 10);
    EXPECT_EQ(text(window.controls().VelLabel[2]), "10");
}

TEST_F(HandlersTest, RandomSpeedsFollowTheDrawAndAreSorted) {
    // 0.026 and 0.027 lie on either side of a rounding limit: 0.026 * 19 + 0.5 is 0.994, which
    // gives speed 1, while 0.027 * 19 + 0.5 is 1.013, which gives 2.
    const std::vector<double> draws = {0.99, 0.0, 0.5, 0.026, 0.027};  // then 0.0 for the rest
    std::size_t next = 0;
    // The source captures draws and next by reference, so it may be called only while this test
    // body runs. It counts calls past the end of the list too, which the check on the number of
    // draws relies on.
    window.trip().useRandom([&] {
        const double r = next < draws.size() ? draws[next] : 0.0;
        ++next;
        return r;
    });
    drop(window.controls().SetWalker, 5);
    click(window.controls().VelType[1]);
    click(window.controls().ManValida);
    // floor(r * 19 + 0.5) + 1 with the default maximum 20: 20, 1, 11, 1 (0.494 rounds down), 2.
    const double expected[] = {1, 1, 2, 11, 20};
    // Only the 5 participants are sorted. Rows 6 to 32 all drew speed 1, so a sort over every row
    // would have put 1 in all five places.
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(window.trip().state().Vel[i], expected[i - 1]) << i;
        EXPECT_EQ(window.trip().state().VelRnd[i], expected[i - 1]) << i;
        EXPECT_EQ(text(window.controls().VelLabel[i]), std::to_string(static_cast<int>(expected[i - 1]))) << i;
    }
    EXPECT_EQ(next, 32u) << "every row draws, whatever the number of participants";
    EXPECT_EQ(window.trip().track().colourAt(5, 0), kRed);
}

TEST_F(HandlersTest, RandomEndValuesComeHalfAsOften) {
    // The fixed seed gives the same draws at every run of the test, so the shares below do not
    // vary.
    RandomSource random(99);
    window.trip().useRandom([&] { return random.next(); });
    click(window.controls().VelType[1]);
    // With maximum 3 the speed is floor(r * 2 + 0.5) + 1: r below 0.25 gives 1, from 0.25 up to
    // 0.75 gives 2, and from 0.75 gives 3. The middle value has twice the range of either end.
    arrow(window.controls().SetRandom, -17);  // maximum 3
    std::map<double, int> seen;
    const int validations = 100;
    for (int k = 0; k < validations; ++k) {
        click(window.controls().ManValida);
        for (int i = 1; i <= kMaxParticipants; ++i) ++seen[window.trip().state().VelRnd[i]];
        // Convalida cannot be used again once the speeds are validated, so each round clears
        // before the next draw.
        click(window.controls().Ripristina);
    }
    const double draws = validations * kMaxParticipants;
    // Exactly three different speeds may occur, so a stray 0 or 4 fails here before the shares are
    // looked at.
    ASSERT_EQ(seen.size(), 3u);
    // 100 validations of 32 rows make 3,200 draws, for which a margin of 0.03 is more than three
    // standard deviations.
    EXPECT_NEAR(seen[1] / draws, 0.25, 0.03);
    EXPECT_NEAR(seen[2] / draws, 0.50, 0.03);
    EXPECT_NEAR(seen[3] / draws, 0.25, 0.03);
}

TEST_F(HandlersTest, ACloseRequestIsRefusedDuringARun) {
    chooseTwoWalkers();
    click(window.controls().ManValida);
    // It starts as true so that the check below also fails if the callback never ran.
    bool closed = true;
    later([&] { closed = window.close(); });
    click(window.controls().Via);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(text(window.controls().Tempo[0]), TwoAtTen().elapsed) << "the run went on to its end";
}

TEST_F(HandlersTest, ACloseRequestIsRefusedWhileEsciCannotBeUsed) {
    click(window.controls().VelType[2]);
    click(window.controls().ManOnOff);  // editing on: Frame3 and with it Esci are locked
    // No run is in progress, so the refusal comes from the lock on Frame3 alone; the same request
    // is accepted as soon as the editing ends.
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    click(window.controls().ManOnOff);
    EXPECT_TRUE(window.close()) << "taken as Esci";
}

}  // namespace
}  // namespace carovana::testing
