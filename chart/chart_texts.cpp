// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/chart_texts.h"

#include <QCoreApplication>
#include <QLocale>

#include "diagram/diagram_texts.h"

namespace carovana {

namespace {

// Builds the chart's wording from the sweep's settings and results. The literals are marked with
// QT_TRANSLATE_NOOP where they stand and translated when a sentence is put together, so a name or
// unit can first pass through a table or an argument as a plain pointer. SweepCaseText and
// VariesText describe the settings, while ChartCaption takes its case and variation lines
// ready-made from the series and adds a note when CurrentOutsideBand finds the current case off
// the band. Nothing is kept between calls.
QString Utf8(const char* text) { return QCoreApplication::translate("carovana::Chart", text); }

// The varied setting as the caption names it, and the unit its values carry.
struct SettingWords {
    const char* name;
    // Starts with its own space, so it can follow a number directly and a count, which has no
    // unit, leaves no stray space.
    const char* unit;
};

SettingWords WordsOf(SweepSetting setting) {
    switch (setting) {
        case SweepSetting::Count:
            return {QT_TRANSLATE_NOOP("carovana::Chart", "Numero partecipanti"), ""};
        case SweepSetting::Length:
            return {QT_TRANSLATE_NOOP("carovana::Chart", "Lunghezza percorso"),
                    QT_TRANSLATE_NOOP("carovana::Chart", " km")};
        case SweepSetting::Speed:
            return {QT_TRANSLATE_NOOP("carovana::Chart", "Velocità, la stessa per tutti,"),
                    QT_TRANSLATE_NOOP("carovana::Chart", " km/h")};
        case SweepSetting::Max:
            return {QT_TRANSLATE_NOOP("carovana::Chart", "Velocità massima delle classi casuali"),
                    QT_TRANSLATE_NOOP("carovana::Chart", " km/h")};
    }
    // Reached only by a setting not listed above, since each case returns.
    return {"", ""};
}

// The suffix arrives untranslated and is translated here. The singular spells its number out, so
// its %1 takes the suffix: 1 gives "una classe casuale per valore", 5 gives "5 classi casuali per
// valore".
QString ClassesText(int count, const char* each) {
    return count == 1 ? Utf8(QT_TRANSLATE_NOOP("carovana::Chart", "una classe casuale%1")).arg(Utf8(each))
                      : Utf8(QT_TRANSLATE_NOOP("carovana::Chart", "%1 classi casuali%2")).arg(count).arg(Utf8(each));
}

}  // namespace

QString SweepCaseText(const TripCase& current) {
    if (current.mode == SpeedMode::Random) {
        return Utf8(QT_TRANSLATE_NOOP("carovana::Chart", "%1 partecipanti a velocità casuali fino a %2 km/h su %3 km"))
            .arg(current.count)
            .arg(current.randomMax)
            .arg(current.lengthKm);
    }
    // The diagram's own words for a case of known speeds.
    DiagramScene scene;
    scene.lengthKm = current.lengthKm;
    for (int i = 0; i < current.count; ++i) {
        // A fixed speed is repeated once per participant; otherwise the first count manual speeds
        // are taken in order, so manualSpeeds must reach that far.
        const int speed = current.mode == SpeedMode::Fixed ? current.fixedSpeed
                                                               : current.manualSpeeds[static_cast<std::size_t>(i)];
        scene.speeds.push_back(speed);
    }
    return CaseText(scene);
}

QString VariesText(const SweepGrid& grid) {
    const TripCase& base = grid.base();
    if (grid.axes().empty()) {
        // Both ends are named, hence the minus one: seed 7 with 5 repeats reads from 7 to 11.
        const auto last = base.seed + static_cast<std::uint64_t>(grid.repeats()) - 1;
        return Utf8(QT_TRANSLATE_NOOP("carovana::Chart",
                                      "varia: Ripetizioni di Random, semi da %1 a %2: %3 con velocità fino a %4 km/h"))
            .arg(base.seed)
            .arg(last)
            .arg(ClassesText(grid.repeats(), ""))
            .arg(base.randomMax);
    }
    const SweepAxis& axis = grid.axes().front();
    const SettingWords words = WordsOf(axis.setting);
    // The last value the range reaches, which a step may keep below "a".
    QString text = Utf8(QT_TRANSLATE_NOOP("carovana::Chart", "varia: %1 da %2 a %3%4"))
                       .arg(Utf8(words.name))
                       .arg(axis.from)
                       .arg(axis.value(axis.values() - 1))
                       .arg(Utf8(words.unit));
    if (axis.step != 1) text += Utf8(QT_TRANSLATE_NOOP("carovana::Chart", ", passo %1")).arg(axis.step);
    if (base.mode == SpeedMode::Random) {
        text += "; " + ClassesText(grid.repeats(), QT_TRANSLATE_NOOP("carovana::Chart", " per valore"));
        // When the maximum is what varies, the range above already gives it, and the base's single
        // value would contradict it.
        if (axis.setting != SweepSetting::Max)
            text += Utf8(QT_TRANSLATE_NOOP("carovana::Chart", ", velocità fino a %1 km/h")).arg(base.randomMax);
    }
    return text;
}

// The points must be in ascending x for the neighbours round the dot to be found. A time exactly
// on an edge counts as inside. With bands of 1 to 2 h at x 10 and 2 to 4 h at x 20, the band at 15
// runs from 1.5 to 3 h, so a dot at 3.2 h is outside.
bool CurrentOutsideBand(const SweepSeries& series) {
    if (!series.current || !series.repeated || series.predicted.empty()) return false;
    const double x = series.current->x;
    const double hours = series.current->hours;
    const auto& points = series.predicted;
    // The band is drawn straight between its values; beyond the range there is none.
    for (std::size_t k = 0; k < points.size(); ++k) {
        // An exact match needs its own test because the one below is strict at both ends; it also
        // serves the last point and a lone one.
        if (points[k].x == x) return hours < points[k].low || hours > points[k].high;
        if (k + 1 < points.size() && points[k].x < x && x < points[k + 1].x) {
            const double across = (x - points[k].x) / (points[k + 1].x - points[k].x);
            const double low = points[k].low + (points[k + 1].low - points[k].low) * across;
            const double high = points[k].high + (points[k + 1].high - points[k].high) * across;
            return hours < low || hours > high;
        }
    }
    return false;
}

QString OutOfBandText(const SweepSeries& series) {
    if (!CurrentOutsideBand(series)) return {};
    return Utf8(QT_TRANSLATE_NOOP(
                    "carovana::Chart",
                    "Il punto rosso è fuori dalla fascia: il caso attuale è una classe casuale a sé, non la mediana "
                    "delle %1 classi di ogni valore"))
        .arg(series.perValue);
}

QStringList ChartCaption(const SweepSeries& series) {
    QStringList lines;
    for (const std::string& line : {series.caseText, series.variesText}) {
        // An absent text is skipped so that the caption has no blank line.
        if (!line.empty()) lines << QString::fromStdString(line);
    }
    const QString note = OutOfBandText(series);
    if (!note.isEmpty()) lines << note;
    return lines;
}

// Six significant digits without trailing zeros; from a million up, 'g' turns to an exponent.
QString AxisNumber(double value) { return NumbersLocale().toString(value, 'g', 6); }

}  // namespace carovana
