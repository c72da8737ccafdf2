// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/engine/diagram_words.h"

#include <algorithm>

#include "simulation/lower_bound.h"
#include "simulation/tempo_str.h"
#include "web/engine/moment_words.h"

namespace carovana::page {

namespace {

// So many speeds are still read at a glance; past them the range is given instead.
constexpr std::size_t kSpeedsListed = 8;

// The separator goes in front of each part but the first, so one part comes back bare and an empty
// list gives an empty string.
std::string Joined(const std::vector<std::string>& parts, const std::string& between) {
    std::string out;
    for (std::size_t k = 0; k < parts.size(); ++k) out += (k > 0 ? between : "") + parts[k];
    return out;
}

// Speeds are whole km/h; they read as whole numbers.
std::string Whole(double v) { return std::to_string(static_cast<long long>(v)); }

}  // namespace

// Takes one run per turn: end moves on while the next number is exactly one more. From 1, 4, 5, 6
// the first run is "1", the second goes from index 1 to 3 and reads "4-6". The numbers must be
// ascending; an equal neighbour ends a run as a gap does, so 3, 3 reads "3, 3".
std::string NumbersWords(const std::vector<int>& numbers) {
    std::vector<std::string> parts;
    for (std::size_t k = 0; k < numbers.size();) {
        std::size_t end = k;
        while (end + 1 < numbers.size() && numbers[end + 1] == numbers[end] + 1) ++end;
        parts.push_back(end == k ? std::to_string(numbers[k])
                                 : std::to_string(numbers[k]) + "-" + std::to_string(numbers[end]));
        k = end + 1;
    }
    return Joined(parts, ", ");
}

std::string CaseWords(const std::vector<double>& speeds, int lengthKm) {
    if (speeds.empty()) return {};
    // These are iterators into speeds, read again in the last return, so the sorting below works
    // on a copy.
    const auto [slowest, fastest] = std::minmax_element(speeds.begin(), speeds.end());
    const std::string who = std::to_string(speeds.size()) + " partecipanti";
    const std::string where = "su " + std::to_string(lengthKm) + " km";
    if (*slowest == *fastest) return who + " a " + Whole(*slowest) + " km/h " + where;
    if (speeds.size() <= kSpeedsListed) {
        std::vector<std::string> listed;
        for (const double v : speeds) listed.push_back(Whole(v));
        return who + " " + where + ": " + Joined(listed, ", ") + " km/h";
    }
    std::vector<double> distinct = speeds;
    std::sort(distinct.begin(), distinct.end());
    // std::unique drops only equal neighbours, hence the sort before it: 5, 10, 5, 10 would
    // otherwise count as four speeds.
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    return who + " " + where + ": da " + Whole(*slowest) + " a " + Whole(*fastest) + " km/h, " +
           std::to_string(distinct.size()) + " velocità diverse";
}

std::string FiguresWords(const PlanFigures& f) {
    if (!f.hasPlan) return "Premere «Convalida» per vedere il piano";
    // Without a plan the times are never read. With one, the saving is held at zero or more when
    // written.
    const double saved = f.walkingAlone - f.predicted;
    return "Tempo previsto: " + TempoStr(f.predicted) + "    Limite inferiore: " + TempoStr(f.lowerBound) +
           "    Il più lento a piedi da solo: " + TempoStr(f.walkingAlone) +
           "    Risparmio con la moto: " + TempoStr(std::max(0.0, saved)) + "\n" + BoundWords(f);
}

std::string BoundWords(const PlanFigures& f) {
    if (ReachesLowerBound(f.predicted, f.lowerBound))
        return "Il tempo previsto è uguale al limite inferiore, quindi nessun piano può fare meglio: questo è il "
               "migliore";
    // A difference under a second would read "0h00m00s", which says it is none.
    const double over = f.predicted - f.lowerBound;
    // The gap is in hours: 0.0002 h is 0.72 s and takes this sentence, 0.0003 h is 1.08 s and is
    // written out.
    if (over * 3600 < 1) return "Il tempo previsto supera il limite inferiore di meno di un secondo";
    return "Il tempo previsto supera il limite inferiore di " + TempoStr(over);
}

// The guide's Diagram() writes the same colour rule in its own text, so a change of colours has to
// be made in both.
std::string ColourKeyWords() {
    return "Colori: il gruppo della moto va dal ciano al rosso per velocità, gli altri dal ciano al giallo; la "
           "moto è magenta.";
}

std::string MomentWords(std::span<const RunEvent> events, double hours, double reached) {
    return "Momento mostrato: " + TempoStr(hours) + " di " + TempoStr(reached) + " — " + web::EventsAtText(events, hours);
}

}  // namespace carovana::page
