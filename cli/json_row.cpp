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

QJsonValue SeedValue(const std::optional<std::uint64_t>& seed) {
    if (!seed) return QJsonValue(QJsonValue::Null);
    if (*seed > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())) return QString::number(*seed);
    return static_cast<qint64>(*seed);
}

QJsonValue JsonValue(ColumnForm form, const ColumnValue& value) {
    switch (form) {
        case ColumnForm::Whole: return static_cast<qint64>(std::get<std::int64_t>(value));
        case ColumnForm::Seed: return SeedValue(std::get<std::optional<std::uint64_t>>(value));
        case ColumnForm::Speeds: {
            QJsonArray speeds;
            for (const int speed : std::get<std::span<const int>>(value)) speeds.append(speed);
            return speeds;
        }
        case ColumnForm::Hours: return std::get<double>(value);
        case ColumnForm::Clock: return QString::fromStdString(TempoStr(std::get<double>(value)));
    }
    return QJsonValue(QJsonValue::Null);
}

}  // namespace

QString JsonKey(const SweepColumn& column) {
    return QString::fromLatin1(column.name.data(), static_cast<qsizetype>(column.name.size()));
}

void AppendJsonRow(std::string& out, const CaseFigures& f) {
    // The object writes its keys in alphabetical order, whatever the order they go in.
    QJsonObject row;
    for (const SweepColumn& column : ColumnsOf(f.ran)) row.insert(JsonKey(column), JsonValue(column.form, column.read(f)));
    out += QJsonDocument(row).toJson(QJsonDocument::Compact).toStdString();
    out += '\n';
}

}  // namespace carovana::cli
