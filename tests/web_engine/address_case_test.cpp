// SPDX-License-Identifier: GPL-3.0-or-later
// The case in the page's address: the runner's names and limits, and one Italian line naming the
// part at fault, with no half of a case, where the address is not one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "web/engine/address_case.h"

namespace carovana::web {
namespace {

TEST(AddressCase, TheThreeWaysOfGivingACase) {
    const struct {
        const char* address;
        SpeedMode mode;
        int count, length, fixed, random;
        std::vector<int> speeds;
        bool seeded;
        std::uint64_t seed;
    } cases[] = {
        {"#speeds=5,10,15,20,40&length=20", SpeedMode::Manual, 5, 20, 0, 0, {5, 10, 15, 20, 40}, false, 0},
        {"speeds=40,5", SpeedMode::Manual, 2, 10, 0, 0, {40, 5}, false, 0},
        {"count=32&fixed=10&length=10", SpeedMode::Fixed, 32, 10, 10, 0, {}, false, 0},
        {"length=1&fixed=99&count=2", SpeedMode::Fixed, 2, 1, 99, 0, {}, false, 0},
        {"count=8&random=40&seed=7", SpeedMode::Random, 8, 10, 0, 40, {}, true, 7},
        {"count=8&random=1&seed=18446744073709551615&length=50", SpeedMode::Random, 8, 50, 0, 1, {}, true,
         18446744073709551615ull},
        {"count=3&random=40", SpeedMode::Random, 3, 10, 0, 40, {}, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        const AddressCase parsed = ParseAddress(c.address);
        EXPECT_EQ(parsed.notice, "");
        ASSERT_TRUE(parsed.trip.has_value());
        EXPECT_EQ(parsed.trip->mode, c.mode);
        EXPECT_EQ(parsed.trip->count, c.count);
        EXPECT_EQ(parsed.trip->lengthKm, c.length);
        EXPECT_EQ(parsed.trip->fixedSpeed, c.fixed);
        EXPECT_EQ(parsed.trip->randomMax, c.random);
        for (std::size_t k = 0; k < kMaxParticipants; ++k) {
            EXPECT_EQ(parsed.trip->manualSpeeds[k], k < c.speeds.size() ? c.speeds[k] : 0) << "row " << k + 1;
        }
        EXPECT_EQ(parsed.seed.has_value(), c.seeded);
        if (c.seeded) {
            EXPECT_EQ(*parsed.seed, c.seed);
        }
    }
}

TEST(AddressCase, NothingAskedForIsTheDefaultCaseWithoutANotice) {
    for (const char* address : {"", "#"}) {
        const AddressCase parsed = ParseAddress(address);
        EXPECT_FALSE(parsed.trip.has_value()) << address;
        EXPECT_EQ(parsed.notice, "") << address;
    }
}

TEST(AddressCase, ABadAddressIsOneItalianLineNamingThePartAtFault) {
    const struct {
        const char* address;
        const char* part;  // as the notice quotes it
        const char* why;
    } cases[] = {
        {"speeds=5,x", "«speeds=5,x»", "servono da 2 a 32 velocità"},
        {"speeds=5", "«speeds=5»", "servono da 2 a 32 velocità"},
        {"speeds=5,100&length=3", "«speeds=5,100»", "ognuna un numero intero di km/h da 1 a 99"},
        {"speeds=5,,6", "«speeds=5,,6»", "servono da 2 a 32"},
        {"speeds=1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1", "«speeds=1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1…»",
         "servono da 2 a 32"},
        {"count=1&fixed=3", "«count=1»", "il numero di partecipanti è un intero da 2 a 32"},
        {"count=33&random=3", "«count=33»", "da 2 a 32"},
        {"count=3&fixed=0", "«fixed=0»", "la velocità fissa è un numero intero di km/h da 1 a 99"},
        {"count=3&random=-4", "«random=-4»", "la velocità massima"},
        {"fixed=10", "«fixed=10»", "serve anche «count»"},
        {"count=4", "«count=4»", "serve «speeds», «fixed» o «random»"},
        {"speeds=5,6&count=2", "«count=2»", "va solo con «fixed» o «random»"},
        {"count=3&fixed=5&seed=2", "«seed=2»", "va solo con «random»"},
        {"count=3&fixed=5&random=6", "«count=3&fixed=5&random=6»", "uno solo tra"},
        {"speeds=5,6&length=0", "«length=0»", "da 1 a 50"},
        {"speeds=5,6&length=51", "«length=51»", "da 1 a 50"},
        {"speeds=5,6&length=1e1", "«length=1e1»", "da 1 a 50"},
        {"colour=red", "«colour=red»", "non è un dato del caso"},
        {"count=3&count=4&fixed=5", "«count=4»", "è dato due volte"},
        {"count=3&random=5&seed=18446744073709551616", "«seed=18446744073709551616»", "il seme"},
        {"speeds", "«speeds»", "manca il valore"},
        {"speeds=5,6&", "«»", "non è un dato del caso"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        const AddressCase parsed = ParseAddress(c.address);
        EXPECT_FALSE(parsed.trip.has_value());
        EXPECT_FALSE(parsed.seed.has_value());
        const std::string& notice = parsed.notice;
        EXPECT_EQ(notice.rfind("Indirizzo non valido, " + std::string(c.part) + ": ", 0), 0u) << notice;
        EXPECT_NE(notice.find(c.why), std::string::npos) << notice;
        EXPECT_TRUE(notice.ends_with(". Si apre il caso predefinito.")) << notice;
        EXPECT_EQ(notice.find('\n'), std::string::npos) << notice;
    }
}

}  // namespace
}  // namespace carovana::web
