// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/json_row.h"

#include <cstdint>
#include <limits>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "sweep/sweep_columns.h"
#include "simulation/tempo_str.h"

namespace carovana::cli {

namespace {

using carovana::PlanColumns;
using carovana::RunColumns;

QString Key(std::string_view name) { return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())); }

QJsonValue SeedValue(const TripCase& trip) {
    if (trip.mode != SpeedMode::Random) return QJsonValue(QJsonValue::Null);
    if (trip.seed > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())) {
        return QString::number(trip.seed);
    }
    return static_cast<qint64>(trip.seed);
}

}  // namespace

void AppendJsonRow(std::string& out, const CaseFigures& f) {
    const auto plan = PlanColumns();
    QJsonArray speeds;
    for (int i = 0; i < f.trip.count; ++i) speeds.append(f.speeds[static_cast<std::size_t>(i)]);
    QJsonObject row{
        {Key(plan[0]), f.trip.count},
        {Key(plan[1]), f.trip.lengthKm},
        {Key(plan[2]), SeedValue(f.trip)},
        {Key(plan[3]), speeds},
        {Key(plan[4]), f.groupSize},
        {Key(plan[5]), f.predictedHours},
        {Key(plan[6]), QString::fromStdString(TempoStr(f.predictedHours))},
        {Key(plan[7]), f.lowerBoundHours},
        {Key(plan[8]), f.walkingAloneHours},
        {Key(plan[9]), f.savedHours},
    };
    if (f.ran) {
        const auto run = RunColumns();
        row.insert(Key(run[0]), f.elapsedHours);
        row.insert(Key(run[1]), QString::fromStdString(TempoStr(f.elapsedHours)));
        row.insert(Key(run[2]), static_cast<qint64>(f.passes));
    }
    out += QJsonDocument(row).toJson(QJsonDocument::Compact).toStdString();
    out += '\n';
}

}  // namespace carovana::cli
