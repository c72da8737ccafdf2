// SPDX-License-Identifier: GPL-3.0-or-later
// The chart's axes as a class reads them: times in the program's time text at round clock steps,
// from a trip of seconds to one of two days, and the setting's values as Italian numbers; the
// picture's files draw those texts and no decimal point.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "chart/chart_texts.h"
#include "chart/chart_ticks.h"
#include "chart/sweep_chart.h"
#include "support/svg_texts.h"

namespace carovana::testing {
namespace {

// The ticks' labels, one space apart.
std::string Labels(const std::vector<AxisTick>& ticks) {
    QStringList labels;
    for (const AxisTick& t : ticks) labels << t.label;
    return labels.join(' ').toStdString();
}

TEST(ChartAxes, TimesAreTimeTextsAtRoundClockSteps) {
    const struct {
        double hoursHigh;
        const char* labels;
    } cases[] = {
        // 2 at 99 km/h on 1 km: a trip of seconds.
        {0.02, "0h00m00s 0h00m15s 0h00m30s 0h00m45s 0h01m00s"},
        {0.3, "0h00m00s 0h05m00s 0h10m00s 0h15m00s"},
        {1.2, "0h00m00s 0h15m00s 0h30m00s 0h45m00s 1h00m00s"},
        {5.25, "0h00m00s 1h00m00s 2h00m00s 3h00m00s 4h00m00s 5h00m00s"},
        // The slowest walker alone at 1 km/h on 50 km.
        {52.5, "0h00m00s 10h00m00s 20h00m00s 30h00m00s 40h00m00s 50h00m00s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hoursHigh);
        const auto ticks = TimeTicks(c.hoursHigh);
        EXPECT_EQ(Labels(ticks), c.labels);
        EXPECT_LE(ticks.back().value, c.hoursHigh);
    }
}

TEST(ChartAxes, TheSettingsValuesAreItalianNumbers) {
    EXPECT_EQ(Labels(SettingTicks(2, 32)), "5 10 15 20 25 30");
    EXPECT_EQ(Labels(SettingTicks(1, 99)), "20 40 60 80");
    EXPECT_EQ(Labels(SettingTicks(1, 10000)), "2000 4000 6000 8000 10000");
    EXPECT_EQ(Labels(SettingTicks(31, 33)), "31 32 33");
    EXPECT_EQ(AxisNumber(2.5).toStdString(), "2,5");
    EXPECT_EQ(AxisNumber(0.125).toStdString(), "0,125");
    EXPECT_EQ(AxisNumber(12345).toStdString(), "12345");
}

TEST(ChartAxes, ThePicturesAxesSayTimesAndNoDecimalPoint) {
    // Tp of 2 to 32 at 99 km/h on 1 km, the slowest alone in 36 s: under a minute.
    SweepSeries series;
    series.xLabel = "Numero partecipanti";
    for (int n = 2; n <= 32; n += 10) {
        const double hours = 0.002 + 0.00005 * n;
        series.predicted.push_back({static_cast<double>(n), hours, hours, hours});
        series.lowerBound.push_back({static_cast<double>(n), hours, hours, hours});
        series.walkingAlone.push_back({static_cast<double>(n), 1 / 99.0, 1 / 99.0, 1 / 99.0});
    }
    const QStringList texts = SvgTexts(SweepChartFile(series, PictureFormat::Svg));
    const QRegularExpression time("^\\d+h\\d\\dm\\d\\ds$");
    QStringList times;
    for (const QString& text : texts) {
        if (time.match(text).hasMatch()) times << text;
        EXPECT_FALSE(QRegularExpression("\\d\\.\\d").match(text).hasMatch()) << text.toStdString();
        EXPECT_FALSE(text.endsWith(" h")) << text.toStdString();
    }
    EXPECT_EQ(times.join(' ').toStdString(), "0h00m00s 0h00m10s 0h00m20s 0h00m30s");
    EXPECT_TRUE(texts.contains("Tempo"));
    EXPECT_TRUE(texts.contains("Numero partecipanti"));
}

}  // namespace
}  // namespace carovana::testing
