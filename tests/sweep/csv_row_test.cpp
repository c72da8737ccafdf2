// SPDX-License-Identifier: GPL-3.0-or-later
#include "sweep/csv_row.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cstdlib>
#include <random>
#include <string>

#include "support/csv_reader.h"
#include "sweep/case_figures.h"

namespace carovana {
namespace {

using testing::ReadCsv;

// A double read as C reads it, whatever the locale: the text must be a number and nothing more.
double ReadBack(const std::string& text) {
    // std::from_chars leaves its target alone when it fails, so unreadable text returns 0 next to
    // the recorded failure. The check is an EXPECT because an ASSERT cannot be used in a function
    // that returns a value.
    double value = 0;
    // The end pointer must reach the end of the text: "2,5" would parse as 2 and stop at the
    // comma, which counts as a failure here.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_TRUE(ec == std::errc() && end == text.data() + text.size()) << "not a number: " << text;
    return value;
}

// The process's locale for one test, put back however the test ends.
class LocaleForTest {
public:
    // std::setlocale returns null and changes nothing when the system lacks the locale, so
    // applied_ tells whether the test really runs under it.
    explicit LocaleForTest(const char* name) : applied_(std::setlocale(LC_ALL, name) != nullptr) {}
    // Goes back to "C", the locale a C program starts in, and not to whatever was set before.
    // Being a destructor, it also runs when an ASSERT leaves the test early.
    ~LocaleForTest() { std::setlocale(LC_ALL, "C"); }
    bool applied() const { return applied_; }

private:
    bool applied_;
};

TEST(CsvField, QuotesWhatWouldOtherwiseBreakTheRecordAndReadsBack) {
    // A field that needs quoting is wrapped in quotes and each quote inside it is doubled, so a
    // lone quote is written as four. An empty field stays empty, without quotes.
    const struct {
        std::string field;
        std::string written;
    } cases[] = {
        {"0h45m01s", "0h45m01s"},
        {"5 10 15", "5 10 15"},
        {"", ""},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"\"", "\"\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\rhere", "\"cr\rhere\""},
        {"crlf\r\n", "\"crlf\r\n\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        std::string out;
        AppendCsvField(out, c.field);
        EXPECT_EQ(out, c.written);
        // Between two other fields, the record still reads back as three fields.
        std::string line = "x,";
        AppendCsvField(line, c.field);
        line += ",y\n";
        // The record ends in a newline of its own. The newlines inside a field must stay within
        // its quotes, or the reader would find more than one record here.
        const auto records = ReadCsv(line);
        ASSERT_TRUE(records.has_value()) << line;
        ASSERT_EQ(records->size(), 1u);
        EXPECT_EQ((*records)[0], (testing::CsvRecord{"x", c.field, "y"}));
    }
}

TEST(CsvField, WithSemicolonsQuotesTheSemicolonAndLeavesCommasBare) {
    // The separator is now the semicolon, so "0,25" needs no quotes while "a;b" does. Quotes and
    // line breaks are treated as in the plain style.
    const struct {
        std::string field;
        std::string written;
    } cases[] = {
        {"0h45m01s", "0h45m01s"},
        {"5 10 15", "5 10 15"},
        {"0,25", "0,25"},
        {"a;b", "\"a;b\""},
        {";", "\";\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        std::string out;
        AppendCsvField(out, c.field, CsvStyle::DecimalComma);
        EXPECT_EQ(out, c.written);
        std::string line = "x;";
        AppendCsvField(line, c.field, CsvStyle::DecimalComma);
        line += ";y\n";
        // The reader has to be told the separator. Split at commas, the field "0,25" would fall
        // into two pieces.
        const auto records = ReadCsv(line, ';');
        ASSERT_TRUE(records.has_value()) << line;
        ASSERT_EQ(records->size(), 1u);
        EXPECT_EQ((*records)[0], (testing::CsvRecord{"x", c.field, "y"}));
    }
}

TEST(CsvNumber, WithADecimalCommaKeepsTheSameDigits) {
    // Only a decimal point turns into a comma: 5 and 1e+21 have none and stay as they are. The sum
    // 0.1 + 0.2 needs all 17 digits to differ from 0.3.
    const struct {
        double value;
        const char* written;
    } cases[] = {
        {2.5, "2,5"},
        {-0.25, "-0,25"},
        {5, "5"},
        {0, "0"},
        {-3, "-3"},
        {0.1 + 0.2, "0,30000000000000004"},
        {1.25e-15, "1,25e-15"},
        {1e21, "1e+21"},
    };
    for (const auto& c : cases) {
        std::string text;
        AppendCsvNumber(text, c.value, CsvStyle::DecimalComma);
        EXPECT_EQ(text, c.written);
    }
    std::string infinite;
    // The division gives infinity, which has no digits to write, so the field is left empty
    // instead of holding a word.
    AppendCsvNumber(infinite, 1.0 / 0.0, CsvStyle::DecimalComma);
    EXPECT_EQ(infinite, "");
    // Under any value, the plain text with its point made a comma, and nothing else changed.
    std::mt19937_64 random(22);
    std::uniform_real_distribution<double> hours(-60, 60);
    for (int k = 0; k < 20000; ++k) {
        // Every fourth value is scaled to at most 6e-14 in size, so that the exponent form comes
        // up as well as plain decimals.
        const double value = k % 4 == 0 ? hours(random) * 1e-15 : hours(random);
        std::string plain, comma;
        AppendCsvNumber(plain, value);
        AppendCsvNumber(comma, value, CsvStyle::DecimalComma);
        // This has to come before the replacement below: a point left in the text would survive it
        // and still compare equal to the plain text.
        ASSERT_EQ(comma.find('.'), std::string::npos) << comma;
        std::string back = comma;
        std::replace(back.begin(), back.end(), ',', '.');
        ASSERT_EQ(back, plain);
        // The comparison is exact, with no tolerance, so the digits written must identify this
        // very double.
        ASSERT_EQ(ReadBack(back), value) << comma;
    }
}

TEST(CsvNumber, ReadsBackExactlyWithAPointUnderAnyLocale) {
    // A comma locale must not reach the numbers: a CSV's decimals are points.
    const LocaleForTest italian("it_IT.UTF-8");
    // Without this stop the loop would run under a locale with decimal points and pass without
    // testing anything.
    ASSERT_TRUE(italian.applied()) << "the locale it_IT.UTF-8 is missing: run scripts/setup.sh";
    std::mt19937_64 random(21);
    std::uniform_real_distribution<double> hours(0, 60);
    for (int k = 0; k < 20000; ++k) {
        const double value = k % 4 == 0 ? hours(random) * 1e-15 : hours(random);
        std::string text;
        AppendCsvNumber(text, value);
        // In the plain style a comma separates fields, so one inside a number would split it in
        // two.
        ASSERT_EQ(text.find(','), std::string::npos) << text;
        ASSERT_EQ(ReadBack(text), value) << text;
    }
    std::string text;
    AppendCsvNumber(text, 2.5);
    EXPECT_EQ(text, "2.5");
}

// One case with every figure filled in, shared by the row tests, which then change the fields they
// are about.
CaseFigures Figures(bool ran) {
    CaseFigures f;
    f.trip.mode = SpeedMode::Random;
    f.trip.count = 3;
    f.trip.lengthKm = 37;
    // The largest 64-bit unsigned value, 2^64 - 1: a detour through a signed integer or a double
    // would not give these digits back.
    f.trip.seed = 18446744073709551615u;
    f.speeds = {9, 33, 98};
    f.groupSize = 2;
    // This is 2552 s, so the text beside it is 0h42m32s.
    f.predictedHours = 0.7088888888888889;
    f.lowerBoundHours = 0.1 + 0.2;
    f.walkingAloneHours = 37.0 / 9;
    f.savedHours = f.walkingAloneHours - f.predictedHours;
    // The run's figures below are set even when ran is false, so a row for the plan alone must
    // leave them out because of this flag and not because they are empty.
    f.ran = ran;
    // This is 2551.992 s, and the tests expect 0h42m32s for it: the text is rounded to the nearest
    // second, where cutting would give 31 s.
    f.elapsedHours = 0.70888671875;
    f.passes = 7090;
    return f;
}

TEST(CsvRow, HeaderAndRowsAreRecordsOfTheSameFields) {
    for (const bool ran : {false, true}) {
        SCOPED_TRACE(ran ? "with the run" : "the plan alone");
        // The header ends its own line, so the row can be appended directly and the text reads
        // back as two records.
        std::string text = CsvHeader(ran);
        AppendCsvRow(text, Figures(ran));
        const auto records = ReadCsv(text);
        ASSERT_TRUE(records.has_value()) << text;
        ASSERT_EQ(records->size(), 2u);
        const auto& header = (*records)[0];
        const auto& row = (*records)[1];
        // The lookup below finds a position in the header and uses it in the row, so the sizes
        // must agree first.
        ASSERT_EQ(header.size(), row.size());
        // Fields are found by column name. An unknown name records a failure and yields an empty
        // string, so the remaining checks still run.
        auto field = [&](const std::string& name) {
            for (std::size_t k = 0; k < header.size(); ++k) {
                if (header[k] == name) return row[k];
            }
            ADD_FAILURE() << "no column " << name;
            return std::string();
        };
        EXPECT_EQ(field("count"), "3");
        EXPECT_EQ(field("length_km"), "37");
        EXPECT_EQ(field("seed"), "18446744073709551615");
        EXPECT_EQ(field("speeds"), "9 33 98");
        EXPECT_EQ(field("group_size"), "2");
        EXPECT_EQ(ReadBack(field("predicted_hours")), 0.7088888888888889);
        EXPECT_EQ(field("predicted"), "0h42m32s");
        EXPECT_EQ(ReadBack(field("lower_bound_hours")), 0.1 + 0.2);
        EXPECT_EQ(ReadBack(field("walking_alone_hours")), 37.0 / 9);
        // The same subtraction as in Figures(), on the same doubles, so exact equality can be
        // asked for.
        EXPECT_EQ(ReadBack(field("saved_hours")), 37.0 / 9 - 0.7088888888888889);
        // The run adds three columns to the ten of the plan: elapsed_hours, elapsed and passes.
        EXPECT_EQ(header.size(), ran ? 13u : 10u);
        if (ran) {
            EXPECT_EQ(ReadBack(field("elapsed_hours")), 0.70888671875);
            EXPECT_EQ(field("elapsed"), "0h42m32s");
            EXPECT_EQ(field("passes"), "7090");
        }
    }
}

TEST(CsvRow, EachStyleWritesTheSameFieldsWithItsOwnSeparators) {
    CaseFigures f = Figures(true);
    f.walkingAloneHours = 5;  // a whole number stays without a decimal separator
    // Set by itself, not derived from the two times, to get a negative number with a fraction into
    // the row.
    f.savedHours = -0.25;
    const struct {
        CsvStyle style;
        const char* header;
        const char* row;
    } cases[] = {
        {CsvStyle::Plain,
         "count,length_km,seed,speeds,group_size,predicted_hours,predicted,lower_bound_hours,walking_alone_hours,"
         "saved_hours,elapsed_hours,elapsed,passes\n",
         "3,37,18446744073709551615,9 33 98,2,0.7088888888888889,0h42m32s,0.30000000000000004,5,-0.25,0.70888671875,"
         "0h42m32s,7090\n"},
        {CsvStyle::DecimalComma,
         "count;length_km;seed;speeds;group_size;predicted_hours;predicted;lower_bound_hours;walking_alone_hours;"
         "saved_hours;elapsed_hours;elapsed;passes\n",
         "3;37;18446744073709551615;9 33 98;2;0,7088888888888889;0h42m32s;0,30000000000000004;5;-0,25;0,70888671875;"
         "0h42m32s;7090\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        EXPECT_EQ(CsvHeader(true, c.style), c.header);
        std::string row;
        AppendCsvRow(row, f, c.style);
        EXPECT_EQ(row, c.row);
    }
    // Without a run the row ends after saved_hours. With fixed speeds the seed is left out but its
    // separators stay, hence the ";;" after 37, so later fields keep their columns.
    f.ran = false;
    f.trip.mode = SpeedMode::Fixed;
    std::string plan;
    AppendCsvRow(plan, f, CsvStyle::DecimalComma);
    EXPECT_EQ(plan, "3;37;;9 33 98;2;0,7088888888888889;0h42m32s;0,30000000000000004;5;-0,25\n");
    EXPECT_EQ(CsvHeader(false, CsvStyle::DecimalComma),
              "count;length_km;seed;speeds;group_size;predicted_hours;predicted;lower_bound_hours;walking_alone_hours;"
              "saved_hours\n");
}

TEST(CsvRow, ASeedIsWrittenOnlyForRandomSpeeds) {
    CaseFigures f = Figures(false);
    f.trip.mode = SpeedMode::Fixed;
    std::string text;
    AppendCsvRow(text, f);
    const auto records = ReadCsv(text);
    ASSERT_TRUE(records.has_value());
    // There is no header in this text, so record 0 is the row, and the seed is its third field.
    EXPECT_EQ((*records)[0][2], "");
}

}  // namespace
}  // namespace carovana
