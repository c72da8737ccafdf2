// SPDX-License-Identifier: GPL-3.0-or-later
// SweepColumns: the one list of a sweep's columns. Each column is declared here once: its name, its
// unit, whether the plan or the run gives it, how its value is read from a case's figures and the
// form it is written in. The CSV (sweep/csv_row.cpp), the runner's JSON lines (cli/json_row.cpp)
// and the names the single case's JSON shares with them (cli/report.cpp) all come from it, so a new
// column is one entry here. The writers, which need std::to_chars, stay out of this header.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <variant>

#include "sweep/case_figures.h"

namespace carovana {

// How a column's value is written.
enum class ColumnForm {
    Whole,   // a whole number
    Seed,    // a whole number that may be absent, and may not fit a signed 64-bit integer
    Speeds,  // whole numbers separated by spaces, or an array
    Hours,   // a double, in the fewest digits that read back to it
    Clock,   // hours as the program's time text, 0h23m55s
};

// Which columns a case has: every case the plan's, a case that was run the run's too.
enum class ColumnPart { Plan, Run };

// One column's value for one case, its alternative the column's form: a whole number, the seed
// (none without random speeds), the speeds, or hours (Hours and Clock both).
using ColumnValue = std::variant<std::int64_t, std::optional<std::uint64_t>, std::span<const int>, double>;

struct SweepColumn {
    std::string_view name;
    std::string_view unit;  // empty for a count or a text
    ColumnPart part;
    ColumnForm form;
    ColumnValue (*read)(const CaseFigures&);
};

namespace columns {

// name, unit, part, form, and how the value is read.
inline constexpr SweepColumn kCount{
    "count", "", ColumnPart::Plan, ColumnForm::Whole,
    [](const CaseFigures& f) -> ColumnValue { return std::int64_t{f.trip.count}; }};
inline constexpr SweepColumn kLengthKm{
    "length_km", "km", ColumnPart::Plan, ColumnForm::Whole,
    [](const CaseFigures& f) -> ColumnValue { return std::int64_t{f.trip.lengthKm}; }};
inline constexpr SweepColumn kSeed{
    "seed", "", ColumnPart::Plan, ColumnForm::Seed, [](const CaseFigures& f) -> ColumnValue {
        if (f.trip.mode != SpeedMode::Random) return std::optional<std::uint64_t>{};
        return std::optional<std::uint64_t>{f.trip.seed};
    }};
inline constexpr SweepColumn kSpeeds{
    "speeds", "km/h", ColumnPart::Plan, ColumnForm::Speeds, [](const CaseFigures& f) -> ColumnValue {
        return std::span<const int>(f.speeds.data(), static_cast<std::size_t>(f.trip.count));
    }};
inline constexpr SweepColumn kGroupSize{
    "group_size", "", ColumnPart::Plan, ColumnForm::Whole,
    [](const CaseFigures& f) -> ColumnValue { return std::int64_t{f.groupSize}; }};
inline constexpr SweepColumn kPredictedHours{
    "predicted_hours", "h", ColumnPart::Plan, ColumnForm::Hours,
    [](const CaseFigures& f) -> ColumnValue { return f.predictedHours; }};
inline constexpr SweepColumn kPredicted{
    "predicted", "", ColumnPart::Plan, ColumnForm::Clock,
    [](const CaseFigures& f) -> ColumnValue { return f.predictedHours; }};
inline constexpr SweepColumn kLowerBoundHours{
    "lower_bound_hours", "h", ColumnPart::Plan, ColumnForm::Hours,
    [](const CaseFigures& f) -> ColumnValue { return f.lowerBoundHours; }};
inline constexpr SweepColumn kWalkingAloneHours{
    "walking_alone_hours", "h", ColumnPart::Plan, ColumnForm::Hours,
    [](const CaseFigures& f) -> ColumnValue { return f.walkingAloneHours; }};
inline constexpr SweepColumn kSavedHours{
    "saved_hours", "h", ColumnPart::Plan, ColumnForm::Hours,
    [](const CaseFigures& f) -> ColumnValue { return f.savedHours; }};
inline constexpr SweepColumn kElapsedHours{
    "elapsed_hours", "h", ColumnPart::Run, ColumnForm::Hours,
    [](const CaseFigures& f) -> ColumnValue { return f.elapsedHours; }};
inline constexpr SweepColumn kElapsed{
    "elapsed", "", ColumnPart::Run, ColumnForm::Clock,
    [](const CaseFigures& f) -> ColumnValue { return f.elapsedHours; }};
inline constexpr SweepColumn kPasses{
    "passes", "", ColumnPart::Run, ColumnForm::Whole,
    [](const CaseFigures& f) -> ColumnValue { return std::int64_t{f.passes}; }};

}  // namespace columns

// In the order of the CSV's fields: the plan's columns, then the run's.
inline constexpr std::array kSweepColumns{
    columns::kCount,
    columns::kLengthKm,
    columns::kSeed,
    columns::kSpeeds,
    columns::kGroupSize,
    columns::kPredictedHours,
    columns::kPredicted,
    columns::kLowerBoundHours,
    columns::kWalkingAloneHours,
    columns::kSavedHours,
    columns::kElapsedHours,
    columns::kElapsed,
    columns::kPasses,
};

// How many columns the plan gives: the first ones, since the run's follow them all, so that a
// table without the run's columns is a prefix of one with them.
inline constexpr std::size_t kPlanColumnCount = [] {
    std::size_t plan = 0;
    while (plan < kSweepColumns.size() && kSweepColumns[plan].part == ColumnPart::Plan) ++plan;
    for (std::size_t k = plan; k < kSweepColumns.size(); ++k) {
        if (kSweepColumns[k].part == ColumnPart::Plan) throw "a plan column after the run's";
    }
    return plan;
}();

// The columns a case has: the plan's, and with ran the run's after them.
inline constexpr std::span<const SweepColumn> ColumnsOf(bool ran) {
    return std::span<const SweepColumn>(kSweepColumns).first(ran ? kSweepColumns.size() : kPlanColumnCount);
}

}  // namespace carovana
