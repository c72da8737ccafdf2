// SPDX-License-Identifier: GPL-3.0-or-later
// The words a screen reader is told of a run: each change of phase, a moment, a progress line.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "window/trip/phase.h"
#include "window/access/announcements.h"

namespace carovana::testing {
namespace {

// Hands made-up phases, times and events to the functions that word announcements and compares the
// Italian text that comes back; no window is opened and no run is played. A change of phase may
// yield no words at all, so its function returns an optional, while a moment and a progress line
// give a string in each case tried here. The figures go in as the texts the window displays, such
// as "30/30 + 2/2 = 32/32", and come out reworded for listening.
TEST(PhaseAnnouncement, EachChangeOfPhaseIsSaidInItalianOrNotAtAll) {
    const QString elapsed = QString::fromUtf8("0h51m52s");
    const QString arrivals = QString::fromUtf8("30/30 + 2/2 = 32/32");
    const struct {
        Phase from, to;
        const char* said;  // nullptr: nothing
    } cases[] = {
        {Phase::NotValidated, Phase::Validated, "Pronta"},
        {Phase::Validated, Phase::Running, "Simulazione in corso"},
        {Phase::Suspending, Phase::Suspended, "Sospesa"},
        {Phase::Suspended, Phase::Running, "Simulazione in corso"},
        {Phase::Stepping, Phase::Running, "Simulazione in corso"},
        {Phase::Running, Phase::Finished, "Terminata: tempo impiegato 0h51m52s, giunti 32 su 32"},
        {Phase::Finished, Phase::Cleared, "Ripristinata"},
        {Phase::Suspended, Phase::Cleared, "Ripristinata"},
        {Phase::Running, Phase::Suspending, nullptr},
        {Phase::Suspended, Phase::Stepping, nullptr},
        {Phase::Running, Phase::Running, nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<QString> said = PhaseAnnouncement(c.from, c.to, elapsed, arrivals);
        const std::string what = std::string(NameOf(c.from)) + " to " + NameOf(c.to);
        // A change that must stay silent has to give an empty optional, not an empty string; if
        // words do come, they are printed with the failure.
        if (c.said == nullptr) {
            EXPECT_FALSE(said.has_value()) << what << ": " << said.value_or(QString()).toStdString();
        } else {
            ASSERT_TRUE(said.has_value()) << what;
            EXPECT_EQ(said->toStdString(), c.said) << what;
        }
    }
}

TEST(MomentAnnouncement, SaysTheTimeAndEveryEventOfThatMoment) {
    // The same t serves as the time of two events and as the time asked for, so 0.3 + 0.00583 h
    // matches both and their two phrases are joined by a comma.
    const double t = 18.0 / 60 + 21.0 / 3600;  // 0h18m21s
    const std::vector<RunEvent> events = {
        {RunEvent::Kind::PickUp, 1, 0, 0},
        {RunEvent::Kind::DropOff, 3, t, 4.2},
        {RunEvent::Kind::Turn, 4, t, 4.2},
        {RunEvent::Kind::Arrival, 5, 0.5, 10},
    };
    const struct {
        double hours;
        const char* said;
    } cases[] = {
        {t, "0h18m21s: discesa dalla moto del partecipante 3, la moto torna indietro per il partecipante 4"},
        {0, "0h00m00s: salita in moto del partecipante 1"},
        {0.5, "0h30m00s: arrivo del partecipante 5"},
        {0.25, "0h15m00s"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MomentAnnouncement(c.hours, events).toStdString(), c.said) << c.hours;
    }
    // The end of 32 at 10 km/h: passes apart, all at "0h51m52s", one moment said once.
    const std::vector<RunEvent> end = {
        {RunEvent::Kind::Arrival, 2, 0.8643830078124212, 10},
        {RunEvent::Kind::Arrival, 1, 0.8643831054686711, 10},
        {RunEvent::Kind::DropOff, 3, 0.8643836914061711, 10},
        {RunEvent::Kind::Arrival, 3, 0.8643837890624211, 10},
    };
    // The four times lie within about 0.003 s of each other near 3111.78 s, which rounds to
    // 51m52s. Events are matched by that shown second and grouped by kind: arrivals 2, 1 and 3
    // become the range 1-3, and the drop-off comes after them although it precedes the last
    // arrival.
    EXPECT_EQ(MomentAnnouncement(0.8643837890624211, end).toStdString(),
              "0h51m52s: arrivo dei partecipanti 1-3, discesa dalla moto del partecipante 3");
    // Only the total after the equals sign is spoken: 3/8 becomes "3 su 8".
    EXPECT_EQ(ProgressAnnouncement("0h12m00s", "1/2 + 2/6 = 3/8").toStdString(), "Tempo impiegato 0h12m00s, giunti 3 su 8");
}

}  // namespace
}  // namespace carovana::testing
