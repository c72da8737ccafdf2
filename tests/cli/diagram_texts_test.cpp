// SPDX-License-Identifier: GPL-3.0-or-later
// The diagram's words: the numbers a label names, and the events at a moment.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diagram/diagram_texts.h"

namespace carovana {
namespace {

// Compares the Italian wording made from plain data, such as number lists, run events with a
// moment and a DiagramScene, against literal sentences. No trip is planned or run here: the inputs
// are filled in by hand, so a failure points at the wording code alone. Expected texts are whole
// strings except for the caption, which is searched for inside the longer text of FiguresText.
// Changing a word, a separator or a rounding rule in those functions means changing the literals
// here too.
TEST(DiagramTexts, NumbersAreShortenedIntoRunsOfConsecutiveOnes) {
    // Two neighbours already make a range, so {2, 3} gives "2-3", while {1, 3, 5} has none and
    // stays a plain list.
    const struct {
        std::vector<int> numbers;
        const char* text;
    } cases[] = {
        {{1}, "1"},
        {{2, 3}, "2-3"},
        {{3, 4, 5, 6, 7}, "3-7"},
        {{1, 3, 4, 5, 9}, "1, 3-5, 9"},
        {{1, 3, 5}, "1, 3, 5"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumbersText(c.numbers).toStdString(), c.text);
}

TEST(DiagramTexts, TheEventsAtAMomentAreNamedOrTheirAbsenceIsSaid) {
    // The 3600.0 keeps the division in floating point: 3112 seconds become about 0.86444 h, where
    // whole numbers would give 0.
    const double at = (51 * 60 + 52) / 3600.0;  // 0h51m52s
    using K = RunEvent::Kind;
    // An event lists its kind, participant, hour and a last number that no expected text shows. At
    // 1e-9 h before the arrival the clock would still round to 0h51m52s, yet nothing is named,
    // because an event counts only once it has happened. Events are grouped by kind with numbers
    // in ascending order: arrivals 4, 3 and 7 around a drop-off read "3-4, 7". In the last two
    // cases the passes lie within about 3 ms, near 3111.78 s, and all round to 0h51m52s.
    const struct {
        std::vector<RunEvent> events;
        double hours;
        const char* text;
    } cases[] = {
        {{{K::Arrival, 5, at, 10}}, at, "0h51m52s: arrivo del partecipante 5"},
        {{{K::Arrival, 5, at, 10}}, at - 1e-9, "nessun evento in questo momento"},
        {{}, 0, "nessun evento in questo momento"},
        {{{K::PickUp, 1, 0, 0}}, 0, "0h00m00s: salita in moto del partecipante 1"},
        // The motorbike's turn at a drop-off is no step of anybody's.
        {{{K::DropOff, 2, at, 7}, {K::Turn, 3, at, 7}}, at, "0h51m52s: discesa dalla moto del partecipante 2"},
        {{{K::Turn, 3, at, 7}}, at, "nessun evento in questo momento"},
        {{{K::Arrival, 4, at, 10}, {K::Arrival, 3, at, 10}, {K::DropOff, 6, at, 10}, {K::Arrival, 7, at, 10}},
         at,
         "0h51m52s: arrivo dei partecipanti 3-4, 7, discesa dalla moto del partecipante 6"},
        {{{K::Arrival, 1, at / 2, 10}, {K::Arrival, 2, at, 10}}, at / 2, "0h25m56s: arrivo del partecipante 1"},
        // Passes apart but shown as one time: one moment, named whole at its last pass, and as
        // far as it has happened before that.
        {{{K::Arrival, 2, 0.8643830078124212, 10}, {K::Arrival, 1, 0.8643831054686711, 10},
          {K::DropOff, 3, 0.8643836914061711, 10}, {K::Turn, 4, 0.8643836914061711, 10}, {K::Arrival, 3, 0.8643837890624211, 10}},
         0.8643837890624211,
         "0h51m52s: arrivo dei partecipanti 1-3, discesa dalla moto del partecipante 3"},
        {{{K::Arrival, 2, 0.8643830078124212, 10}, {K::Arrival, 1, 0.8643831054686711, 10},
          {K::DropOff, 3, 0.8643836914061711, 10}},
         0.8643831054686711,
         "0h51m52s: arrivo dei partecipanti 1-2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EventsAtText(c.events, c.hours).toStdString(), c.text) << c.hours;
    }
}

TEST(DiagramTexts, TheCaseIsShortenedWhereTheSpeedsAreMany) {
    // Eight speeds are still listed one by one; nine become a range with the number of different
    // values, here 1, 2, 3, 4 and 99, so 5. Equal speeds collapse to one figure however many there
    // are.
    const struct {
        std::vector<double> speeds;
        int length;
        const char* text;
    } cases[] = {
        {std::vector<double>(32, 10), 10, "32 partecipanti a 10 km/h su 10 km"},
        {{5, 10, 15, 20, 40}, 20, "5 partecipanti su 20 km: 5, 10, 15, 20, 40 km/h"},
        {{1, 1, 2, 2, 3, 3, 4, 99}, 50, "8 partecipanti su 50 km: 1, 1, 2, 2, 3, 3, 4, 99 km/h"},
        {{1, 1, 2, 2, 3, 3, 4, 4, 99}, 50, "9 partecipanti su 50 km: da 1 a 99 km/h, 5 velocità diverse"},
    };
    for (const auto& c : cases) {
        DiagramScene scene;
        scene.lengthKm = c.length;
        scene.speeds = c.speeds;
        EXPECT_EQ(CaseText(scene).toStdString(), c.text);
    }
    EXPECT_EQ(CaseText(DiagramScene{}).toStdString(), "") << "nothing validated yet";
}

// The caption reads the bound aloud: reached within a relative 1e-9 (3 at 10 km/h on 10 km: Tp
// 0.33999999999999997 h, the bound 0.34 h), so that no plan can do better; or by how much Tp misses it.
TEST(DiagramTexts, TheCaptionSaysWhetherThePlanReachesTheBoundOrByHowMuchItMissesIt) {
    const char* const best =
        "Il tempo previsto è uguale al limite inferiore, quindi nessun piano può fare meglio: questo è il migliore";
    // The third case misses by 1.5e-9 h, which is 7.5e-10 of 2 h and so counts as reached; an
    // absolute limit of 1e-9 would refuse it. The fourth misses by 0.05 h, or 180 s. The last is
    // 3e-9 off, too much to be equal but far less than a second, so words replace a figure of
    // 0h00m00s.
    const struct {
        double predicted, bound;
        const char* text;
    } cases[] = {
        {0.33999999999999997, 0.34, best},
        {0.75, 0.75, best},
        {2.0, 2.0 - 1.5e-9, best},
        {0.75, 0.70, "Il tempo previsto supera il limite inferiore di 0h03m00s"},
        {1.0, 1.0 - 3e-9, "Il tempo previsto supera il limite inferiore di meno di un secondo"},
    };
    for (const auto& c : cases) {
        DiagramScene scene;
        scene.lengthKm = 10;
        scene.speeds = {10, 10, 10};
        scene.hasPlan = true;
        scene.plan.predicted = c.predicted;
        scene.lowerBound = c.bound;
        scene.walkingAlone = 1;
        const std::string figures = FiguresText(scene).toStdString();
        // The leading newline ties the sentence to the start of a line; what follows it is left
        // unchecked.
        EXPECT_NE(figures.find(std::string("\n") + c.text), std::string::npos) << c.predicted << " against " << c.bound << ": " << figures;
    }
}

TEST(DiagramTexts, TheColoursAreSaidInWords) {
    EXPECT_EQ(ColourKeyText().toStdString(),
              "Colori: il gruppo della moto va dal ciano al rosso per velocità, gli altri dal ciano al giallo; la moto è "
              "magenta.");
}

}  // namespace
}  // namespace carovana
