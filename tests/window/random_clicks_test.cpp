// Thousands of seeded random clicks on whatever can be used; after each one the run commands
// must be in the state the clicks so far lead to. Esci is left out: it ends the process.
#include <algorithm>
#include <random>
#include <vector>

#include <QElapsedTimer>

#include "tests/window/handlers_fixture.h"

namespace carovana::testing {
namespace {

class RandomClicks : public HandlersTest {
protected:
    static constexpr int kClicks = 3000;
    static constexpr int kMaxDepth = 4;  // runs nested under suspended and cleared ones

    // One event-loop turn: one click (or none while a run goes on undisturbed), then the check.
    void step() {
        if (finished_) return;
        later([this] { step(); });  // before the click: a click on Via returns only when its run has
        if (settling_) return;      // the runs waiting underneath end by themselves; no clicks meanwhile
        if (clicks_ >= kClicks) {
            windDown();
        } else {
            clickSomething();
        }
        check();
    }

    void check() {
        if (editing_) {
            EXPECT_TRUE(window.Frame1()->isEnabled()) << "click " << clicks_;
            EXPECT_FALSE(window.Frame2()->isEnabled()) << "click " << clicks_;
            EXPECT_FALSE(window.Frame3()->isEnabled()) << "click " << clicks_;
            EXPECT_FALSE(window.ManValida()->isEnabled()) << "click " << clicks_;
        } else {
            EXPECT_TRUE(inState(phase_)) << "click " << clicks_;
        }
        if (::testing::Test::HasFailure()) finished_ = true;  // one report, not thousands
    }

    bool usable(QWidget* w) const { return w->isEnabled() && w->isVisible(); }

    void clickSomething() {
        if (phase_ == Phase::Running && random_() % 40 != 0) return;  // let the run move on
        std::vector<std::function<void()>> options;
        auto offer = [&](QWidget* w, std::function<void()> act) {
            if (usable(w)) options.push_back(std::move(act));
        };
        offer(window.ManValida(), [this] { click(window.ManValida()); phase_ = Phase::Validated; });
        if (depth_ < kMaxDepth) offer(window.Via(), [this] { startRun(); });
        offer(window.Ferma(), [this] {
            click(window.Ferma());
            phase_ = phase_ == Phase::Running ? Phase::Suspended : Phase::Running;
        });
        offer(window.Ripristina(), [this] { click(window.Ripristina()); phase_ = Phase::Cleared; });
        offer(window.ManOnOff(), [this] { click(window.ManOnOff()); editing_ = !editing_; });
        for (int k = 0; k < 3; ++k) offer(window.VelType(k), [this, k] { click(window.VelType(k)); });
        for (QScrollBar* bar : {window.SetWalker(), window.PathLen(), window.SetFix(), window.SetRandom()}) {
            offer(bar, [this, bar] { arrow(bar, static_cast<int>(random_() % 21) - 10); });
        }
        const int row = 1 + static_cast<int>(random_() % kMaxParticipants);
        offer(window.SetManual(row), [this, row] { arrow(window.SetManual(row), static_cast<int>(random_() % 41) - 20); });
        if (options.empty()) return;
        ++clicks_;
        options[random_() % options.size()]();
    }

    void startRun() {
        phase_ = Phase::Running;
        ++depth_;
        deepest_ = std::max(deepest_, depth_);
        click(window.Via());
        --depth_;
        phase_ = Phase::Finished;
        ++runsEnded_;
        settling_ = depth_ > 0;
        check();
    }

    // Brings every run to its end: resume a suspended one, start a new one over a cleared one.
    void windDown() {
        if (depth_ == 0) {
            finished_ = true;
            return;
        }
        if (phase_ == Phase::Suspended) {
            click(window.Ferma());
            phase_ = Phase::Running;
        } else if (editing_) {
            click(window.ManOnOff());
            editing_ = false;
        } else if (phase_ == Phase::Cleared || phase_ == Phase::NotValidated) {
            click(window.ManValida());
            phase_ = Phase::Validated;
        } else if (phase_ == Phase::Validated) {
            startRun();
        }
    }

    std::mt19937 random_{20261222};
    Phase phase_ = Phase::NotValidated;
    bool editing_ = false;
    bool settling_ = false;
    bool finished_ = false;
    int depth_ = 0;
    int deepest_ = 0;
    int clicks_ = 0;
    int runsEnded_ = 0;
};

TEST_F(RandomClicks, EnabledStatesFollowTheStateTableThroughThousandsOfClicks) {
    // Short runs: few participants at high speed, whatever the clicks then make of them.
    drop(window.SetWalker(), 3);
    arrow(window.SetFix(), 50);
    step();
    QElapsedTimer clock;
    clock.start();
    while (!finished_ && clock.elapsed() < 120'000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    ASSERT_TRUE(finished_) << "no end after " << clicks_ << " clicks";
    EXPECT_EQ(clicks_, kClicks);
    EXPECT_EQ(window.runControl().runsInProgress(), 0);
    EXPECT_GT(runsEnded_, 3) << "the clicks should have started and ended several runs";
    EXPECT_GT(deepest_, 1) << "some runs should have started under suspended and cleared ones";
    RecordProperty("runs", runsEnded_);
    RecordProperty("deepest", deepest_);
}

}  // namespace
}  // namespace carovana::testing
