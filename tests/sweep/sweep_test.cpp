// SPDX-License-Identifier: GPL-3.0-or-later
// The grid's order of cases, and the runner's hand-over in that order from any number of threads.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

#include "sweep/sweep_runner.h"

namespace carovana {
namespace {

TripCase RandomBase() {
    TripCase base;
    base.choice = SpeedChoice::Random;
    base.count = 5;
    base.lengthKm = 10;
    base.randomMax = 40;
    base.seed = 100;
    return base;
}

TEST(SweepGrid, ListsItsCasesTheLastAxisFastestAndTheSeedsFastestOfAll) {
    const struct {
        const char* name;
        std::vector<SweepAxis> axes;
        int repeats;
        std::uint64_t size;
        std::uint64_t index;
        int count, length, max;
        std::uint64_t seed;
    } cases[] = {
        {"no axis: the base", {}, 1, 1, 0, 5, 10, 40, 100},
        {"one axis, its last value below TO", {{SweepSetting::Length, 1, 50, 7}}, 1, 8, 7, 5, 50, 40, 100},
        {"one axis, a middle value", {{SweepSetting::Count, 2, 32, 10}}, 1, 4, 2, 22, 10, 40, 100},
        {"two axes: the second moves first", {{SweepSetting::Count, 2, 4, 1}, {SweepSetting::Length, 1, 5, 2}}, 1, 9, 1,
         2, 3, 40, 100},
        {"two axes: the first moves after a round of the second",
         {{SweepSetting::Count, 2, 4, 1}, {SweepSetting::Length, 1, 5, 2}}, 1, 9, 3, 3, 1, 40, 100},
        {"repeats: seeds move before any axis", {{SweepSetting::Max, 10, 30, 10}}, 4, 12, 5, 5, 10, 20, 101},
        {"repeats: the last case", {{SweepSetting::Max, 10, 30, 10}}, 4, 12, 11, 5, 10, 30, 103},
        {"repeats alone", {}, 3, 3, 2, 5, 10, 40, 102},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SweepGrid grid(RandomBase(), c.axes, c.repeats);
        EXPECT_EQ(grid.size(), c.size);
        const TripCase t = grid.caseAt(c.index);
        EXPECT_EQ(t.count, c.count);
        EXPECT_EQ(t.lengthKm, c.length);
        EXPECT_EQ(t.randomMax, c.max);
        EXPECT_EQ(t.seed, c.seed);
    }
}

TEST(SweepSlice, EveryNthCaseFromTheKthCoversTheGridOnce) {
    const SweepGrid grid(RandomBase(), {{SweepSetting::Length, 1, 50, 1}}, 3);  // 150 cases
    for (const std::uint64_t parts : {1u, 2u, 7u, 150u, 200u}) {
        std::uint64_t total = 0;
        for (std::uint64_t first = 0; first < parts; ++first) total += CasesIn(grid, {first, parts});
        EXPECT_EQ(total, grid.size()) << parts << " parts";
    }
    EXPECT_EQ(CasesIn(grid, {6, 7}), 21u);  // 6, 13, ..., 146
    EXPECT_EQ(CasesIn(grid, {0, 7}), 22u);  // 0, 7, ..., 147
}

std::vector<CaseFigures> Collect(const SweepGrid& grid, SweepWork work) {
    std::vector<CaseFigures> all;
    EXPECT_TRUE(RunSweep(grid, work, [&](const CaseFigures& f) { all.push_back(f); }));
    return all;
}

TEST(RunSweep, HandsTheCasesOverInOrderWhateverTheThreads) {
    const SweepGrid grid(RandomBase(), {{SweepSetting::Count, 2, 32, 3}}, 6);
    SweepWork one;
    one.run = true;
    one.jobs = 1;
    const auto expected = Collect(grid, one);
    ASSERT_EQ(expected.size(), grid.size());
    for (const int jobs : {2, 5, 16}) {
        SweepWork many = one;
        many.jobs = jobs;
        const auto got = Collect(grid, many);
        ASSERT_EQ(got.size(), expected.size());
        for (std::size_t k = 0; k < got.size(); ++k) {
            SCOPED_TRACE(::testing::Message() << jobs << " threads, case " << k);
            EXPECT_EQ(got[k].trip.count, expected[k].trip.count);
            EXPECT_EQ(got[k].trip.seed, expected[k].trip.seed);
            EXPECT_EQ(got[k].elapsedHours, expected[k].elapsedHours);
            EXPECT_EQ(got[k].passes, expected[k].passes);
            EXPECT_EQ(got[k].predictedHours, expected[k].predictedHours);
        }
    }
}

TEST(RunSweep, StopsWhenCancelledAndWhenTheReceiverThrows) {
    const SweepGrid grid(RandomBase(), {}, 200);
    for (const int jobs : {1, 4}) {
        SCOPED_TRACE(::testing::Message() << jobs << " threads");
        std::atomic<bool> cancel{false};
        SweepWork work;
        work.run = true;
        work.jobs = jobs;
        work.cancel = &cancel;
        int received = 0;
        EXPECT_FALSE(RunSweep(grid, work, [&](const CaseFigures&) {
            if (++received == 3) cancel = true;
        }));
        EXPECT_GE(received, 3);
        EXPECT_LT(received, 3 + 4 * jobs + 1) << "no more than the cases already made are handed over";

        cancel = false;
        received = 0;
        EXPECT_THROW(RunSweep(grid, work,
                              [&](const CaseFigures&) {
                                  if (++received == 5) throw std::runtime_error("full");
                              }),
                     std::runtime_error);
        EXPECT_EQ(received, 5);
    }
}

TEST(CaseWorkspace, ARunInProgressStopsWhenItsFlagGoesUp) {
    TripCase slow;
    slow.choice = SpeedChoice::Fixed;
    slow.count = 32;
    slow.fixedSpeed = 1;
    slow.lengthKm = 50;
    CaseWorkspace workspace;
    const std::atomic<bool> raised{true};
    EXPECT_THROW(workspace.run(slow, &raised), CaseCancelled);
    // The same workspace still gives a whole run afterwards.
    const std::atomic<bool> lowered{false};
    const CaseFigures f = workspace.run(slow, &lowered);
    EXPECT_TRUE(f.ran);
    EXPECT_GT(f.passes, 1000);
    EXPECT_EQ(f.groupSize, 32);
}

}  // namespace
}  // namespace carovana
