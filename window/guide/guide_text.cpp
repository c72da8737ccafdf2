// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/guide/guide_text.h"

#include <cmath>

#include <QCoreApplication>

#include "diagram/diagram_texts.h"
#include "simulation/lower_bound.h"
#include "simulation/tempo_str.h"
#include "window/command_keys.h"

namespace carovana {

namespace {

// The literal itself is the key of the lookup, so it must be the same text, in the same context,
// as the one QT_TRANSLATE_NOOP marks. Where no translation is found it comes back unchanged, which
// is how the guide appears in Italian.
QString T(const char* text) { return QCoreApplication::translate("carovana::Guide", text); }
QString Time(double hours) { return QString::fromStdString(TempoStr(hours)); }

// "alle velocità 5, 10, 20 km/h", or "alla stessa velocità di 10 km/h" when all are alike.
QString SpeedList(const std::vector<int>& speeds, std::size_t from, std::size_t to) {
    // Takes the speeds from index from up to, but not including, to, and stops early at the end of
    // the vector. With 5, 10, 20 and the range 0 to 2 it lists "5, 10".
    QStringList list;
    bool alike = true;
    for (std::size_t k = from; k < to && k < speeds.size(); ++k) {
        list << QString::number(speeds[k]);
        alike = alike && speeds[k] == speeds[from];
    }
    // A single speed is trivially alike, but "the same speed" needs at least two walkers to make
    // sense, so one alone takes the plain list below.
    if (alike && list.size() > 1)
        return T(QT_TRANSLATE_NOOP("carovana::Guide", "alla stessa velocità di %1 km/h")).arg(list.front());
    return T(QT_TRANSLATE_NOOP("carovana::Guide", "alle velocità %1 km/h")).arg(list.join(", "));
}

// The limits are part of the text and are not read from the program, so a changed limit must be
// changed here too. The top walking speed of 99 km/h keeps 100 − v above zero in the formulas of
// Predicted and Bound.
QString Puzzle() {
    return T(QT_TRANSLATE_NOOP(
        "carovana::Guide",
        "<h2>Il problema</h2>"
        "<p>Un gruppo di camminatori, da 2 a 32, deve percorrere un sentiero lungo da 1 a 50 km; ognuno cammina "
        "alla sua velocità, da 1 a 99 km/h. C'è una sola moto: va a 100 km/h e porta un passeggero alla "
        "volta. Come usarla perché il viaggio duri il meno possibile? Il viaggio finisce quando arriva "
        "l'ultimo.</p>"));
}

QString Plan() {
    return T(QT_TRANSLATE_NOOP(
        "carovana::Guide",
        "<h2>Il piano</h2>"
        "<p>La moto parte con il più lento (il partecipante 1), lo lascia più avanti, torna indietro vuota "
        "incontro al secondo più lento, che intanto ha camminato, lo porta avanti, e così via; l'ultimo del "
        "gruppo lo porta fino al traguardo. Ognuno del gruppo cammina un tratto <b>d0</b> fino a dove lo "
        "prende la moto, va in moto per <b>d1</b> e cammina <b>d2</b> fino al traguardo. I punti sono scelti "
        "in modo che tutti quelli del gruppo arrivino nello stesso istante, il <b>tempo previsto</b> Tp: se "
        "uno arrivasse prima, gli si potrebbe togliere un po' di moto per darla a chi arriva dopo.</p>"
        "<p>In moto vanno i più lenti, perché è per loro che la moto conta di più: un'ora di moto fa "
        "guadagnare molta più strada a chi cammina a 5 km/h che a chi cammina a 40 km/h. Il gruppo cresce dal "
        "più lento in su, e si ferma quando il primo escluso, camminando da solo, arriverebbe non più tardi del "
        "gruppo: caricare anche lui allungherebbe il viaggio di tutti. Gli altri camminano tutto il percorso.</p>"));
}

// What the track shows at each phase, as the window draws it: white start markers, the validation's
// colours, then the run's colours, trails, motorbike and finish.
QString Track() {
    // The command names come from InQuotes, which cuts the sentences into pieces that are
    // translated one by one. A tag opened in one piece is often closed in a later one, as the b
    // before a command's name is, so each translation must keep its own piece's tags or the markup
    // runs on into the next.
    return T(QT_TRANSLATE_NOOP(
               "carovana::Guide",
               "<h2>Leggere la pista</h2>"
               "<p>La pista ha una riga per partecipante: la partenza è a sinistra, il traguardo è la linea bianca "
               "verticale a destra. Dopo la ")) +
           InQuotes(Command::Validate) +
           T(QT_TRANSLATE_NOOP("carovana::Guide",
                               " le righe vanno dal più lento, in alto, al più veloce. Il "
                               "numero a sinistra di ogni riga (la colonna «Vi») è la sua velocità in km/h.</p>"
                               "<p><b>Prima della ")) +
           InQuotes(Command::Validate) +
           T(QT_TRANSLATE_NOOP(
               "carovana::Guide",
               "</b> ogni riga ha alla partenza un segno bianco: le velocità non sono "
               "ancora fissate. Il segno torna bianco quando si cambia il modo delle velocità («Fissa», «Random», "
               "«Manuale»); dopo ")) +
           InQuotes(Command::Clear) +
           T(QT_TRANSLATE_NOOP("carovana::Guide", " resta nel colore dell'ultima prova fino alla ")) +
           InQuotes(Command::Validate) +
           T(QT_TRANSLATE_NOOP("carovana::Guide",
                               " seguente.</p>"
                               "<p><b>Dopo la ")) +
           InQuotes(Command::Validate) +
           T(QT_TRANSLATE_NOOP(
               "carovana::Guide",
               "</b> ogni segno prende il colore della sua velocità, su una scala che va "
               "dal ciano (0 km/h) al rosso (il più veloce): con velocità tutte uguali, tutti i segni sono rossi.</p>"
               "<p><b>Al ")) +
           InQuotes(Command::Start) +
           T(QT_TRANSLATE_NOOP(
               "carovana::Guide",
               "</b> i colori cambiano: il gruppo della moto va dal ciano al rosso per velocità, gli "
               "altri dal ciano al giallo; le scritte delle righe del gruppo (velocità, tempo e tratti) diventano "
               "rosse. Sulla pista la moto è verde: parte con il partecipante 1, e il segno di chi è in moto è per "
               "metà verde (la moto, a sinistra) e per metà nel suo colore (il passeggero).</p>"
               "<p><b>Durante la simulazione</b> ogni segno avanza verso destra e lascia dietro di sé una scia: "
               "gialla per chi è in moto, blu per chi del gruppo va a piedi, grigia per chi è fuori dal gruppo. Alla "
               "discesa dalla moto il passeggero riprende il suo colore, e la moto, tutta verde, compare sulla riga "
               "del prossimo del gruppo e torna indietro verso sinistra, senza lasciare scia, fino al punto in cui "
               "lo incontra. Così la riga di ognuno del gruppo si legge da sinistra: blu per d0 a piedi, giallo per "
               "d1 in moto, blu per d2 a piedi (il primo non ha il tratto d0, l'ultimo non ha d2).</p>"
               "<p><b>All'arrivo</b> ogni segno si ferma appena oltre il traguardo. La simulazione finisce quando "
               "arriva il gruppo della moto, tutto insieme; chi è fuori dal gruppo arriva prima, o al più tardi nello "
               "stesso momento.</p>"));
}

// The texts beside the track and in "Esito"; the arrivals are read as a screen reader hears them.
QString Results() {
    // Only the commands go through InQuotes; the other labels in «» are part of the text, so
    // renaming one of those controls means changing its name here as well. The closing ".</p>" is
    // passed without a mark because it has no words to translate.
    return T(QT_TRANSLATE_NOOP(
               "carovana::Guide",
               "<h2>Leggere i risultati</h2>"
               "<p>A destra di ogni riga:</p><ul>"
               "<li><b>«Tempo in moto o tempo complessivo»</b>: per chi è nel gruppo della moto (scritte rosse, come "
               "«Tempo in moto») il tempo passato in moto, che cresce mentre ci sta sopra; per gli altri (scritte "
               "nere) il tempo complessivo del loro viaggio, scritto quando arrivano al traguardo.</li>"
               "<li><b>d0, d1, d2</b>: i tre tratti del piano in km, scritti al ")) +
           InQuotes(Command::Start) +
           T(QT_TRANSLATE_NOOP(
               "carovana::Guide",
               ": d0 a piedi fino alla salita "
               "in moto, d1 in moto, d2 a piedi dalla discesa dalla moto al traguardo. Sommati danno la lunghezza "
               "del percorso; chi è fuori dal gruppo ha 0, 0 e tutto il percorso in d2.</li></ul>"
               "<p>Nel riquadro «Esito», «Tempo impiegato» è il tempo trascorso nella simulazione e «Tempo "
               "previsto» è Tp, calcolato al ")) +
           InQuotes(Command::Start) +
           T(QT_TRANSLATE_NOOP(
               "carovana::Guide",
               ". «Giunti alla meta» si legge <i>a</i>/<i>b</i> + <i>c</i>/<i>d</i> "
               "= <i>e</i>/<i>f</i>: <i>a</i> è il numero degli arrivati del gruppo della moto e <i>b</i> quanti ne "
               "fanno parte; <i>c</i> gli arrivati degli altri e <i>d</i> quanti sono; <i>e</i> gli arrivati in "
               "tutto e <i>f</i> tutti i partecipanti. Per esempio 3/5 + 2/27 = 5/32: del gruppo di 5 ne sono "
               "arrivati 3, degli altri 27 ne sono arrivati 2, in tutto 5 su 32.</p>"
               "<p>«Lunghezza percorso (Km)» è la lunghezza in chilometri. In «Manuale» il pulsante accanto mostra "
               "che cosa fa un clic, non lo stato: «On» accende la modifica delle velocità riga per riga sulla "
               "pista, «Off» la spegne; dopo «Off» si può premere ")) +
           InQuotes(Command::Validate) + T(".</p>");
}

QString Predicted(const std::optional<GuideCase>& shown) {
    // Each term of S is above 1 for speeds from 1 to 99 km/h, so S is greater than K and the
    // divisor S − K + 1 stays above 1. With K = 1 the fraction is S / S and Tp is L / 100, the
    // time of one ride over the whole path.
    QString html = T(QT_TRANSLATE_NOOP(
        "carovana::Guide",
        "<h2>Il tempo previsto Tp</h2>"
        "<p>Con L la lunghezza in km, K il numero dei partecipanti del gruppo e v<sub>1</sub> ≤ … ≤ v<sub>K</sub> "
        "le loro velocità:</p>"
        "<p align=\"center\">Tp = (L / 100) × (S + K − 1) / (S − K + 1), &nbsp; dove &nbsp; "
        "S = (100 + v<sub>1</sub>) / (100 − v<sub>1</sub>) + … + (100 + v<sub>K</sub>) / (100 − "
        "v<sub>K</sub>)</p>"));
    // Without a case the formula is still shown, followed by how to get the numbers; past this
    // point shown holds a value and can be dereferenced.
    if (!shown) {
        return html + T(QT_TRANSLATE_NOOP("carovana::Guide", "<p>Le velocità casuali si estraggono alla ")) +
               InQuotes(Command::Validate) +
               T(QT_TRANSLATE_NOOP("carovana::Guide",
                                   ": dopo, questa guida mostra i "
                                   "numeri del caso.</p>"));
    }
    const GuideCase& c = *shown;
    const std::size_t n = c.speeds.size();
    // Converted once so that it can serve as the end of a range in SpeedList and be compared with
    // n without mixing signed and unsigned.
    const auto k = static_cast<std::size_t>(c.group);
    // Each arg in the chain fills the lowest-numbered place still open, so the order of the calls
    // is the order of the numbers. A value that itself held a percent sign and a digit would be
    // filled by the next call; the texts put in here hold none.
    html += T(QT_TRANSLATE_NOOP("carovana::Guide", "<p><b>%1</b>: %2 partecipanti su L = %3 km, %4.</p>"))
                .arg(c.validated ? T(QT_TRANSLATE_NOOP("carovana::Guide", "Il caso convalidato"))
                                 : T(QT_TRANSLATE_NOOP("carovana::Guide", "Il caso scelto, non ancora convalidato")))
                .arg(n)
                .arg(c.lengthKm)
                .arg(SpeedList(c.speeds, 0, n));
    // The paragraph opened here is closed by either branch of the next statement.
    html += T(QT_TRANSLATE_NOOP("carovana::Guide", "<p>Il gruppo della moto: i K = %1 più lenti (%2)"))
                .arg(c.group)
                .arg(SpeedList(c.speeds, 0, k));
    // n − k is unsigned and is worked out only where k is below n, so it can't wrap. By the rule
    // told in Plan, a third walker beside 5 and 10 km/h over 20 km stays out at 40 km/h, as 0.5 h
    // on foot is within the group's 0.5013 h; at 39 km/h he would need 0.5128 h and joins.
    html += k < n ? T(QT_TRANSLATE_NOOP("carovana::Guide", "; gli altri %1 vanno a piedi.</p>")).arg(n - k)
                  : T(QT_TRANSLATE_NOOP("carovana::Guide", "; tutti vanno in moto a turno.</p>"));
    // The first arg fills all three places of S. K − 1 is passed twice because S − K + 1 is
    // written as S − (K − 1). For 5 and 10 km/h over 20 km, S = 105/95 + 110/90 = 2.3275 and Tp =
    // 0.2 × 3.3275 / 1.3275 = 0.5013 h.
    html += T(QT_TRANSLATE_NOOP("carovana::Guide",
                                "<p>S = %1 e Tp = (%2 / 100) × (%1 + %3) / (%1 − %4) = %5 h = <b>%6</b>, il «Tempo "
                                "previsto».</p>"))
                .arg(Decimal(c.sumRatios, 4))
                .arg(c.lengthKm)
                .arg(c.group - 1)
                .arg(c.group - 1)
                .arg(Decimal(c.predictedHours, 4))
                .arg(Time(c.predictedHours));
    // In the same example the slowest needs 20 / 5 = 4 h on foot, so the saving is 4 − 0.5013 =
    // 3.4987 h.
    html += T(QT_TRANSLATE_NOOP("carovana::Guide",
                                "<p>Il più lento, da solo a piedi, ci metterebbe %1: la moto fa risparmiare %2.</p>"))
                .arg(Time(c.aloneHours))
                .arg(Time(c.aloneHours - c.predictedHours));
    return html;
}

QString Bound(const std::optional<GuideCase>& shown) {
    // Riding r hours and walking the rest covers 100 r + v (T − r) km; asking for at least L gives
    // the first formula. The motorbike's hours forward and back add up to at most T and differ by
    // at most L / 100, which gives the second. For 5 and 10 km/h over 20 km, T = 0.5 needs 0.1842
    // + 0.1667 = 0.3509 h of rides against 0.35 available, so the bound lies just above: 0.5013 h,
    // the same as Tp.
    QString html = T(QT_TRANSLATE_NOOP(
        "carovana::Guide",
        "<h2>Il limite inferiore</h2>"
        "<p>Un limite che nessun piano con una moto può battere si ricava dalle sole velocità, senza "
        "guardare il piano. Chi cammina a v km/h e deve arrivare entro T ore deve stare in moto almeno "
        "(L − v T) / (100 − v) ore, quando questa quantità è positiva; e in T ore la moto può andare avanti "
        "per al massimo (T + L / 100) / 2 ore, perché il resto del tempo deve tornare indietro a prendere il "
        "prossimo. Il limite inferiore è il più piccolo T per cui la moto basta a tutti quelli che ne "
        "hanno bisogno.</p>"
        "<p>Se il piano arriva proprio a quel limite, è il migliore possibile: nessun piano può scendere "
        "sotto il limite, e questo lo tocca.</p>"));
    // The reasoning holds without a case; only the comparison below needs one.
    if (!shown) return html;
    const GuideCase& c = *shown;
    // The two times are doubles reached by different calculations, so equality is left to
    // ReachesLowerBound instead of being tested with ==.
    const bool met = ReachesLowerBound(c.predictedHours, c.lowerBoundHours);
    // The gap is written with six decimals where the times have four: a gap of 0.00004 h would
    // otherwise read 0,0000 beside a text saying that the plan misses the bound. It is put into
    // its own sentence first, and the finished sentence then fills the last place.
    html += T(QT_TRANSLATE_NOOP("carovana::Guide",
                                "<p>Nel caso mostrato il limite inferiore è %1 h = <b>%2</b> e Tp = %3 h: %4</p>"))
                .arg(Decimal(c.lowerBoundHours, 4))
                .arg(Time(c.lowerBoundHours))
                .arg(Decimal(c.predictedHours, 4))
                .arg(met ? T(QT_TRANSLATE_NOOP("carovana::Guide",
                                               "il piano tocca il limite, quindi nessun piano può fare meglio."))
                         : T(QT_TRANSLATE_NOOP("carovana::Guide", "la differenza è %1 h."))
                               .arg(Decimal(c.predictedHours - c.lowerBoundHours, 6)));
    return html;
}

// The legend's own words, in its order, and the colour key under it.
QString Diagram() {
    // The slope is km over hours, so the motorbike's line at 100 km/h is twenty times as steep as
    // that of a walker at 5 km/h. As in Track, the paragraphs run across the pieces around the
    // command names.
    return T(QT_TRANSLATE_NOOP("carovana::Guide",
                               "<h2>Leggere il diagramma</h2>"
                               "<p>")) +
           InQuotes(Command::Diagram) +
           T(QT_TRANSLATE_NOOP(
               "carovana::Guide",
               " apre il diagramma spazio-tempo: il tempo in orizzontale, la distanza in verticale, "
               "così che la pendenza di una linea è una velocità (ripida in moto, più piatta a piedi). Dopo la "
               "")) +
           InQuotes(Command::Validate) +
           T(QT_TRANSLATE_NOOP(
               "carovana::Guide",
               " mostra il «piano previsto», tratteggiato; durante la simulazione le linee piene della "
               "«corsa simulata» crescono sopra il piano fino al cursore blu del «momento mostrato». Una linea "
               "sottile è un tratto «a piedi», una spessa un tratto «in moto»; «la moto» va a zigzag: avanti con un "
               "passeggero, indietro vuota. Un anello segna la «salita in moto», un quadrato la «discesa dalla "
               "moto», un punto l'«arrivo»; la linea in alto è il «traguardo», e il «tempo previsto» Tp è segnato "
               "sull'asse del tempo.</p>"
               "<p>Colori: il gruppo della moto va dal ciano al rosso per velocità, gli altri dal ciano al giallo; "
               "la moto è magenta. Il cursore è di un blu che nessun partecipante ha.</p>"
               "<p>Con la simulazione sospesa o finita, il cursore sotto l'asse e i pulsanti ")) +
           InQuotes(Command::PreviousEvent) +
           T(QT_TRANSLATE_NOOP("carovana::Guide",
                               " ed "
                               "")) +
           InQuotes(Command::NextEvent) +
           T(QT_TRANSLATE_NOOP("carovana::Guide",
                               " riportano la pista e il diagramma a ogni momento del viaggio; la riga «Momento "
                               "mostrato» dice che cosa succede in quel momento.</p>"));
}

// With an empty list the table keeps its heading row and nothing else.
QString Keys(const QList<GuideKey>& keys) {
    QString html = T(QT_TRANSLATE_NOOP(
        "carovana::Guide",
        "<h2>I tasti</h2><p>Un tasto non fa nulla dove il suo pulsante non si può usare. Tab passa "
        "da un controllo all'altro; Spazio e Invio (il tasto Enter, anche quello del tastierino numerico) "
        "premono il pulsante che ha il fuoco.</p>"
        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\">"
        "<tr><th align=\"left\">Tasti</th><th align=\"left\">Azione</th></tr>"));
    for (const GuideKey& k : keys) {
        // Keys and actions are plain text, so they are escaped: a key such as < would otherwise be
        // read as the start of a tag. Both go in through one arg call, which doesn't search the
        // first value for places when it puts in the second. The row has no words of its own and
        // so isn't marked for translation.
        html += T("<tr><td>%1</td><td>%2</td></tr>").arg(k.keys.toHtmlEscaped(), k.action.toHtmlEscaped());
    }
    // Closes the table opened above. Esc and Ctrl+W are named in the text because GuideWindow
    // makes those two shortcuts itself; a change to them there needs one here.
    return html +
           T(QT_TRANSLATE_NOOP("carovana::Guide", "</table><p>In questa finestra Esc e Ctrl+W la chiudono.</p>"));
}

}  // namespace

// Fixed notation, rounded to the given number of decimals and padded with zeros: 0.5 with four
// decimals is 0,5000.
QString Decimal(double value, int decimals) { return NumbersLocale().toString(value, 'f', decimals); }

// Nothing is sorted or checked here. The speeds must already be ascending in the state, because
// Predicted takes the first K of them as the group, and the plan must be the one worked out for
// that same state.
GuideCase CaseOf(const PlanAhead& ahead, bool validated) {
    GuideCase c;
    c.validated = validated;
    c.lengthKm = ahead.plan.Lung;
    std::vector<double> speeds;
    // Participants are numbered from 1, so entry 0 of Vel is skipped; in the case's own list
    // participant 1 moves to index 0.
    for (int i = 1; i <= ahead.state.NumPart; ++i) {
        // The text gets whole numbers, and the cast would cut off any fraction; the untouched
        // doubles go into the second list, which the calculations below use.
        c.speeds.push_back(static_cast<int>(ahead.state.Vel[static_cast<std::size_t>(i)]));
        speeds.push_back(ahead.state.Vel[static_cast<std::size_t>(i)]);
    }
    c.group = ahead.plan.NGruppo;
    // Indexed by the size of the group: the entry for K is the sum over the K slowest, so it must
    // be read with the same K that the guide shows.
    c.sumRatios = ahead.plan.SommaR[static_cast<std::size_t>(c.group)];
    c.predictedHours = ahead.plan.predicted;
    // The 100 is the motorbike's speed in km/h. The guide's formulas have the same figure written
    // into their text, so the two must change together.
    c.lowerBoundHours = LowerBoundHours(speeds, c.lengthKm, 100);
    c.aloneHours = WalkingAloneHours(speeds, c.lengthKm);
    return c;
}

QString GuideHtml(const std::optional<GuideCase>& shown, const QList<GuideKey>& keys, const QString& version,
                  const QString& licence) {
    // The final arg belongs to the last section alone, as a member call binds tighter than +; the
    // sections before it have filled their own places already. Each section is a whole piece of
    // markup, so their order can change without breaking the page.
    return T(QT_TRANSLATE_NOOP("carovana::Guide", "<h1>Carovana: guida</h1>")) + Puzzle() + Plan() + Track() +
           Results() + Predicted(shown) + Bound(shown) + Diagram() + Keys(keys) +
           T(QT_TRANSLATE_NOOP(
                 "carovana::Guide",
                 "<h2>Versione e licenza</h2><p>Carovana %1. È software libero: si può ridistribuire e modificare "
                 "secondo la GNU General Public License, versione 3 o successiva (%2).</p>"))
               .arg(version.toHtmlEscaped(), licence.toHtmlEscaped());
}

}  // namespace carovana
