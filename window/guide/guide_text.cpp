// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/guide/guide_text.h"

#include <cmath>

#include "simulation/lower_bound.h"
#include "simulation/tempo_str.h"

namespace carovana {

namespace {

QString T(const char* text) { return QString::fromUtf8(text); }
QString Time(double hours) { return QString::fromStdString(TempoStr(hours)); }

// "alle velocità 5, 10, 20 km/h", or "alla stessa velocità di 10 km/h" when all are alike.
QString SpeedList(const std::vector<int>& speeds, std::size_t from, std::size_t to) {
    QStringList list;
    bool alike = true;
    for (std::size_t k = from; k < to && k < speeds.size(); ++k) {
        list << QString::number(speeds[k]);
        alike = alike && speeds[k] == speeds[from];
    }
    if (alike && list.size() > 1) return T("alla stessa velocità di %1 km/h").arg(list.front());
    return T("alle velocità %1 km/h").arg(list.join(", "));
}

QString Puzzle() {
    return T("<h2>Il problema</h2>"
             "<p>Un gruppo di camminatori, da 2 a 32, deve percorrere un sentiero lungo da 1 a 50 km; ognuno cammina "
             "alla sua velocità, da 1 a 99 km/h. C'è una sola moto: va a 100 km/h e porta un passeggero alla "
             "volta. Come usarla perché il viaggio duri il meno possibile? Il viaggio finisce quando arriva "
             "l'ultimo.</p>");
}

QString Plan() {
    return T("<h2>Il piano</h2>"
             "<p>La moto parte con il più lento (il partecipante 1), lo lascia più avanti, torna indietro vuota "
             "incontro al secondo più lento, che intanto ha camminato, lo porta avanti, e così via; l'ultimo del "
             "gruppo lo porta fino al traguardo. Ognuno del gruppo cammina un tratto <b>d0</b> fino a dove lo "
             "prende la moto, va in moto per <b>d1</b> e cammina <b>d2</b> fino al traguardo. I punti sono scelti "
             "in modo che tutti quelli del gruppo arrivino nello stesso istante, il <b>tempo previsto</b> Tp: se "
             "uno arrivasse prima, gli si potrebbe togliere un po' di moto per darla a chi arriva dopo.</p>"
             "<p>In moto vanno i più lenti, perché è per loro che la moto conta di più: un'ora di moto fa "
             "guadagnare molta più strada a chi cammina a 5 km/h che a chi cammina a 40. Il gruppo cresce, dal "
             "più lento in su, finché il primo escluso arriverebbe da solo non dopo il gruppo: caricare anche lui "
             "allungherebbe il viaggio di tutti. Gli altri camminano tutto il percorso.</p>");
}

QString Predicted(const std::optional<GuideCase>& shown) {
    QString html = T("<h2>Il tempo previsto Tp</h2>"
                     "<p>Con L la lunghezza in km, K i partecipanti del gruppo e v<sub>1</sub> ≤ … ≤ v<sub>K</sub> "
                     "le loro velocità:</p>"
                     "<p align=\"center\">Tp = (L / 100) × (S + K − 1) / (S − K + 1), &nbsp; dove &nbsp; "
                     "S = (100 + v<sub>1</sub>) / (100 − v<sub>1</sub>) + … + (100 + v<sub>K</sub>) / (100 − "
                     "v<sub>K</sub>)</p>");
    if (!shown) {
        return html + T("<p>Le velocità casuali si estraggono alla «Convalida»: dopo, questa guida mostra i "
                        "numeri del caso.</p>");
    }
    const GuideCase& c = *shown;
    const std::size_t n = c.speeds.size();
    const auto k = static_cast<std::size_t>(c.group);
    html += T("<p><b>%1</b>: %2 partecipanti su L = %3 km, %4.</p>")
                .arg(c.validated ? T("Il caso convalidato") : T("Il caso scelto, non ancora convalidato"))
                .arg(n)
                .arg(c.lengthKm)
                .arg(SpeedList(c.speeds, 0, n));
    html += T("<p>Il gruppo della moto: i K = %1 più lenti (%2)").arg(c.group).arg(SpeedList(c.speeds, 0, k));
    html += k < n ? T("; gli altri %1 vanno a piedi.</p>").arg(n - k) : T("; tutti vanno in moto a turno.</p>");
    html += T("<p>S = %1, e Tp = (%2 / 100) × (%1 + %3) / (%1 − %4) = %5 h = <b>%6</b>, il «Tempo "
              "previsto».</p>")
                .arg(Decimal(c.sumRatios, 4))
                .arg(c.lengthKm)
                .arg(c.group - 1)
                .arg(c.group - 1)
                .arg(Decimal(c.predictedHours, 4))
                .arg(Time(c.predictedHours));
    html += T("<p>Il più lento, da solo a piedi, ci metterebbe %1: la moto fa risparmiare %2.</p>")
                .arg(Time(c.aloneHours))
                .arg(Time(c.aloneHours - c.predictedHours));
    return html;
}

QString Bound(const std::optional<GuideCase>& shown) {
    QString html = T("<h2>Il limite inferiore</h2>"
                     "<p>Un limite che nessun piano con una moto può battere si ricava dalle sole velocità, senza "
                     "guardare il piano. Chi cammina a v km/h e deve arrivare entro T ore deve stare in moto almeno "
                     "(L − v T) / (100 − v) ore, quando questo è positivo; e in T ore la moto può andare avanti al "
                     "massimo (T + L / 100) / 2 ore, perché il resto del tempo deve tornare indietro a prendere il "
                     "prossimo. Il limite inferiore è il più piccolo T per cui la moto basta a tutti quelli che ne "
                     "hanno bisogno.</p>"
                     "<p>Se il piano arriva proprio a quel limite, è il migliore possibile: nessun piano può scendere "
                     "sotto il limite, e questo lo tocca.</p>");
    if (!shown) return html;
    const GuideCase& c = *shown;
    const bool met = ReachesLowerBound(c.predictedHours, c.lowerBoundHours);
    html += T("<p>Nel caso mostrato il limite inferiore è %1 h = <b>%2</b>, e Tp = %3 h: %4</p>")
                .arg(Decimal(c.lowerBoundHours, 4))
                .arg(Time(c.lowerBoundHours))
                .arg(Decimal(c.predictedHours, 4))
                .arg(met ? T("il piano tocca il limite, quindi nessun piano può fare meglio.")
                         : T("la differenza è %1 h.").arg(Decimal(c.predictedHours - c.lowerBoundHours, 6)));
    return html;
}

QString Diagram() {
    return T("<h2>Leggere il diagramma</h2>"
             "<p>«Diagramma» apre il diagramma spazio-tempo: il tempo in orizzontale, la distanza in verticale, "
             "così che la pendenza di una linea è una velocità (ripida in moto, più piatta a piedi). Dopo la "
             "«Convalida» mostra il piano tratteggiato; durante la simulazione le sue linee crescono piene sopra il "
             "piano, ognuna nel colore della riga del partecipante, fino al cursore del tempo trascorso. La moto "
             "va a zigzag: avanti con un passeggero, indietro vuota. La linea in alto è il traguardo; il tempo "
             "previsto Tp è segnato sull'asse del tempo.</p>"
             "<p>Con la simulazione sospesa o finita, il cursore sotto l'asse e i pulsanti «Evento precedente» e "
             "«Evento successivo» riportano la pista e il diagramma a ogni momento del viaggio.</p>");
}

QString Keys(const QList<GuideKey>& keys) {
    QString html = T("<h2>I tasti</h2><p>Un tasto non fa nulla dove il suo pulsante non si può usare. Tab passa "
                     "da un controllo all'altro, Spazio, Invio e Enter premono il pulsante che ha il fuoco.</p>"
                     "<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\">"
                     "<tr><th align=\"left\">Tasti</th><th align=\"left\">Azione</th></tr>");
    for (const GuideKey& k : keys) {
        html += T("<tr><td>%1</td><td>%2</td></tr>").arg(k.keys.toHtmlEscaped(), k.action.toHtmlEscaped());
    }
    return html + T("</table><p>In questa finestra Esc e Ctrl+W la chiudono.</p>");
}

}  // namespace

QString Decimal(double value, int decimals) { return QString::number(value, 'f', decimals).replace('.', ','); }

GuideCase CaseOf(const PlanAhead& ahead, bool validated) {
    GuideCase c;
    c.validated = validated;
    c.lengthKm = ahead.plan.Lung;
    std::vector<double> speeds;
    for (int i = 1; i <= ahead.state.NumPart; ++i) {
        c.speeds.push_back(static_cast<int>(ahead.state.Vel[static_cast<std::size_t>(i)]));
        speeds.push_back(ahead.state.Vel[static_cast<std::size_t>(i)]);
    }
    c.group = ahead.plan.NGruppo;
    c.sumRatios = ahead.plan.SommaR[static_cast<std::size_t>(c.group)];
    c.predictedHours = ahead.plan.predicted;
    c.lowerBoundHours = LowerBoundHours(speeds, c.lengthKm, 100);
    c.aloneHours = WalkingAloneHours(speeds, c.lengthKm);
    return c;
}

QString GuideHtml(const std::optional<GuideCase>& shown, const QList<GuideKey>& keys, const QString& version,
                  const QString& licence) {
    return T("<h1>Carovana: guida</h1>") + Puzzle() + Plan() + Predicted(shown) + Bound(shown) + Diagram() +
           Keys(keys) +
           T("<h2>Versione e licenza</h2><p>Carovana %1. È software libero: si può ridistribuire e modificare "
             "secondo la GNU General Public License, versione 3 o successiva (%2).</p>")
               .arg(version.toHtmlEscaped(), licence.toHtmlEscaped());
}

}  // namespace carovana
