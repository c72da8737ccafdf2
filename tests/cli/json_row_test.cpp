// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/json_row.h"

#include "simulation/tempo_str.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <limits>

namespace carovana::cli {
namespace {

// Checks the JSON line made from a case's figures in two ways: parsed back, to look at single
// fields, and as raw bytes against Qt's own compact output. This helper serves the first way: it
// appends one row to an empty string, expects the first newline to be the last character, and
// returns the parsed object. A parse error is reported but does not stop the test, and the object
// returned is then empty.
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
    // 9223372036854775807 is the largest signed 64-bit integer, so the next seed up is the first
    // to become a string. The fixed and manual cases carry seed 7 to show that the mode, not the
    // seed's value, decides on null.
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
        // A missing key would read as undefined, which is not equal to null, so the row has to
        // write "seed": null.
        EXPECT_EQ(line.value("seed"), c.expected);
        // The extra parentheses keep the commas of the braced list from splitting the macro's
        // arguments.
        EXPECT_EQ(line.value("speeds").toArray(), (QJsonArray{5, 10, 15}));
        EXPECT_FALSE(line.contains("elapsed_hours")) << "no run, no run's fields";
    }
}

// The line is written by hand; a JSON document of the same values, the way it was once written, is
// the measure of every byte: the keys' order, the numbers' digits and exponents, null, strings.
TEST(JsonRow, TheLineIsByteForByteTheDocumentOfTheSameValues) {
    // The values sit where number formats change: negative zero, small and large exponents, 2^53
    // and the next double after it, one above the signed 64-bit range, and the smallest and
    // largest positive doubles. Qt writes infinity and NaN as null.
    const double hours[] = {0, -0.0, 0.1 + 0.2, 1e-7, 0.000123, 2.5e-5, 1e21, 123456789012345678.0,
                            1.0 / 3, 50, 1e5, 1e6, 1e15, 9007199254740992.0, 9007199254740994.0, 2.3071212801033181e17, 9.3e18, -1e6, 1.234567890123e17, 1.234e-5, 1.2345e-5, 5e-324, std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::infinity(), std::nan("")};
    for (const double h : hours) {
        for (const bool ran : {false, true}) {
            SCOPED_TRACE(testing::Message() << h << (ran ? " ran" : ""));
            CaseFigures f;
            f.trip.mode = SpeedMode::Random;
            f.trip.seed = 9223372036854775808u;
            f.trip.count = 2;
            f.trip.lengthKm = 50;
            f.speeds = {1, 99};
            f.groupSize = 2;
            f.predictedHours = 0.7;
            f.lowerBoundHours = h;
            f.walkingAloneHours = 50;
            f.savedHours = h;
            f.ran = ran;
            // Set even when ran is false, so the run's fields must depend on the flag and not on a
            // figure being present.
            f.elapsedHours = h;
            // One more than a signed 32-bit integer can hold, so a narrower count would show.
            f.passes = 2147483648;
            // QJsonObject keeps its keys sorted, so the order written here has no effect; the row
            // itself must come out sorted, with "elapsed" before "elapsed_hours".
            QJsonObject expected{{"count", 2},
                                 {"length_km", 50},
                                 {"seed", "9223372036854775808"},
                                 {"speeds", QJsonArray{1, 99}},
                                 {"group_size", 2},
                                 {"predicted_hours", 0.7},
                                 {"predicted", "0h42m00s"},
                                 {"lower_bound_hours", h},
                                 {"walking_alone_hours", 50.0},
                                 {"saved_hours", h}};
            if (ran) {
                expected.insert("elapsed_hours", h);
                // Taking the text from TempoStr checks that the field carries its result; the
                // literal "0h42m00s" for 0.7 h, 2520 s, checks the format itself.
                expected.insert("elapsed", QString::fromStdString(TempoStr(h)));
                expected.insert("passes", qint64{2147483648});
            }
            std::string text;
            AppendJsonRow(text, f);
            EXPECT_EQ(text, QJsonDocument(expected).toJson(QJsonDocument::Compact).toStdString() + '\n');
        }
    }
}

}  // namespace
}  // namespace carovana::cli
