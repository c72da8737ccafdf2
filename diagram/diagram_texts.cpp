// SPDX-License-Identifier: GPL-3.0-or-later
#include "diagram/diagram_texts.h"

#include <algorithm>

#include <QCoreApplication>
#include <QStringList>

#include "simulation/lower_bound.h"
#include "simulation/tempo_str.h"

namespace carovana {

namespace {

// Puts the diagram into words: the case, its figures, what the bound says of the plan, the colour
// key and the events at a moment. The source strings are Italian; QT_TRANSLATE_NOOP only marks
// them for extraction, and this function looks them up when a text is built, so the context in
// both must stay the same. Values are filled in after the translation. The locale for numbers is
// state shared through its getter and setter.
QString Utf8(const char* text) { return QCoreApplication::translate("carovana::Diagram", text); }

// So many speeds are still read at a glance; past them the range is given instead.
constexpr std::size_t kSpeedsListed = 8;

// many picks a whole phrase instead of adding an ending, since article and noun change together
// and a translation may change more. The numbers are not part of it: EventsWords appends them.
QString KindText(RunEvent::Kind kind, bool many) {
    switch (kind) {
        case RunEvent::Kind::PickUp:
            return Utf8(many ? QT_TRANSLATE_NOOP("carovana::Diagram", "salita in moto dei partecipanti")
                             : QT_TRANSLATE_NOOP("carovana::Diagram", "salita in moto del partecipante"));
        case RunEvent::Kind::DropOff:
            return Utf8(many ? QT_TRANSLATE_NOOP("carovana::Diagram", "discesa dalla moto dei partecipanti")
                             : QT_TRANSLATE_NOOP("carovana::Diagram", "discesa dalla moto del partecipante"));
        case RunEvent::Kind::Arrival:
            return Utf8(many ? QT_TRANSLATE_NOOP("carovana::Diagram", "arrivo dei partecipanti")
                             : QT_TRANSLATE_NOOP("carovana::Diagram", "arrivo del partecipante"));
        case RunEvent::Kind::Turn:
            return Utf8(many ? QT_TRANSLATE_NOOP("carovana::Diagram", "la moto torna indietro per i partecipanti")
                             : QT_TRANSLATE_NOOP("carovana::Diagram", "la moto torna indietro per il partecipante"));
    }
    return {};
}

// Works on its own copy, so the caller's locale keeps its options. Without this option 12345 would
// read 12.345 in Italian. Setting it replaces any other number options the locale had.
QLocale NumbersWithoutGroups(QLocale locale) {
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

// Holds the current choice for later NumbersLocale calls; a text already built does not change
// with it.
QLocale gNumbers = NumbersWithoutGroups(QLocale(QLocale::Italian, QLocale::Italy));

}  // namespace

QLocale NumbersLocale() { return gNumbers; }

void SetNumbersLocale(const QLocale& locale) { gNumbers = NumbersWithoutGroups(locale); }

QString NumbersText(const std::vector<int>& numbers) { return QString::fromStdString(NumberRanges(numbers)); }

// Chooses among three forms: one speed for all, the full list for up to kSpeedsListed speeds, or
// the range with the number of distinct speeds. Returning early on an empty scene also keeps the
// two iterators below valid to dereference.
QString CaseText(const DiagramScene& scene) {
    if (scene.speeds.empty()) return {};
    const auto count = static_cast<int>(scene.speeds.size());
    const auto [slowest, fastest] = std::minmax_element(scene.speeds.begin(), scene.speeds.end());
    const QString who = Utf8(QT_TRANSLATE_NOOP("carovana::Diagram", "%1 partecipanti")).arg(count);
    const QString where = Utf8(QT_TRANSLATE_NOOP("carovana::Diagram", "su %1 km")).arg(scene.lengthKm);
    // Tested before the length of the list, so that 32 equal speeds read as one speed and not as a
    // range from 10 to 10.
    if (*slowest == *fastest)
        return Utf8(QT_TRANSLATE_NOOP("carovana::Diagram", "%1 a %2 km/h %3")).arg(who).arg(*slowest).arg(where);
    if (scene.speeds.size() <= kSpeedsListed) {
        QStringList speeds;
        for (const double v : scene.speeds) speeds << QString::number(v);
        // Passing the three strings in one call fills the places in a single pass, so inserted
        // text is not searched for place markers.
        return Utf8(QT_TRANSLATE_NOOP("carovana::Diagram", "%1 %2: %3 km/h")).arg(who, where, speeds.join(", "));
    }
    // Sorted first because unique drops only neighbouring duplicates: a stretch 10, 5, 10 sorts to
    // 5, 10, 10 and counts as 2.
    std::vector<double> distinct = scene.speeds;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    return Utf8(QT_TRANSLATE_NOOP("carovana::Diagram", "%1 %2: da %3 a %4 km/h, %5 velocità diverse"))
        .arg(who, where)
        .arg(*slowest)
        .arg(*fastest)
        .arg(distinct.size());
}

QString FiguresText(const DiagramScene& scene) {
    if (!scene.hasPlan) return Utf8(QT_TRANSLATE_NOOP("carovana::Diagram", "Premere «Convalida» per vedere il piano"));
    // Hours saved against walkingAlone: 2.0 alone and 1.5 predicted give 0.5. It is held at zero
    // below, so a slower plan shows no saving instead of a negative time.
    const double saved = scene.walkingAlone - scene.plan.predicted;
    const QString figures =
        Utf8(QT_TRANSLATE_NOOP("carovana::Diagram",
                               "Tempo previsto: %1    Limite inferiore: %2    Il più lento a piedi da solo: %3"
                               "    Risparmio con la moto: %4"))
            .arg(QString::fromStdString(TempoStr(scene.plan.predicted)),
                 QString::fromStdString(TempoStr(scene.lowerBound)),
                 QString::fromStdString(TempoStr(scene.walkingAlone)),
                 QString::fromStdString(TempoStr(std::max(0.0, saved))));
    return figures + '\n' + BoundText(scene);
}

// Tries three answers in order: bound reached, missed by under a second, missed by a stated time.
// The scene must have a plan; FiguresText checks hasPlan before calling.
QString BoundText(const DiagramScene& scene) {
    if (ReachesLowerBound(scene.plan.predicted, scene.lowerBound)) {
        return Utf8(QT_TRANSLATE_NOOP(
            "carovana::Diagram",
            "Il tempo previsto è uguale al limite inferiore, quindi nessun piano può fare meglio: questo è il "
            "migliore"));
    }
    // A difference under a second would read "0h00m00s", which says it is none.
    const double over = scene.plan.predicted - scene.lowerBound;
    // Times are in hours, so the factor gives seconds: 0.0002 h is 0.72 s and ends here, while
    // 0.001 h is 3.6 s and is written out below.
    if (over * 3600 < 1)
        return Utf8(QT_TRANSLATE_NOOP("carovana::Diagram",
                                      "Il tempo previsto supera il limite inferiore di meno di un secondo"));
    return Utf8(QT_TRANSLATE_NOOP("carovana::Diagram", "Il tempo previsto supera il limite inferiore di %1"))
        .arg(QString::fromStdString(TempoStr(over)));
}

// The colours are named in prose, so a change to the lines' colours or to kDiagramMotorbike has to
// be made here and in the translations too.
QString ColourKeyText() {
    return Utf8(QT_TRANSLATE_NOOP(
        "carovana::Diagram",
        "Colori: il gruppo della moto va dal ciano al rosso per velocità, gli altri dal ciano al giallo; la "
        "moto è magenta."));
}

// EventsOfMoment does the grouping; each group becomes one phrase, plural when it has more than
// one participant. No groups give an empty string, which EventsAtText relies on.
QString EventsWords(std::span<const RunEvent> events, double hours, Turns turns) {
    QStringList parts;
    for (const auto& [kind, who] : EventsOfMoment(events, hours, turns)) parts << KindText(kind, who.size() > 1) + ' ' + NumbersText(who);
    return parts.join(", ");
}

QString EventsAtText(std::span<const RunEvent> events, double hours) {
    const QString words = EventsWords(events, hours, Turns::Left);
    // Replaces the whole text, so a moment without events does not show a time followed by
    // nothing.
    if (words.isEmpty()) return Utf8(QT_TRANSLATE_NOOP("carovana::Diagram", "nessun evento in questo momento"));
    return QString::fromStdString(TempoStr(hours)) + ": " + words;
}

}  // namespace carovana
