// SPDX-License-Identifier: GPL-3.0-or-later
// RecordingDisplay: a run's display that keeps the last text of every label instead of drawing it.
// A time is kept as its value and written out when it is read: a run writes one every pass.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "track/colour.h"
#include "simulation/run_display.h"
#include "simulation/run_state.h"
#include "simulation/pending_time.h"

namespace carovana::cli {

struct RecordedLegs {
    double d0 = 0;
    double d1 = 0;
    double d2 = 0;
};

class RecordingDisplay final : public RunDisplay {
public:
    explicit RecordingDisplay(int pathLength) : pathLength_(pathLength) {}

    int pathLength() const override { return pathLength_; }

    void showPredicted(std::string_view text) override { predicted_ = std::string(text); }
    void showElapsed(std::string_view text) override {
        elapsedTime_.drop();
        elapsed_ = std::string(text);
    }
    void showElapsedHours(double h) override { elapsedTime_.set(h); }
    void showArrivals(std::string_view text) override { arrivals_ = std::string(text); }
    void showImpiegato(int i, std::string_view text) override {
        impiegatoTime_.at(i).drop();
        impiegato_.at(i) = std::string(text);
    }
    void showImpiegatoHours(int i, double h) override { impiegatoTime_.at(i).set(h); }
    void showLegs(int i, double d0, double d1, double d2) override { legs_.at(i) = RecordedLegs{d0, d1, d2}; }
    void setRowTextColour(int i, Colour c) override { textColour_.at(i) = c; }

    void pumpEvents(PumpPoint point) override {
        if (point == PumpPoint::AfterTrial) {
            ++trialPumps_;
        } else {
            ++passPumps_;
        }
    }
    // Nothing can resume a headless run, and nothing suspends one; a call here is a fault that
    // the count makes visible instead of hiding it.
    void waitForEvents() override { ++waits_; }

    // Each text is unset until the run first writes it.
    const std::optional<std::string>& predicted() const { return predicted_; }
    const std::optional<std::string>& elapsed() const { return Written(elapsed_, elapsedTime_); }
    const std::optional<std::string>& arrivals() const { return arrivals_; }
    const std::optional<std::string>& impiegato(int i) const {
        return Written(impiegato_.at(i), impiegatoTime_.at(i));
    }
    const std::optional<RecordedLegs>& legs(int i) const { return legs_.at(i); }
    const std::optional<Colour>& rowTextColour(int i) const { return textColour_.at(i); }

    long trialPumps() const { return trialPumps_; }
    long passPumps() const { return passPumps_; }
    long waits() const { return waits_; }

private:
    // The text, written out first from the time kept since the last read, if there is one.
    static const std::optional<std::string>& Written(std::optional<std::string>& text, PendingTime& time) {
        if (time.pending()) text = time.take();
        return text;
    }

    int pathLength_;
    std::optional<std::string> predicted_;
    mutable std::optional<std::string> elapsed_;
    mutable PendingTime elapsedTime_;
    std::optional<std::string> arrivals_;
    mutable std::array<std::optional<std::string>, kTableSize> impiegato_{};
    mutable std::array<PendingTime, kTableSize> impiegatoTime_{};
    std::array<std::optional<RecordedLegs>, kTableSize> legs_{};
    std::array<std::optional<Colour>, kTableSize> textColour_{};
    long trialPumps_ = 0;
    long passPumps_ = 0;
    long waits_ = 0;
};

}  // namespace carovana::cli
