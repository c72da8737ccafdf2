// SPDX-License-Identifier: GPL-3.0-or-later
// The chart's caption: the case it starts from in the diagram's words, what varies over what range,
// and the note on the current case exactly where its dot lies outside the random classes' band;
// the picture's files carry the same lines.
#include <gtest/gtest.h>

#include "chart/chart_texts.h"
#include "chart/sweep_chart.h"
#include "support/svg_texts.h"
#include "support/trip_cases.h"

namespace carovana::testing {
namespace {

// Checks the caption from its wording to its place in the picture. The first test compares the two
// basic lines, one made from the current trip and one from the grid, with whole expected texts.
// The second places a mark in and around a small band and follows the result through
// CurrentOutsideBand, ChartCaption and the drawn SVG, which must agree. The last takes the layout
// alone at several sizes. The second and third share the series built by Band, so changing its
// numbers shifts the expectations of both.
TEST(ChartCaption, NamesTheCaseAndWhatVariesForEverySweep) {
    // Twelve speeds with 3 twice, hence the "11 velocità diverse" expected below. This class is
    // summed up by its range, while the hand-set class of five has its speeds listed.
    const TripCase validatedClass = ManualCase({3, 3, 5, 8, 9, 11, 12, 14, 15, 17, 19, 20}, 10);
    const struct {
        const char* name;
        // Kept apart from the grid because the two can differ: the validated class is set by hand
        // while its sweep draws random classes, and the sweep of random classes alone starts from
        // seed 5 while the current case has seed 1.
        TripCase current;  // the main window's case
        SweepGrid grid;    // the sweep made of it
        const char* caseText;
        // The range ends at the last value reached, not at the limit asked for: from 1 in steps of
        // 10 up to 50 the values are 1, 11, 21, 31 and 41, so the text says 41. A step of 1 is
        // left out. Seeds count both ends, so 8 classes from seed 5 run to 12.
        const char* variesText;
    } cases[] = {
        {"the count at a fixed speed", FixedCase(32, 10, 10), SweepGrid(FixedCase(32, 10, 10), {{SweepSetting::Count, 2, 32, 1}}),
         "32 partecipanti a 10 km/h su 10 km", "varia: Numero partecipanti da 2 a 32"},
        {"the length with a step, reaching 50", FixedCase(32, 10, 10),
         SweepGrid(FixedCase(32, 10, 10), {{SweepSetting::Length, 1, 50, 7}}), "32 partecipanti a 10 km/h su 10 km",
         "varia: Lunghezza percorso da 1 a 50 km, passo 7"},
        {"the length with a step that stops short of 50", FixedCase(2, 10, 10),
         SweepGrid(FixedCase(2, 10, 10), {{SweepSetting::Length, 1, 50, 10}}), "2 partecipanti a 10 km/h su 10 km",
         "varia: Lunghezza percorso da 1 a 41 km, passo 10"},
        {"the fixed speed", FixedCase(32, 10, 10), SweepGrid(FixedCase(32, 10, 10), {{SweepSetting::Speed, 1, 99, 14}}),
         "32 partecipanti a 10 km/h su 10 km", "varia: Velocità, la stessa per tutti, da 1 a 99 km/h, passo 14"},
        {"the count of speeds set by hand", ManualCase({5, 10, 15, 20, 40}, 20),
         SweepGrid(ManualCase({5, 10, 15, 20, 40}, 20), {{SweepSetting::Count, 2, 5, 1}}),
         "5 partecipanti su 20 km: 5, 10, 15, 20, 40 km/h", "varia: Numero partecipanti da 2 a 5"},
        {"the count of random classes not drawn yet, with a step", RandomCase(32, 20, 10, 1),
         SweepGrid(RandomCase(32, 20, 10, 1), {{SweepSetting::Count, 2, 32, 6}}, 3),
         "32 partecipanti a velocità casuali fino a 20 km/h su 10 km",
         "varia: Numero partecipanti da 2 a 32, passo 6; 3 classi casuali per valore, velocità fino a 20 km/h"},
        {"the count of classes around a validated class", validatedClass,
         SweepGrid(RandomCase(12, 20, 10, 1), {{SweepSetting::Count, 2, 32, 1}}, 20),
         "12 partecipanti su 10 km: da 3 a 20 km/h, 11 velocità diverse",
         "varia: Numero partecipanti da 2 a 32; 20 classi casuali per valore, velocità fino a 20 km/h"},
        {"the length of one random class of each", RandomCase(8, 40, 10, 1),
         SweepGrid(RandomCase(8, 40, 10, 1), {{SweepSetting::Length, 5, 50, 5}}, 1),
         "8 partecipanti a velocità casuali fino a 40 km/h su 10 km",
         "varia: Lunghezza percorso da 5 a 50 km, passo 5; una classe casuale per valore, velocità fino a 40 km/h"},
        {"the random maximum", RandomCase(8, 20, 10, 1), SweepGrid(RandomCase(8, 20, 10, 1), {{SweepSetting::Max, 10, 90, 20}}, 5),
         "8 partecipanti a velocità casuali fino a 20 km/h su 10 km",
         "varia: Velocità massima delle classi casuali da 10 a 90 km/h, passo 20; 5 classi casuali per valore"},
        {"the random classes alone", RandomCase(32, 20, 10, 1), SweepGrid(RandomCase(32, 20, 10, 5), {}, 8),
         "32 partecipanti a velocità casuali fino a 20 km/h su 10 km",
         "varia: Ripetizioni di Random, semi da 5 a 12: 8 classi casuali con velocità fino a 20 km/h"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SweepCaseText(c.current).toStdString(), c.caseText);
        EXPECT_EQ(VariesText(c.grid).toStdString(), c.variesText);
    }
}

// Tp's band over 20 random classes at 2 and 4 participants: from 1 to 2 hours, then from 2 to 4.
SweepSeries Band(std::optional<ChartMark> current, bool repeated = true) {
    SweepSeries s;
    s.xLabel = "Numero partecipanti";
    s.caseText = "32 partecipanti su 10 km: da 2 a 20 km/h, 15 velocità diverse";
    s.variesText = "varia: Numero partecipanti da 2 a 4, passo 2; 20 classi casuali per valore, velocità fino a 20 km/h";
    s.repeated = repeated;
    // This count reappears in the note as "delle 20 classi", so the expected note below depends on
    // it.
    s.perValue = repeated ? 20 : 1;
    // Each point is the setting's value, then the low, middle and high hours: at 2 the band runs
    // from 1 to 2 with 1.5 in the middle.
    s.predicted = {{2, 1, 1.5, 2}, {4, 2, 3, 4}};
    s.lowerBound = s.predicted;
    s.walkingAlone = {{2, 5, 5, 5}, {4, 5, 5, 5}};
    s.current = current;
    return s;
}

TEST(ChartCaption, SaysWhyTheCurrentCaseLiesOffTheBandExactlyWhereItDoes) {
    const struct {
        const char* name;
        SweepSeries series;
        // Expected to be true only strictly beyond an edge, within the range of values, and when a
        // band is drawn at all.
        bool outside;
    } cases[] = {
        {"inside, at a value", Band(ChartMark{2, 1.5}), false},
        {"on the band's top edge", Band(ChartMark{4, 4}), false},
        {"on its bottom edge", Band(ChartMark{2, 1}), false},
        {"above, at a value", Band(ChartMark{2, 2.1}), true},
        {"below, at a value", Band(ChartMark{4, 1.9}), true},
        // Between the values the band is straight: at 3, from 1.5 to 3 hours.
        {"inside, between values", Band(ChartMark{3, 2.9}), false},
        {"above, between values", Band(ChartMark{3, 3.1}), true},
        {"below, between values", Band(ChartMark{3, 1.4}), true},
        {"beyond the range, where no band is drawn", Band(ChartMark{6, 10}), false},
        {"above Tp of one case per value, where no band is drawn", Band(ChartMark{2, 3}, false), false},
        {"no current case", Band(std::nullopt), false},
    };
    // The note goes only with a mark outside a repeated series, so one fixed text serves every
    // such row.
    const std::string note = "Il punto rosso è fuori dalla fascia: il caso attuale è una classe casuale a sé, non la "
                             "mediana delle 20 classi di ogni valore";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows at 3 need interpolation and not the nearest value's band: 2.9 is inside
        // although the band at 2 ends at 2, and 3.1 is outside although the band at 4 reaches 4.
        EXPECT_EQ(CurrentOutsideBand(c.series), c.outside);
        const QStringList caption = ChartCaption(c.series);
        // Fatal, because the lines below index into the list and would read past its end if it
        // were shorter.
        ASSERT_EQ(caption.size(), c.outside ? 3 : 2);
        EXPECT_EQ(caption[0].toStdString(), c.series.caseText);
        EXPECT_EQ(caption[1].toStdString(), c.series.variesText);
        if (c.outside) {
            EXPECT_EQ(caption[2].toStdString(), note);
        }
        // Each file draws the caption's lines, wrapped where they are long, and the note only there.
        const QString drawn = SvgTexts(SweepChartFile(c.series, PictureFormat::Svg)).join(' ');
        // Joining the drawn texts with spaces puts a wrapped line back together, so the whole
        // caption line can be searched for wherever it was broken.
        for (const QString& line : caption) EXPECT_TRUE(drawn.contains(line)) << line.toStdString();
        // Tested both ways, so a file that draws the note when the caption lacks it fails as well.
        EXPECT_EQ(drawn.contains(QString::fromUtf8("fuori dalla fascia")), c.outside);
    }
}

// At the window's least size and with the longest caption, the legend, the plot and the caption
// stand apart, all inside the picture.
TEST(ChartCaption, TheLegendThePlotAndTheCaptionNeverOverlap) {
    // At 2 the band ends at 2 hours, so a mark at 2.5 lies outside and the caption gets its third
    // line, the note.
    SweepSeries series = Band(ChartMark{2, 2.5});
    // Fills in the elapsed series too, which Band leaves empty, so that the layout is asked to
    // cope with every series at once.
    series.elapsed = series.predicted;
    for (const QSize size : {QSize(480, 280), QSize(kChartWidth, kChartHeight), QSize(1500, 700)}) {
        SCOPED_TRACE(size.width());
        const QRectF area(QPointF(0, 0), QSizeF(size));
        const ChartLayout layout = ChartLayoutOf(area, series);
        EXPECT_TRUE(area.contains(layout.legend));
        EXPECT_TRUE(area.contains(layout.caption));
        EXPECT_TRUE(area.contains(layout.plot));
        // Containment alone would accept a plot squeezed to a thin strip, so a least height is
        // asked for as well.
        EXPECT_GT(layout.plot.height(), 40);
        // Strict comparisons from top to bottom, legend, plot and then caption, are enough to rule
        // out overlap between them.
        EXPECT_LT(layout.legend.bottom(), layout.plot.top());
        // Under the plot its ticks' labels and the setting's title, then the caption.
        EXPECT_LT(layout.plot.bottom() + 30 * layout.unit, layout.caption.top());
    }
}

}  // namespace
}  // namespace carovana::testing
