// SPDX-License-Identifier: GPL-3.0-or-later
// The run: passes of choose-a-step, move, phase changes and markers, until participant K arrives.
#include <string>

#include "simulation/floor.h"
#include "simulation/time_stepped_run.h"

namespace carovana {

namespace {

// One run of the trip: the loop of passes and the steps of each pass.
class TimeSteppedRun {
public:
    TimeSteppedRun(WorkingState& work, RunState& state, Track& track, RunDisplay& display,
                   const RunListeners& listeners)
        : work_(work), state_(state), track_(track), display_(display), listeners_(listeners),
          N_(state.NumPart), K_(work.NGruppo), L_(work.Lung) {}

    // Each pass picks one step Dt, moves everybody by it and only then looks at who has reached
    // the end of his phase. Within a pass the order matters, since the phase changes alter InMoto,
    // MetaFase and Scia, which the other steps read.
    void run() {
        listeners_.runStarted(work_);
        listeners_.eventHappened({RunEvent::Kind::PickUp, 1, work_.Trascorso, work_.Pos[1]});
        while (!state_.Concluso) {
            const double Dt = chooseStep();
            move(Dt);
            // Comes before the phase changes: a drop-off turns InMoto negative, and this step's Dt
            // still belongs to whoever rode during it.
            motorbike(Dt);
            for (int i = 1; i <= N_; ++i) {
                if (work_.Giunto[i]) continue;
                changePhase(i, Dt);
                // Follows changePhase, so the columns still owed in a pass that changes the phase
                // are drawn with the new Scia.
                catchUpMarker(i);
            }
            returnMotorbike();
            // Comes after the phase changes, which add Dt to Trascorso themselves to get the time
            // at the end of the pass; advancing earlier would count the step twice.
            advanceTime(Dt);
            showCounts();
            ++work_.passes;
            listeners_.passEnded(work_.Trascorso);
            display_.passEnded(work_.Trascorso, work_.predicted);
            while (state_.Pausa == kSuspended) display_.waitForEvents();
            display_.pumpEvents(PumpPoint::EndOfPass);
        }
        listeners_.runEnded();
    }

private:
    double v(int i) const { return state_.Vel[i]; }
    double speedOf(int i) const { return i == work_.InMoto ? kMotoSpeed : v(i); }

    // One trial: nobody may pass his phase end, nor the returning motorbike its target.
    bool trialFits(double Dt) const {
        for (int i = 1; i <= N_; ++i) {
            // move() keeps moving those who have arrived, so they stand at or past their phase end
            // and would make every trial fail.
            if (work_.Giunto[i]) continue;
            if (work_.Pos[i] + Dt * speedOf(i) > work_.MetaFase[i]) return false;
        }
        // On its way back the motorbike rides towards smaller km, so its target is a lower bound.
        // While it carries a rider, his own test above covers it.
        if (work_.InMoto < 0 && work_.Pos[0] - Dt * 100 < work_.MetaFase[0]) return false;
        return true;
    }

    // Halves from Dt0 until a trial fits; below Dt0 / 1000 the halved step is taken untested,
    // so every pass advances simulated time.
    double chooseStep() {
        bool PassoOk = false;
        double Dt = work_.Dt0;
        while (!PassoOk) {
            if (trialFits(Dt)) {
                PassoOk = true;
            } else {
                Dt = Dt / 2;
                // Ten failed trials bring the step to Dt0 / 1024, the first value below Dt0 /
                // 1000, so a pass makes at most ten trials. The untested step can overshoot a
                // phase end slightly, which is why changePhase accepts any position at or past it.
                if (Dt < work_.Dt0 / 1000) PassoOk = true;
            }
            ++work_.trials;
            display_.pumpEvents(PumpPoint::AfterTrial);
        }
        return Dt;
    }

    void move(double Dt) {
        for (int i = 1; i <= N_; ++i) {
            if (i != work_.InMoto) {
                work_.Pos[i] = work_.Pos[i] + Dt * v(i);
            } else {
                // The rider and the motorbike advance together here; its ride back without a rider
                // is made in motorbike().
                work_.Pos[i] = work_.Pos[i] + Dt * 100;
                work_.Pos[0] = work_.Pos[0] + Dt * 100;
            }
        }
    }

    void motorbike(double Dt) {
        if (work_.InMoto < 0) {
            work_.Pos[0] = work_.Pos[0] - Dt * 100;
        } else {
            const int j = work_.InMoto;
            // For a group member the time shown is the sum of his steps on the motorbike; for the
            // others arrive() shows the whole trip time instead.
            work_.TempoMoto[j] = work_.TempoMoto[j] + Dt;
            display_.showImpiegatoHours(j, work_.TempoMoto[j]);
        }
    }

    // Makes at most one change per call, so participant K, dropped off at the end of the path,
    // arrives in a later pass than his drop-off. Px is read before catchUpMarker moves it, so the
    // repainting happens where the marker now stands.
    void changePhase(int i, double Dt) {
        if (work_.Pos[i] < work_.MetaFase[i]) return;
        const int p = work_.Px[i];
        RunEvent::Kind kind = RunEvent::Kind::Arrival;
        switch (work_.Fase[i]) {
            case 0:
                pickUp(i, p);
                kind = RunEvent::Kind::PickUp;
                break;
            case 1:
                dropOff(i, p);
                kind = RunEvent::Kind::DropOff;
                break;
            default: arrive(i, p, Dt); break;
        }
        const double hours = work_.Trascorso + Dt;
        listeners_.eventHappened({kind, i, hours, work_.Pos[i]});
        // The turn carries the number of the member to be fetched, at the time and place of the
        // drop-off. After K there is nobody to fetch, hence no turn.
        if (kind == RunEvent::Kind::DropOff && i < K_) {
            listeners_.eventHappened({RunEvent::Kind::Turn, i + 1, hours, work_.Pos[i]});
        }
    }

