// SPDX-License-Identifier: GPL-3.0-or-later
// The run's pump points: posted events go out at every one; input on a connection and due timers
// wait for the next turn of the loop, which comes within a fixed number of pumps, so within a
// fixed number of passes of a run at full speed, however loaded the machine.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QTimer>

#include "tests/window/handlers_fixture.h"
#include "window/trip/event_pump.h"

namespace carovana::testing {
namespace {

constexpr int kTurnWithin = EventPump::kMostSkipped + 1;  // pumps, from anything to its turn

// Two ends of a local connection; a byte written into one is input for a notifier on the other,
// seen only by a poll, as the X server's events are.
class Connection {
public:
    Connection() {
        if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends_) != 0) ends_[0] = ends_[1] = -1;
    }
    ~Connection() {
        for (int fd : ends_) {
            if (fd >= 0) close(fd);
        }
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool open() const { return ends_[0] >= 0; }
    int reading() const { return ends_[0]; }
    void send() const { ASSERT_EQ(write(ends_[1], "x", 1), 1); }
    void take() const {
        char byte = 0;
        ASSERT_EQ(read(ends_[0], &byte, 1), 1);
    }

private:
    int ends_[2] = {-1, -1};
};

// What is waited for: arm() makes it pending, and done tells once it has been handled.
struct Pending {
    const char* what;
    std::function<void(std::function<void()> done)> arm;
};

TEST(EventPump, EveryPumpDeliversWhatWasPostedBeforeIt) {
    EventPump pump;
    QObject receiver;
    const std::vector<Pending> ways = {
        {"a zero single shot", [](std::function<void()> done) { QTimer::singleShot(0, std::move(done)); }},
        {"a queued call", [&](std::function<void()> done) { QMetaObject::invokeMethod(&receiver, std::move(done), Qt::QueuedConnection); }},
    };
    for (const Pending& way : ways) {
        // Well past a turn's worth of pumps, so that most of them do not turn the loop.
        for (int n = 0; n < 3 * kTurnWithin; ++n) {
            bool ran = false;
            way.arm([&] { ran = true; });
            pump.pump();
            ASSERT_TRUE(ran) << way.what << ", pump " << n;
        }
    }
}

TEST(EventPump, InputAndDueTimersAreHandledWithinATurnsWorthOfPumps) {
    EventPump pump;
    Connection connection;
    ASSERT_TRUE(connection.open());
    QSocketNotifier notifier(connection.reading(), QSocketNotifier::Read);
    std::function<void()> onInput;
    QObject::connect(&notifier, &QSocketNotifier::activated, [&] {
        connection.take();
        if (onInput) onInput();
    });
    QTimer timer;  // an instance, not a single shot: a timer of the dispatcher, not a posted call
    timer.setSingleShot(true);
    timer.setInterval(0);
    std::function<void()> onTimer;
    QObject::connect(&timer, &QTimer::timeout, [&] { if (onTimer) onTimer(); });

    const std::vector<Pending> ways = {
        {"input on a connection", [&](std::function<void()> done) { onInput = std::move(done); connection.send(); }},
        {"a due timer", [&](std::function<void()> done) { onTimer = std::move(done); timer.start(); }},
    };
    for (const Pending& way : ways) {
        // Armed at every place in the round of skipped pumps in turn.
        for (int round = 0; round < 2 * kTurnWithin; ++round) {
            bool handled = false;
            way.arm([&] { handled = true; });
            int pumps = 0;
            while (!handled && pumps < 10 * kTurnWithin) {
                pump.pump();
                ++pumps;
            }
            ASSERT_TRUE(handled) << way.what << ", round " << round;
            EXPECT_LE(pumps, kTurnWithin) << way.what << ", round " << round;
            for (int k = 0; k < round % 7; ++k) pump.pump();  // on to another place in the round
        }
    }
}

// A run at full speed, two walkers on 10 km (about 2,400 passes), heard pass by pass.
class FullSpeedPump : public HandlersTest, private RunListener {
protected:
    void SetUp() override {
        HandlersTest::SetUp();
        window.trip().listen(*this, true);
        chooseTwoWalkers();
        click(window.controls().ManValida);
    }

    // Runs the trip; atPass is called at the end of pass `at`, inside the run.
    void runWith(int at, std::function<void()> atPass) {
        at_ = at;
        atPass_ = std::move(atPass);
        click(window.controls().Via);
    }

    int passes_ = 0;

private:
    void passEnded(double) override {
        ++passes_;
        if (passes_ == at_ && atPass_) atPass_();
    }

    int at_ = -1;
    std::function<void()> atPass_;
};

// Sospendi, made at pass 1,000 in one of three ways, takes effect at the end of the pass after the
// pump that handled it: at once when posted, within a turn of the loop otherwise; every pass pumps
// at least once, so a turn's worth of pumps is at most as many passes.
TEST_F(FullSpeedPump, SospendiDuringTheRunTakesEffectWithinTheBound) {
    constexpr int kAt = 1000;
    Connection connection;
    ASSERT_TRUE(connection.open());
    QSocketNotifier notifier(connection.reading(), QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, [&] {
        connection.take();
        click(window.controls().Ferma);
    });
    QTimer timer;
    timer.setSingleShot(true);
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&] { click(window.controls().Ferma); });

    const struct {
        const char* what;
        std::function<void()> make;
        int mostPasses;
    } cases[] = {
        {"posted", [&] { later([&] { click(window.controls().Ferma); }); }, 1},
        {"by input on a connection", [&] { connection.send(); }, kTurnWithin + 1},
        {"by a due timer", [&] { timer.start(); }, kTurnWithin + 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        passes_ = 0;
        int suspendedAt = -1;
        const QMetaObject::Connection heard = QObject::connect(&window.trip(), &TripController::phaseChanged, [&](Phase p) {
            if (p != Phase::Suspended) return;
            suspendedAt = passes_;
            later([&] { click(window.controls().Ferma); });  // Riprendi: the run goes on to its end
        });
        runWith(kAt, c.make);
        QObject::disconnect(heard);
        ASSERT_TRUE(inState(Phase::Finished));
        ASSERT_GT(passes_, kAt + kTurnWithin + 1) << "the run is too short for the case";
        ASSERT_GT(suspendedAt, kAt) << "not suspended after pass " << kAt;
        EXPECT_LE(suspendedAt - kAt, c.mostPasses);
        click(window.controls().Ripristina);
        click(window.controls().ManValida);
    }
}

// A zero timer that starts itself again keeps firing all along the run, never a turn's worth of
// passes apart.
TEST_F(FullSpeedPump, ARepeatingTimerFiresAllAlongTheRun) {
    QTimer timer;
    timer.setInterval(0);
    std::vector<int> shots;
    QObject::connect(&timer, &QTimer::timeout, [&] { shots.push_back(passes_); });
    runWith(1, [&] { timer.start(); });
    timer.stop();
    ASSERT_FALSE(shots.empty());
    int widest = shots.front() - 1;
    for (std::size_t k = 1; k < shots.size(); ++k) widest = std::max(widest, shots[k] - shots[k - 1]);
    widest = std::max(widest, passes_ - shots.back());
    EXPECT_LE(widest, kTurnWithin) << shots.size() << " shots over " << passes_ << " passes";
}

}  // namespace
}  // namespace carovana::testing
