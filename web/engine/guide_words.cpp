// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/engine/guide_words.h"

#include <cstdio>
#include <initializer_list>

#include "simulation/lower_bound.h"
#include "simulation/tempo_str.h"

namespace carovana::page {

namespace {

std::string Time(double hours) { return TempoStr(hours); }

// %1 .. %9 of pattern replaced by args, in one pass, as the desktop's chained arguments fill them.
std::string Filled(const std::string& pattern, std::initializer_list<std::string> args) {
    // Copied into a vector because an initializer_list has no indexing.
    const std::vector<std::string> given(args);
    std::string out;
    for (std::size_t k = 0; k < pattern.size(); ++k) {
        // One digit is read, so "%10" is the first argument followed by a 0. A '%' at the end, or
        // before anything but 1 to 9, is copied as it is.
        if (pattern[k] == '%' && k + 1 < pattern.size() && pattern[k + 1] >= '1' && pattern[k + 1] <= '9') {
            const auto n = static_cast<std::size_t>(pattern[k + 1] - '1');
            // A place with no argument for it stays in the text: "%1 %3" with two arguments keeps
            // its "%3".
            if (n < given.size()) {
                out += given[n];
                // Steps over the digit; the loop's own step takes the other character. The
                // argument has gone to out, not into pattern, so a "%2" inside it is not filled in
                // turn.
                ++k;
                continue;
            }
        }
        out += pattern[k];
    }
    return out;
}

// Works character by character into a new string, so the '&' of an entity just written is not
// escaped again. Bytes of accented letters match no case and pass through, which keeps UTF-8 text
// whole.
std::string Escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// The name comes from the command's entry in the command list, first caption, so the guide's
// sentences follow a caption changed there.
std::string InQuotes(Command c) { return std::string("«") + SpecOf(c).captions[0] + "»"; }

// "alle velocità 5, 10, 20 km/h", or "alla stessa velocità di 10 km/h" when all are alike.
std::string SpeedList(const std::vector<int>& speeds, std::size_t from, std::size_t to) {
    // Covers the positions from "from" up to but not including "to", cut at the end of speeds.
    // Predicted() calls it with 0 and n for everybody, and with 0 and K for the group.
    std::vector<std::string> list;
    bool alike = true;
    for (std::size_t k = from; k < to && k < speeds.size(); ++k) {
        list.push_back(std::to_string(speeds[k]));
        // Comparing with the first speed of the range is enough to know that all are equal, and
        // that element is read only inside the loop, where it exists.
        alike = alike && speeds[k] == speeds[from];
    }
    // A single speed is alike by definition, yet it takes the list form below: "the same speed"
    // needs at least two to be said of. The size test also makes front() valid.
    if (alike && list.size() > 1) return Filled("alla stessa velocità di %1 km/h", {list.front()});
    std::string joined;
    for (std::size_t k = 0; k < list.size(); ++k) joined += (k > 0 ? ", " : "") + list[k];
    return Filled("alle velocità %1 km/h", {joined});
}

// The limits here (2 to 32 walkers, 1 to 50 km, 1 to 99 km/h, the motorbike's 100 km/h) are plain
// text, not taken from constants: a change of limits in the program has to be repeated here.
std::string Puzzle() {
    return std::string("<h2>Il problema</h2>"
        "<p>Un gruppo di camminatori, da 2 a 32, deve percorrere un sentiero lungo da 1 a 50 km; ognuno cammina "
        "alla sua velocità, da 1 a 99 km/h. C'è una sola moto: va a 100 km/h e porta un passeggero alla "
        "volta. Come usarla perché il viaggio duri il meno possibile? Il viaggio finisce quando arriva "
        "l'ultimo.</p>");
}

// Introduces d0, d1, d2 and Tp, which the later sections use without defining them again, so it
// has to come before them. The reason given for carrying the slowest is the difference in speed:
// an hour on the motorbike gains 100 - 5 = 95 km over walking at 5 km/h, but 100 - 40 = 60 km over
// walking at 40.
std::string Plan() {
    return std::string("<h2>Il piano</h2>"
        "<p>La moto parte con il più lento (il partecipante 1), lo lascia più avanti, torna indietro vuota "
        "incontro al secondo più lento, che intanto ha camminato, lo porta avanti, e così via; l'ultimo del "
        "gruppo lo porta fino al traguardo. Ognuno del gruppo cammina un tratto <b>d0</b> fino a dove lo "
        "prende la moto, va in moto per <b>d1</b> e cammina <b>d2</b> fino al traguardo. I punti sono scelti "
        "in modo che tutti quelli del gruppo arrivino nello stesso istante, il <b>tempo previsto</b> Tp: se "
        "uno arrivasse prima, gli si potrebbe togliere un po' di moto per darla a chi arriva dopo.</p>"
        "<p>In moto vanno i più lenti, perché è per loro che la moto conta di più: un'ora di moto fa "
        "guadagnare molta più strada a chi cammina a 5 km/h che a chi cammina a 40 km/h. Il gruppo cresce dal "
        "più lento in su, e si ferma quando il primo escluso, camminando da solo, arriverebbe non più tardi del "
        "gruppo: caricare anche lui allungherebbe il viaggio di tutti. Gli altri camminano tutto il percorso.</p>");
}

// What the track shows at each phase, as the window draws it: white start markers, the validation's
// colours, then the run's colours, trails, motorbike and finish.
std::string Track() {
    // Follows the order in which a user meets the phases: before validation, after it, at the
    // start, during the run and on arrival. Names of buttons come through InQuotes, while the
    // speed modes and the column heading are typed in the text and must be changed by hand if the
    // controls change.
    return std::string("<h2>Leggere la pista</h2>"
               "<p>La pista ha una riga per partecipante: la partenza è a sinistra, il traguardo è la linea bianca "
               "verticale a destra. Dopo la ") +
           InQuotes(Command::Validate) +
           std::string(" le righe vanno dal più lento, in alto, al più veloce. Il "
                               "numero a sinistra di ogni riga (la colonna «Vi») è la sua velocità in km/h.</p>"
                               "<p><b>Prima della ") +
           InQuotes(Command::Validate) +
           std::string("</b> ogni riga ha alla partenza un segno bianco: le velocità non sono "
               "ancora fissate. Il segno torna bianco quando si cambia il modo delle velocità («Fissa», «Random», "
               "«Manuale»); dopo ") +
           InQuotes(Command::Clear) +
           std::string(" resta nel colore dell'ultima prova fino alla ") +
           InQuotes(Command::Validate) +
           std::string(" seguente.</p>"
                               "<p><b>Dopo la ") +
           InQuotes(Command::Validate) +
           std::string("</b> ogni segno prende il colore della sua velocità, su una scala che va "
               "dal ciano (0 km/h) al rosso (il più veloce): con velocità tutte uguali, tutti i segni sono rossi.</p>"
               "<p><b>Al ") +
           InQuotes(Command::Start) +
           std::string("</b> i colori cambiano: il gruppo della moto va dal ciano al rosso per velocità, gli "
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
               "stesso momento.</p>");
}

// The texts beside the track and in "Esito"; the arrivals are read as a screen reader hears them.
std::string Results() {
    // The example of arrivals has to keep adding up if it is edited: 3 + 2 = 5 arrived, 5 + 27 =
    // 32 taking part. The list opened in the first piece is closed in the piece after the Start
    // button's name, so the two pieces belong together.
    return std::string("<h2>Leggere i risultati</h2>"
               "<p>A destra di ogni riga:</p><ul>"
               "<li><b>«Tempo in moto o tempo complessivo»</b>: per chi è nel gruppo della moto (scritte rosse, come "
               "«Tempo in moto») il tempo passato in moto, che cresce mentre ci sta sopra; per gli altri (scritte "
               "nere) il tempo complessivo del loro viaggio, scritto quando arrivano al traguardo.</li>"
               "<li><b>d0, d1, d2</b>: i tre tratti del piano in km, scritti al ") +
           InQuotes(Command::Start) +
           std::string(": d0 a piedi fino alla salita "
               "in moto, d1 in moto, d2 a piedi dalla discesa dalla moto al traguardo. Sommati danno la lunghezza "
               "del percorso; chi è fuori dal gruppo ha 0, 0 e tutto il percorso in d2.</li></ul>"
               "<p>Nel riquadro «Esito», «Tempo impiegato» è il tempo trascorso nella simulazione e «Tempo "
               "previsto» è Tp, calcolato al ") +
           InQuotes(Command::Start) +
           std::string(". «Giunti alla meta» si legge <i>a</i>/<i>b</i> + <i>c</i>/<i>d</i> "
               "= <i>e</i>/<i>f</i>: <i>a</i> è il numero degli arrivati del gruppo della moto e <i>b</i> quanti ne "
               "fanno parte; <i>c</i> gli arrivati degli altri e <i>d</i> quanti sono; <i>e</i> gli arrivati in "
               "tutto e <i>f</i> tutti i partecipanti. Per esempio 3/5 + 2/27 = 5/32: del gruppo di 5 ne sono "
               "arrivati 3, degli altri 27 ne sono arrivati 2, in tutto 5 su 32.</p>"
               "<p>«Lunghezza percorso (Km)» è la lunghezza in chilometri. In «Manuale» il pulsante accanto mostra "
               "che cosa fa un clic, non lo stato: «On» accende la modifica delle velocità riga per riga sulla "
               "pista, «Off» la spegne; dopo «Off» si può premere ") +
           InQuotes(Command::Validate) + ".</p>";
}

// The formula is written for every reader, the numbers only when there is a case. Each ratio (100
// + v) / (100 - v) is above 1 for v from 1 to 99, so S is greater than K and the divisor S - K + 1
// stays above 1. With K = 1 the fraction is S / S, and Tp is the motorbike's own time, L / 100.
std::string Predicted(const std::optional<GuideFigures>& shown) {
    std::string html =
        "<h2>Il tempo previsto Tp</h2>"
        "<p>Con L la lunghezza in km, K il numero dei partecipanti del gruppo e v<sub>1</sub> ≤ … ≤ v<sub>K</sub> "
        "le loro velocità:</p>"
        "<p align=\"center\">Tp = (L / 100) × (S + K − 1) / (S − K + 1), &nbsp; dove &nbsp; "
        "S = (100 + v<sub>1</sub>) / (100 − v<sub>1</sub>) + … + (100 + v<sub>K</sub>) / (100 − "
        "v<sub>K</sub>)</p>";
    // No figures means random speeds that are not drawn yet, so the section ends by telling how to
    // get them; below this point shown has a value.
    if (!shown) {
        return html + "<p>Le velocità casuali si estraggono alla " + InQuotes(Command::Validate) +
               ": dopo, questa guida mostra i numeri del caso.</p>";
    }
    const GuideFigures& c = *shown;
    const std::size_t n = c.speeds.size();
    // The group's size becomes an unsigned index bound for SpeedList and for the comparison with
    // n, so it must not be negative.
    const auto k = static_cast<std::size_t>(c.group);
    html += Filled("<p><b>%1</b>: %2 partecipanti su L = %3 km, %4.</p>",
                   {c.validated ? "Il caso convalidato" : "Il caso scelto, non ancora convalidato", std::to_string(n),
                    std::to_string(c.lengthKm), SpeedList(c.speeds, 0, n)});
    // The first K speeds are the slowest K only because the speeds are in ascending order. The
    // paragraph is left open here, and both endings below close it.
    html += Filled("<p>Il gruppo della moto: i K = %1 più lenti (%2)", {std::to_string(c.group), SpeedList(c.speeds, 0, k)});
    // The subtraction n - k is made only when k is less than n, so the unsigned difference cannot
    // wrap round.
    html += k < n ? Filled("; gli altri %1 vanno a piedi.</p>", {std::to_string(n - k)})
                  : std::string("; tutti vanno in moto a turno.</p>");
    // S appears twice through the same %1, and K - 1 is passed twice, as %3 and %4. Two walkers at
    // 10 km/h over 20 km give S = 2 × 110 / 90 = 2,4444 and Tp = 0,2 × 3,4444 / 1,4444 = 0,4769 h.
    // The numbers written are rounded, but Tp comes from the plan and is not worked out again from
    // them.
    html += Filled("<p>S = %1 e Tp = (%2 / 100) × (%1 + %3) / (%1 − %4) = %5 h = <b>%6</b>, il «Tempo "
                   "previsto».</p>",
                   {Decimal(c.sumRatios, 4), std::to_string(c.lengthKm), std::to_string(c.group - 1),
                    std::to_string(c.group - 1), Decimal(c.predictedHours, 4), Time(c.predictedHours)});
    html += Filled("<p>Il più lento, da solo a piedi, ci metterebbe %1: la moto fa risparmiare %2.</p>",
                   {Time(c.aloneHours), Time(c.aloneHours - c.predictedHours)});
    return html;
}

// Two walkers at 10 km/h over 20 km show the text's two formulas meeting. At T = 0.47692 h each
// needs (20 - 4.7692) / 90 = 0.16923 h of motorbike, 0.33846 h together, and the motorbike can go
// forward for (0.47692 + 0.2) / 2 = 0.33846 h. The limit is therefore that T, which is also the
// plan's Tp for this case.
std::string Bound(const std::optional<GuideFigures>& shown) {
    std::string html =
        "<h2>Il limite inferiore</h2>"
        "<p>Un limite che nessun piano con una moto può battere si ricava dalle sole velocità, senza "
        "guardare il piano. Chi cammina a v km/h e deve arrivare entro T ore deve stare in moto almeno "
        "(L − v T) / (100 − v) ore, quando questa quantità è positiva; e in T ore la moto può andare avanti "
        "per al massimo (T + L / 100) / 2 ore, perché il resto del tempo deve tornare indietro a prendere il "
        "prossimo. Il limite inferiore è il più piccolo T per cui la moto basta a tutti quelli che ne "
        "hanno bisogno.</p>"
        "<p>Se il piano arriva proprio a quel limite, è il migliore possibile: nessun piano può scendere "
        "sotto il limite, e questo lo tocca.</p>";
    // The explanation holds for any speeds, so it is given without a case too; Predicted() has
    // already told the reader how to get the numbers.
    if (!shown) return html;
    const GuideFigures& c = *shown;
    // The same test as BoundWords makes under the diagram, so for the same two times the guide and
    // the diagram agree on whether the plan is the best.
    const bool met = ReachesLowerBound(c.predictedHours, c.lowerBoundHours);
    // The verdict is filled first and enters as %4. The gap has six decimals where the times have
    // four, because a small one would vanish: 0.00002 h reads "0,000020" here but would read
    // "0,0000" with four.
    html += Filled("<p>Nel caso mostrato il limite inferiore è %1 h = <b>%2</b> e Tp = %3 h: %4</p>",
                   {Decimal(c.lowerBoundHours, 4), Time(c.lowerBoundHours), Decimal(c.predictedHours, 4),
                    met ? std::string("il piano tocca il limite, quindi nessun piano può fare meglio.")
                        : Filled("la differenza è %1 h.", {Decimal(c.predictedHours - c.lowerBoundHours, 6)})});
    return html;
}

// The legend's own words, in its order, and the colour key under it.
std::string Diagram() {
    // The words in «» that do not come through InQuotes are typed here, as is the colour rule that
    // ColourKeyWords() also writes. A change to the legend or to the colours has to be carried
    // into this text.
    return std::string("<h2>Leggere il diagramma</h2>"
                               "<p>") +
           InQuotes(Command::Diagram) +
           std::string(" apre il diagramma spazio-tempo: il tempo in orizzontale, la distanza in verticale, "
               "così che la pendenza di una linea è una velocità (ripida in moto, più piatta a piedi). Dopo la "
               "") +
           InQuotes(Command::Validate) +
           std::string(" mostra il «piano previsto», tratteggiato; durante la simulazione le linee piene della "
               "«corsa simulata» crescono sopra il piano fino al cursore blu del «momento mostrato». Una linea "
               "sottile è un tratto «a piedi», una spessa un tratto «in moto»; «la moto» va a zigzag: avanti con un "
               "passeggero, indietro vuota. Un anello segna la «salita in moto», un quadrato la «discesa dalla "
               "moto», un punto l'«arrivo»; la linea in alto è il «traguardo», e il «tempo previsto» Tp è segnato "
               "sull'asse del tempo.</p>"
               "<p>Colori: il gruppo della moto va dal ciano al rosso per velocità, gli altri dal ciano al giallo; "
               "la moto è magenta. Il cursore è di un blu che nessun partecipante ha.</p>"
               "<p>Con la simulazione sospesa o finita, il cursore sotto l'asse e i pulsanti ") +
           InQuotes(Command::PreviousEvent) +
           std::string(" ed "
                               "") +
           InQuotes(Command::NextEvent) +
           std::string(" riportano la pista e il diagramma a ogni momento del viaggio; la riga «Momento "
                               "mostrato» dice che cosa succede in quel momento.</p>");
}

// The page's guide is a panel of the page: Esc closes it, and Ctrl+W is the browser's.
std::string Keys(const std::vector<GuideKeyRow>& keys) {
    std::string html =
        "<h2>I tasti</h2><p>Un tasto non fa nulla dove il suo pulsante non si può usare. Tab passa "
        "da un controllo all'altro; Spazio e Invio (il tasto Enter, anche quello del tastierino numerico) "
        "premono il pulsante che ha il fuoco.</p>"
        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\">"
        "<tr><th align=\"left\">Tasti</th><th align=\"left\">Azione</th></tr>";
    // Keys and actions come in as plain text, so they are escaped before going into the cells; a
    // key such as "<" would otherwise be read as the start of a tag. The rows keep the order they
    // are given in.
    for (const GuideKeyRow& k : keys) html += "<tr><td>" + Escaped(k.keys) + "</td><td>" + Escaped(k.action) + "</td></tr>";
    return html + "</table><p>In questa finestra Esc la chiude.</p>";
}

// A key as a reader names it: Return and Enter are one key, "Invio".
std::string KeyName(const std::string& key) {
    // The whole text is compared, so a combination such as "Ctrl+W" and any key not listed here
    // keep their own name. KeyRows relies on Return and Enter giving equal names to show them
    // once.
    if (key == "Return" || key == "Enter") return "Invio";
    if (key == "PgDown") return "Pagina giù";
    if (key == "PgUp") return "Pagina su";
    if (key == ".") return "punto";
    return key;
}

}  // namespace

std::string Decimal(double value, int decimals) {
    char text[64];
    // Rounds to the decimals asked for: 0.47692 with four gives "0,4769". The size passed to
    // snprintf cuts a longer text at the buffer's end instead of writing past it.
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string out(text);
    for (char& c : out) {
        // Only the point is changed; where the C locale in force already writes a comma there is
        // nothing to replace.
        if (c == '.') c = ',';
    }
    return out;
}

GuideFigures FiguresOf(const PlanAhead& ahead, bool validated) {
    GuideFigures c;
    c.validated = validated;
    c.lengthKm = ahead.plan.Lung;
    std::vector<double> speeds;
    // Participants count from 1 in the state, and slot 0 of Vel is not read; the lists built here
    // count from 0, so participant 1 is speeds[0]. The order is kept as it is, and the guide's
    // wording about the slowest K needs it to be ascending.
    for (int i = 1; i <= ahead.state.NumPart; ++i) {
        // The speeds are kept twice: as whole numbers for the guide's text, and as the state holds
        // them for the two calculations below, which thus do not depend on the cast.
        c.speeds.push_back(static_cast<int>(ahead.state.Vel[static_cast<std::size_t>(i)]));
        speeds.push_back(ahead.state.Vel[static_cast<std::size_t>(i)]);
    }
    c.group = ahead.plan.NGruppo;
    // The sums are indexed by group size, so the entry at K is the one that goes with this group;
    // c.group has to be set first.
    c.sumRatios = ahead.plan.SommaR[static_cast<std::size_t>(c.group)];
    c.predictedHours = ahead.plan.predicted;
    // Worked out from the speeds, the length and the motorbike's speed, with nothing of the plan's
    // timing, so that comparing it with the predicted time tells something about the plan.
    c.lowerBoundHours = LowerBoundHours(speeds, c.lengthKm, kMotoSpeed);
    c.aloneHours = WalkingAloneHours(speeds, c.lengthKm);
    return c;
}

std::vector<GuideKeyRow> KeyRows(const std::vector<Command>& leftOut, const std::vector<std::string>& keysLeftOut) {
    std::vector<GuideKeyRow> rows;
    for (const CommandEntry& entry : kCommands) {
        // A command whose first key is null has no keys at all and gets no row.
        if (entry.keys[0] == nullptr) continue;
        bool left = false;
        for (const Command c : leftOut) left = left || c == entry.command;
        if (left) continue;
        std::vector<std::string> names;
        for (const char* key : entry.keys) {
            // Unused places in an entry's keys are null; they are skipped here because the
            // comparison with a string below needs a real text.
            if (key == nullptr) continue;
            bool away = false;
            // Compares the key as the command list writes it, before it is renamed: leaving out
            // Page Down takes "PgDown", not "Pagina giù". One side is a std::string, so the texts
            // are compared and not the pointers.
            for (const std::string& k : keysLeftOut) away = away || k == key;
            if (away) continue;
            const std::string name = KeyName(key);
            bool known = false;
            // Duplicates are looked for after renaming, so a command with both Return and Enter
            // shows "Invio" once, at the place of the first of them.
            for (const std::string& n : names) known = known || n == name;
            if (!known) names.push_back(name);
        }
        // Reached when all of a command's keys were left out; a row with an empty first cell would
        // tell the reader nothing.
        if (names.empty()) continue;
        std::string joined;
        for (std::size_t k = 0; k < names.size(); ++k) joined += (k > 0 ? ", " : "") + names[k];
        rows.push_back({joined, entry.guide});
    }
    return rows;
}

std::string GuideHtml(const std::optional<GuideFigures>& shown, const std::vector<GuideKeyRow>& keys,
                      const std::string& version, const std::string& licence) {
    // The sections go from the problem to the plan, the screen, the figures and the keys, so that
    // terms such as Tp and K are explained before they are used with numbers. The case shown
    // enters Predicted() and Bound() alone; the other sections read the same for any case. The
    // result starts at the h1, with no html or body element around it.
    return std::string("<h1>Carovana: guida</h1>") + Puzzle() + Plan() + Track() + Results() + Predicted(shown) +
           Bound(shown) + Diagram() + Keys(keys) +
           Filled("<h2>Versione e licenza</h2><p>Carovana %1. È software libero: si può ridistribuire e modificare "
                  "secondo la GNU General Public License, versione 3 o successiva (%2).</p>",
                  {Escaped(version), Escaped(licence)});
}

}  // namespace carovana::page
