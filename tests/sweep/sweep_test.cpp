// SPDX-License-Identifier: GPL-3.0-or-later
// The grid's order of cases, and the runner's hand-over in that order from any number of threads.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <chrono>
#include <new>
#include <stdexcept>
#include <vector>

#include "support/in_child.h"
#include "support/refusing_starter.h"
#include "sweep/sweep_runner.h"

namespace carovana {
namespace {

// The case that every grid here starts from: an axis replaces its own setting, the others keep
// these values, and repeats count the seed up from 100.
TripCase RandomBase() {
    TripCase base;
    base.mode = SpeedMode::Random;
    base.count = 5;
    base.lengthKm = 10;
    base.randomMax = 40;
    base.seed = 100;
    return base;
}

TEST(SweepGrid, ListsItsCasesTheLastAxisFastestAndTheSeedsFastestOfAll) {
    // An index is taken apart from the fastest part to the slowest. With 4 repeats over Max 10,
    // 20, 30, index 5 leaves 5 % 4 = 1, so the seed is 101, and 5 / 4 = 1, so Max is 20. With
    // Count 2..4 over Length 1, 3, 5, index 3 is the first length again and the second count, 3.
    const struct {
        const char* name;
        std::vector<SweepAxis> axes;
        int repeats;
        // The product of the axes' lengths and the repeats: Length 1 to 50 by 7 has 8 values, and
        // three Max values with 4 repeats give 12 cases.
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
    // With 200 parts for 150 cases, the slices from 150 on start past the end and must count 0,
    // without wrapping below zero in unsigned arithmetic.
    for (const std::uint64_t parts : {1u, 2u, 7u, 150u, 200u}) {
        std::uint64_t total = 0;
        for (std::uint64_t first = 0; first < parts; ++first) total += CasesIn(grid, {first, parts});
        EXPECT_EQ(total, grid.size()) << parts << " parts";
    }
    // 150 = 7 x 21 + 3, so the slices starting at 0, 1 and 2 hold 22 cases and the other four hold
    // 21.
    EXPECT_EQ(CasesIn(grid, {6, 7}), 21u);  // 6, 13, ..., 146
    EXPECT_EQ(CasesIn(grid, {0, 7}), 22u);  // 0, 7, ..., 147
}

// Runs the whole grid and keeps the figures in the order received. The receiver appends without a
// lock, so it counts on never being called by two threads at once.
std::vector<CaseFigures> Collect(const SweepGrid& grid, SweepWork work) {
    std::vector<CaseFigures> all;
    EXPECT_TRUE(RunSweep(grid, work, [&](const CaseFigures& f) { all.push_back(f); }));
    return all;
}

TEST(RunSweep, HandsTheCasesOverInOrderWhateverTheThreads) {
    // Eleven counts, 2 to 32 by 3, times 6 seeds make 66 cases. Their groups differ in size, so
    // the work per case differs too.
    const SweepGrid grid(RandomBase(), {{SweepSetting::Count, 2, 32, 3}}, 6);
    SweepWork one;
    one.run = true;
    one.jobs = 1;
    // The run with one job is the reference that the others are compared with.
    const auto expected = Collect(grid, one);
    ASSERT_EQ(expected.size(), grid.size());
    for (const int jobs : {2, 5, 16}) {
        SweepWork many = one;
        many.jobs = jobs;
        const auto got = Collect(grid, many);
        ASSERT_EQ(got.size(), expected.size());
        for (std::size_t k = 0; k < got.size(); ++k) {
            SCOPED_TRACE(::testing::Message() << jobs << " threads, case " << k);
            // Count and seed together identify a case of this grid, so these two check the order;
            // the lines after them check the figures.
            EXPECT_EQ(got[k].trip.count, expected[k].trip.count);
            EXPECT_EQ(got[k].trip.seed, expected[k].trip.seed);
            // Exact equality on doubles: which thread works a case out, and what it did before,
            // must leave no trace in the result.
            EXPECT_EQ(got[k].elapsedHours, expected[k].elapsedHours);
            EXPECT_EQ(got[k].passes, expected[k].passes);
            EXPECT_EQ(got[k].predictedHours, expected[k].predictedHours);
        }
    }
}

TEST(RunSweep, StopsWhenCancelledAndWhenTheReceiverThrows) {
    // With 200 cases, a sweep that ignored the flag would go far past the bound below, which is 8
    // for one job and 20 for four.
    const SweepGrid grid(RandomBase(), {}, 200);
    for (const int jobs : {1, 4}) {
        SCOPED_TRACE(::testing::Message() << jobs << " threads");
        // Atomic because the receiver raises it while worker threads may be reading it. The sweep
        // gets only its address, so it has to outlive both calls.
        std::atomic<bool> cancel{false};
        SweepWork work;
        work.run = true;
        work.jobs = jobs;
        work.cancel = &cancel;
        int received = 0;
        EXPECT_FALSE(RunSweep(grid, work, [&](const CaseFigures&) {
            // Raised from inside the receiver on the third case, and the sweep must then report
            // that it did not complete.
            if (++received == 3) cancel = true;
        }));
        EXPECT_GE(received, 3);
        EXPECT_LT(received, 3 + 4 * jobs + 1) << "no more than the cases already made are handed over";

        // Both sweeps share this flag. Left up, it would stop the second one before the receiver
        // gets to its fifth case and throws.
        cancel = false;
        received = 0;
        EXPECT_THROW(RunSweep(grid, work,
                              [&](const CaseFigures&) {
                                  if (++received == 5) throw std::runtime_error("full");
                              }),
                     std::runtime_error);
        // Once the receiver has thrown it must not be called again, even if other cases are ready.
        EXPECT_EQ(received, 5);
    }
}

using testing::RefusingStarter;

// Returns a plain answer instead of using EXPECT, because it is called inside a child process,
// which reports through its exit status. The grids compared with it vary only the seed, so the
// seed is enough to check the order.
bool SameFigures(const std::vector<CaseFigures>& got, const std::vector<CaseFigures>& expected) {
    if (got.size() != expected.size()) return false;
    for (std::size_t k = 0; k < got.size(); ++k) {
        if (got[k].trip.seed != expected[k].trip.seed || got[k].passes != expected[k].passes ||
            got[k].elapsedHours != expected[k].elapsedHours) {
            return false;
        }
    }
    return true;
}

// The sweep runs in a child, so that a sweep that waits for ever fails the case instead of the suite.
constexpr auto kAllowed = std::chrono::seconds(10);

TEST(RunSweep, GoesOnWithTheThreadsItHasWhenTheSystemRefusesSome) {
    // Far more cases than the ring holds, so that the workers would have to wait for room.
    const SweepGrid grid(RandomBase(), {}, 300);
    SweepWork one;
    one.run = true;
    const auto expected = Collect(grid, one);
    const struct {
        const char* name;
        int jobs;
        RefusingStarter starter;
        // One less than the number of the start that is refused: with the third refused, two
        // threads are running and the sweep must finish with those.
        int started;
    } cases[] = {
        {"the first start refused: the caller works them out", 4, {1}, 0},
        {"the third of four refused", 4, {3}, 2},
        {"the last of eight refused", 8, {8}, 7},
        {"the second refused for want of memory", 6, {2, true}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SweepWork work = one;
        work.jobs = c.jobs;
        work.startThread = c.starter;
        const auto end = testing::InChild(
            [&] {
                std::vector<CaseFigures> got;
                // No EXPECT in here: the result leaves the child as its exit status, 1 for wrong
                // figures and 2 for a wrong count of threads.
                const bool completed = RunSweep(grid, work, [&](const CaseFigures& f) { got.push_back(f); });
                if (!completed || !SameFigures(got, expected)) return 1;
                // Read in the child, where the sweep ran, since counts made there do not reach the
                // parent's memory.
                return *c.starter.started == c.started ? 0 : 2;
            },
            kAllowed);
        EXPECT_EQ(end.what(), "exit status 0") << "1: other figures, 2: other threads started";
    }
}

// Takes every byte the address space has left, then gives room bytes of it back.
void FillMemoryBut(std::size_t room, std::vector<void*>& ballast, std::vector<std::size_t>& sizes) {
    // Blocks go from 1 MiB down to 16 bytes, halving each time a size is no longer to be had, so
    // the small ones fill the gaps that the large ones leave.
    for (std::size_t size = std::size_t{1} << 20; size >= 16; size /= 2) {
        // Stopping at the capacity keeps push_back from reallocating when no memory is left. Only
        // ballast is checked, so the caller must reserve at least as much for sizes.
        while (ballast.size() < ballast.capacity()) {
            void* block = std::malloc(size);
            if (block == nullptr) break;
            ballast.push_back(block);
            sizes.push_back(size);
        }
    }
    std::size_t freed = 0;
    // Frees whole blocks from the front, the largest first, so it may give back more than asked:
    // 300 KiB can cost a block of 1 MiB. With room 0 nothing is freed. Freed pointers stay in
    // ballast, so it must not be freed again; the rest is held until the child ends.
    for (std::size_t k = 0; k < ballast.size() && freed < room; ++k) {
        std::free(ballast[k]);
        freed += sizes[k];
    }
}

// Under an address-space limit the threads, their workspaces or the cases' own memory run out,
// wherever the limit falls: the sweep either gives every case or throws std::bad_alloc, and it
// neither aborts nor waits for ever.
TEST(RunSweep, EndsWholeOrWithBadAllocWhenMemoryRunsOut) {
    if (testing::kSanitizerBuild) GTEST_SKIP() << "a sanitizer's shadow memory needs the address space a limit takes away";
    const SweepGrid grid(RandomBase(), {}, 400);
    SweepWork work;
    work.run = true;
    const auto expected = Collect(grid, work);
    work.jobs = 4;
    const struct {
        const char* name;
        long long margin;  // bytes the address space may grow by
        bool filled;       // and the memory the process has is taken but room bytes
        std::size_t room;
    } cases[] = {
        {"no room at all", 0, true, 0},
        {"room for a workspace or two", 0, true, 300 << 10},
        {"room for some", 0, true, 2 << 20},
        {"a limit at what is mapped", 0, false, 0},
        {"a limit 16 MB above", 16 << 20, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto end = testing::InChild(
            [&] {
                // Threads started and ended leave their stacks to be taken again, so that under the
                // limit threads can still start while their workspaces find no memory.
                RunSweep(grid, work, [](const CaseFigures&) {});
                std::vector<CaseFigures> got;
                // Everything the test itself needs is reserved before the limit is set, so that a
                // std::bad_alloc caught below comes from the sweep and not from got growing in the
                // receiver.
                got.reserve(expected.size());
                std::vector<void*> ballast;
                std::vector<std::size_t> sizes;
                ballast.reserve(1 << 20);
                sizes.reserve(1 << 20);
                // Status 4 means that the limit could not be set. The check below accepts only 0
                // and 3, so the case fails instead of passing without a limit.
                if (!testing::LimitAddressSpace(c.margin)) return 4;
                if (c.filled) FillMemoryBut(c.room, ballast, sizes);
                try {
                    const bool completed = RunSweep(grid, work, [&](const CaseFigures& f) { got.push_back(f); });
                    return completed && SameFigures(got, expected) ? 0 : 1;
                } catch (const std::bad_alloc&) {
                    return 3;
                }
            },
            kAllowed);
        EXPECT_TRUE(end.what() == "exit status 0" || end.what() == "exit status 3") << end.what() << " (1: other figures)";
    }
}

TEST(CaseWorkspace, ARunInProgressStopsWhenItsFlagGoesUp) {
    TripCase slow;
    // Thirty-two walkers at 1 km/h make a long run. The worked table has about 38656 passes for
    // them on 10 km, and that number does not depend on the length, since the trip's time and the
    // longest pass both grow with it.
    slow.mode = SpeedMode::Fixed;
    slow.count = 32;
    slow.fixedSpeed = 1;
    slow.lengthKm = 50;
    CaseWorkspace workspace;
    // Already up before the run starts, so the outcome does not depend on timing.
    const std::atomic<bool> raised{true};
    EXPECT_THROW(workspace.run(slow, &raised), CaseCancelled);
    // The same workspace still gives a whole run afterwards.
    const std::atomic<bool> lowered{false};
    const CaseFigures f = workspace.run(slow, &lowered);
    EXPECT_TRUE(f.ran);
    // Shows that the run went on to its end: one cut short by a flag left over from the cancelled
    // run would have few passes or none.
    EXPECT_GT(f.passes, 1000);
    EXPECT_EQ(f.groupSize, 32);
}

}  // namespace
}  // namespace carovana
