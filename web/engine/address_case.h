// SPDX-License-Identifier: GPL-3.0-or-later
// AddressCase: the case given in the page's address, "speeds=5,10,15&length=20",
// "count=32&fixed=10&length=10" or "count=8&random=40&seed=7", with the runner's names and limits
// (carovana-sim --speeds, --count, --fixed, --random, --seed, --length).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "simulation/trip_case.h"

namespace carovana::web {

struct AddressCase {
    std::optional<TripCase> trip;      // none: the default case
    std::optional<std::uint64_t> seed;  // a random case's, where the address gives it
    // One line in Italian naming the part at fault, where the address is not a case; the page
    // then opens the default case, never half of the one asked for.
    std::string notice;
};

// The part after '#', percent-decoded; an empty one asks for nothing.
AddressCase ParseAddress(std::string_view fragment);

}  // namespace carovana::web
