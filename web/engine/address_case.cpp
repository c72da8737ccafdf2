// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/engine/address_case.h"

#include <array>
#include <vector>

#include "cli/options.h"

namespace carovana::web {

namespace {

using cli::kMaxCount;
using cli::kMaxLength;
using cli::kMaxSpeed;
using cli::kMinCount;
using cli::kMinLength;
using cli::kMinSpeed;

// The enumerators index kNames, given and parts, so their order must match the names below; kKeys
// comes last because it serves as the count and as the "not found" value.
enum Key { Speeds, Count, Fixed, Random, Seed, Length, kKeys };
constexpr std::array<std::string_view, kKeys> kNames = {"speeds", "count", "fixed", "random", "seed", "length"};

// The limits are spelled out in the wording rather than built from kMinSpeed and kMaxSpeed, so a
// change to those has to be repeated here and in the other notices.
constexpr std::string_view kWholeSpeed = "un numero intero di km/h da 1 a 99";

std::optional<std::uint64_t> Whole(std::string_view text) {
    // The largest 64-bit value has 20 digits; a longer text is refused even if the extra digits
    // are leading zeros.
    if (text.empty() || text.size() > 20) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tested before the multiplication, since unsigned arithmetic would wrap silently. After
        // 1844674407370955161 a digit 5 still fits, giving 18446744073709551615; a digit 6 lowers
        // the limit to 1844674407370955160 and is refused.
        if (value > (UINT64_MAX - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

std::optional<int> WholeIn(std::string_view text, int low, int high) {
    const auto v = Whole(text);
    // The limits are compared as unsigned values, so low must not be negative; high being an int
    // is what makes the cast below lossless.
    if (!v || *v < static_cast<std::uint64_t>(low) || *v > static_cast<std::uint64_t>(high)) return std::nullopt;
    return static_cast<int>(*v);
}

std::optional<std::vector<int>> SpeedList(std::string_view text) {
    std::vector<int> speeds;
    std::size_t from = 0;
    while (true) {
        const std::size_t comma = text.find(',', from);
        // At the last item comma is npos, and substr cuts the oversized length at the end of the
        // text. An empty item, as in "5,,10" or after a trailing comma, fails in Whole and refuses
        // the whole list.
        const auto speed = WholeIn(text.substr(from, comma - from), kMinSpeed, kMaxSpeed);
        if (!speed) return std::nullopt;
        speeds.push_back(*speed);
        if (comma == std::string_view::npos) break;
        from = comma + 1;
    }
    if (speeds.size() < static_cast<std::size_t>(kMinCount) || speeds.size() > static_cast<std::size_t>(kMaxCount)) {
        return std::nullopt;
    }
    return speeds;
}

// The part as given, in «», cut short where it is long: the notice stays one line.
std::string Quoted(std::string_view part) {
    constexpr std::size_t kLongest = 40;
    std::string shown(part.substr(0, kLongest));
    if (part.size() > kLongest) shown += "…";
    return "«" + shown + "»";
}

// Only the notice is filled in; trip and seed stay empty, so nothing read before the fault reaches
// the caller.
AddressCase Refused(std::string_view part, std::string_view why) {
    AddressCase refused;
    refused.notice = "Indirizzo non valido, " + Quoted(part) + ": " + std::string(why) + ". Si apre il caso predefinito.";
    return refused;
}

}  // namespace

// Works in three passes: split the text into named parts, check each value alone, then check the
// combination. The first fault returns at once, so a notice names one fault even if the address
// has several.
AddressCase ParseAddress(std::string_view fragment) {
    if (!fragment.empty() && fragment.front() == '#') fragment.remove_prefix(1);
    if (fragment.empty()) return {};
    std::array<std::optional<std::string_view>, kKeys> given{};
    std::array<std::string_view, kKeys> parts{};
    std::size_t from = 0;
    // The test is <= so that a trailing '&' still yields one last, empty part, which is refused as
    // an unknown name; setting from to size + 1 is what ends the loop.
    while (from <= fragment.size()) {
        const std::size_t amp = fragment.find('&', from);
        const std::string_view part = fragment.substr(from, amp - from);
        from = amp == std::string_view::npos ? fragment.size() + 1 : amp + 1;
        const std::size_t eq = part.find('=');
        const std::string_view name = part.substr(0, eq);
        int key = 0;
        while (key < kKeys && kNames[static_cast<std::size_t>(key)] != name) ++key;
        // The name is looked up before '=' is required: for "count" alone, substr with npos takes
        // the whole part as the name, so the next check can report the missing value.
        if (key == kKeys) return Refused(part, "non è un dato del caso (speeds, count, fixed, random, seed, length)");
        if (eq == std::string_view::npos) return Refused(part, "manca il valore dopo «=»");
        if (given[static_cast<std::size_t>(key)]) return Refused(part, "è dato due volte");
        // These are views into the caller's text, not copies. An empty value, as in "count=", is
        // still recorded as given and is refused later as a number, which keeps it distinct from
        // an absent key.
        given[static_cast<std::size_t>(key)] = part.substr(eq + 1);
        parts[static_cast<std::size_t>(key)] = part;
    }

    TripCase trip;
    AddressCase result;
    const auto at = [&](Key k) { return given[static_cast<std::size_t>(k)]; };
    const auto part = [&](Key k) { return parts[static_cast<std::size_t>(k)]; };
    // Each value on its own first, in the order of the runner's options, then how they go together.
    std::vector<int> speeds;
    if (at(Speeds)) {
        const auto list = SpeedList(*at(Speeds));
        if (!list) return Refused(part(Speeds), "servono da 2 a 32 velocità separate da virgole, ognuna " + std::string(kWholeSpeed));
        speeds = *list;
    }
    if (at(Fixed)) {
        const auto v = WholeIn(*at(Fixed), kMinSpeed, kMaxSpeed);
        if (!v) return Refused(part(Fixed), "la velocità fissa è " + std::string(kWholeSpeed));
        trip.fixedSpeed = *v;
    }
    if (at(Random)) {
        const auto v = WholeIn(*at(Random), kMinSpeed, kMaxSpeed);
        if (!v) return Refused(part(Random), "la velocità massima è " + std::string(kWholeSpeed));
        trip.randomMax = *v;
    }
    if (at(Count)) {
        const auto v = WholeIn(*at(Count), kMinCount, kMaxCount);
        if (!v) return Refused(part(Count), "il numero di partecipanti è un intero da 2 a 32");
        trip.count = *v;
    }
    if (at(Seed)) {
        const auto v = Whole(*at(Seed));
        if (!v) return Refused(part(Seed), "il seme è un numero intero da 0 a 18446744073709551615");
        result.seed = *v;
    }
    if (at(Length)) {
        const auto v = WholeIn(*at(Length), kMinLength, kMaxLength);
        if (!v) return Refused(part(Length), "la lunghezza del percorso è un numero intero di km da 1 a 50");
        trip.lengthKm = *v;
    } else {
        trip.lengthKm = cli::kDefaultLength;
    }

    // Exactly one source of speeds must be given; the notice quotes the whole fragment because the
    // fault lies in no single part.
    const int modes = (at(Speeds) ? 1 : 0) + (at(Fixed) ? 1 : 0) + (at(Random) ? 1 : 0);
    if (modes == 0) return Refused(fragment, "serve «speeds», «fixed» o «random»");
    if (modes > 1) return Refused(fragment, "si dà uno solo tra «speeds», «fixed» e «random»");
    if (at(Speeds)) {
        if (at(Count)) return Refused(part(Count), "va solo con «fixed» o «random»; «speeds» dà una velocità per partecipante");
        trip.mode = SpeedMode::Manual;
        // The list itself sets the count: "5,10,15" gives count 3 and fills manualSpeeds[0] to
        // [2], leaving the later entries at their defaults.
        trip.count = static_cast<int>(speeds.size());
        for (std::size_t k = 0; k < speeds.size(); ++k) trip.manualSpeeds[k] = speeds[k];
    } else {
        const Key mode = at(Fixed) ? Fixed : Random;
        if (!at(Count)) return Refused(part(mode), "serve anche «count», il numero di partecipanti");
        trip.mode = at(Fixed) ? SpeedMode::Fixed : SpeedMode::Random;
    }
    // The seed has already been checked as a number, so a malformed one is reported as such even
    // in a mode that takes no seed.
    if (at(Seed) && trip.mode != SpeedMode::Random) return Refused(part(Seed), "va solo con «random»");
    // Without a seed in the address, trip.seed keeps its own default and result.seed stays empty,
    // which is how a caller can tell the two cases apart.
    if (result.seed) trip.seed = *result.seed;
    result.trip = trip;
    return result;
}

}  // namespace carovana::web
