// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/json_row.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace carovana::cli {
namespace {

QJsonObject Line(const CaseFigures& f) {
    std::string text;
    AppendJsonRow(text, f);
    EXPECT_EQ(text.find('\n'), text.size() - 1) << "one object, one line";
    QJsonParseError error{};
    const auto document = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text;
    return document.object();
}

TEST(JsonRow, ASeedIsANumberWhereJsonCanHoldItAStringAboveAndNullWithoutRandomSpeeds) {
    const struct {
        SpeedMode choice;
        std::uint64_t seed;
        QJsonValue expected;
    } cases[] = {
        {SpeedMode::Random, 2024, QJsonValue(2024)},
        {SpeedMode::Random, 9223372036854775807u, QJsonValue(qint64(9223372036854775807))},
        {SpeedMode::Random, 9223372036854775808u, QJsonValue(QString("9223372036854775808"))},
        {SpeedMode::Random, 18446744073709551615u, QJsonValue(QString("18446744073709551615"))},
        {SpeedMode::Fixed, 7, QJsonValue(QJsonValue::Null)},
        {SpeedMode::Manual, 7, QJsonValue(QJsonValue::Null)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seed);
        CaseFigures f;
        f.trip.mode = c.choice;
        f.trip.seed = c.seed;
        f.trip.count = 3;
        f.speeds = {5, 10, 15};
        const QJsonObject line = Line(f);
        EXPECT_EQ(line.value("seed"), c.expected);
        EXPECT_EQ(line.value("speeds").toArray(), (QJsonArray{5, 10, 15}));
        EXPECT_FALSE(line.contains("elapsed_hours")) << "no run, no run's fields";
    }
}

}  // namespace
}  // namespace carovana::cli