    // The marker becomes the motorbike (left half) carrying the rider (right half).
    void pickUp(int i, int p) {
        // The ride is added to the planned end of the walk, not to Pos, so an overshoot does not
        // carry over: a walk ending at 4 km and a ride of 30 km give a drop-off at 34 km.
        work_.MetaFase[i] = work_.MetaFase[i] + work_.Tratto[i][1];
        work_.Fase[i] = 1;
        work_.Scia[i] = kYellow;
        work_.InMoto = i;
        track_.PaintColumns(i, p, p + 4, kGreen);
        track_.PaintColumns(i, p + 5, p + 9, state_.Colore[i]);
    }

    void dropOff(int i, int p) {
        work_.MetaFase[i] = L_;
        work_.Fase[i] = 2;
        work_.Scia[i] = kBlue;
        if (i < K_) {
            // InMoto is i while participant i rides and -j while the motorbike returns to j: after
            // participant 2's drop-off it is -3, so 3 still moves at his walking speed.
            work_.InMoto = -(i + 1);
            // The motorbike heads for the next member's own phase end, so both aim at the same km
            // and trialFits holds both to it.
            work_.MetaFase[0] = work_.MetaFase[i + 1];
            // The motorbike is drawn on the next member's row, at the drop-off columns.
            for (int c = p; c <= p + 9; ++c) {
                track_.PaintColumns(i, c, c, state_.Colore[i]);
                track_.PaintColumns(i + 1, c, c, kGreen);
            }
        } else {
            // Participant K keeps the motorbike until he arrives; his last leg is zero.
            track_.PaintColumns(i, p, p + 9, state_.Colore[i]);
        }
    }

    void arrive(int i, int p, double Dt) {
        work_.Giunto[i] = true;
        if (i == K_) {
            // K's arrival alone ends the run, but run() tests Concluso only between passes: the
            // rows after K, the time, the counts and the listeners still get this pass.
            state_.Concluso = true;
            track_.PaintColumns(i, p, p + 4, state_.Colore[i]);
        }
        if (i <= K_) {
            work_.GiuntiGruppo = work_.GiuntiGruppo + 1;
        } else {
            display_.showImpiegatoHours(i, work_.Trascorso + Dt);
            work_.GiuntiAltri = work_.GiuntiAltri + 1;
        }
    }

    static int targetColumn(double pos, double L) {
        // The path spans 1000 columns, rounded half up: 12.345 km of 50 gives 246.9 + 0.5, so
        // column 247.
        return static_cast<int>(Floor((pos / L) * 1000 + 0.5));
    }

    // A marker never moves left; the rider's motorbike half follows his every column.
    void catchUpMarker(int i) {
        const int c = targetColumn(work_.Pos[i], L_);
        // One step can cover several columns; they are taken one by one so that AdvanceMarker is
        // called for each column in between.
        while (c > work_.Px[i]) {
            const int p = work_.Px[i];
            track_.AdvanceMarker(i, p, work_.Scia[i]);
            work_.Px[i] = static_cast<std::int16_t>(p + 1);
            if (i == work_.InMoto) {
                track_.AdvanceSplit(i, p);
                work_.Px[0] = static_cast<std::int16_t>(work_.Px[0] + 1);
            }
        }
    }

    void returnMotorbike() {
        if (work_.InMoto >= 0) return;
        const int j = -work_.InMoto;
        const int c = targetColumn(work_.Pos[0], L_);
        // The motorbike is drawn on the row of member j, whom it is going to fetch, and its column
        // only decreases here.
        while (c < work_.Px[0]) {
            track_.RetreatMarker(j, work_.Px[0]);
            work_.Px[0] = static_cast<std::int16_t>(work_.Px[0] - 1);
        }
    }

    void advanceTime(double Dt) {
        work_.Trascorso = work_.Trascorso + Dt;
        display_.showElapsedHours(work_.Trascorso);
    }

    // The counts change only at arrivals, so their text is rebuilt only then.
    void showCounts() {
        // Packs both counts into one number to compare: 3 and 5 give 773. Neither count exceeds
        // 32, so different pairs never collide, and the initial -1 forces the text to be built in
        // the first pass.
        const int arrived = work_.GiuntiGruppo * 256 + work_.GiuntiAltri;
        if (arrived != countsShown_) {
            countsShown_ = arrived;
            countsText_ = std::to_string(work_.GiuntiGruppo) + "/" + std::to_string(K_) + " + " +
                          std::to_string(work_.GiuntiAltri) + "/" + std::to_string(N_ - K_) +
                          " = " + std::to_string(work_.GiuntiGruppo + work_.GiuntiAltri) + "/" +
                          std::to_string(N_);
        }
        display_.showArrivals(countsText_);
    }

    WorkingState& work_;
    RunState& state_;
    Track& track_;
    RunDisplay& display_;
    const RunListeners& listeners_;
    const int N_;
    const int K_;
    const double L_;
    int countsShown_ = -1;
    std::string countsText_;
};

}  // namespace

void RunTrip(WorkingState& work, RunState& state, Track& track, RunDisplay& display,
             const RunListeners& listeners) {
    TimeSteppedRun(work, state, track, display, listeners).run();
}

}  // namespace carovana
