// The run: passes of choose-a-step, move, phase changes and markers, until participant K arrives.
#include <string>

#include "simulation/floor.h"
#include "simulation/simula.h"
#include "simulation/tempo_str.h"

namespace carovana {

namespace {

class Pass {
public:
    Pass(WorkingState& w, RunState& state, Track& track, RunDisplay& display)
        : w_(w), state_(state), track_(track), display_(display),
          N_(state.NumPart), K_(w.NGruppo), L_(w.Lung) {}

    void run() {
        while (!state_.Concluso) {
            const double Dt = chooseStep();
            move(Dt);
            motorbike(Dt);
            for (int i = 1; i <= N_; ++i) {
                if (w_.Giunto[i]) continue;
                changePhase(i, Dt);
                catchUpMarker(i);
            }
            returnMotorbike();
            advanceTime(Dt);
            showCounts();
            ++w_.passes;
            display_.passEnded(w_.Trascorso, w_.predicted);
            while (state_.Pausa == kSuspended) display_.waitForEvents();
            display_.pumpEvents(PumpPoint::EndOfPass);
        }
    }

private:
    double v(int i) const { return state_.Vel[i]; }
    double speedOf(int i) const { return i == w_.InMoto ? kMotoSpeed : v(i); }

    // One trial: nobody may pass his phase end, nor the returning motorbike its target.
    bool trialFits(double Dt) const {
        for (int i = 1; i <= N_; ++i) {
            if (w_.Giunto[i]) continue;
            if (w_.Pos[i] + Dt * speedOf(i) > w_.MetaFase[i]) return false;
        }
        if (w_.InMoto < 0 && w_.Pos[0] - Dt * 100 < w_.MetaFase[0]) return false;
        return true;
    }

    // Halves from Dt0 until a trial fits; below Dt0 / 1000 the halved step is taken untested,
    // so every pass advances simulated time.
    double chooseStep() {
        bool PassoOk = false;
        double Dt = w_.Dt0;
        while (!PassoOk) {
            if (trialFits(Dt)) {
                PassoOk = true;
            } else {
                Dt = Dt / 2;
                if (Dt < w_.Dt0 / 1000) PassoOk = true;
            }
            ++w_.trials;
            display_.pumpEvents(PumpPoint::AfterTrial);
        }
        return Dt;
    }

    void move(double Dt) {
        for (int i = 1; i <= N_; ++i) {
            if (i != w_.InMoto) {
                w_.Pos[i] = w_.Pos[i] + Dt * v(i);
            } else {
                w_.Pos[i] = w_.Pos[i] + Dt * 100;
                w_.Pos[0] = w_.Pos[0] + Dt * 100;
            }
        }
    }

    void motorbike(double Dt) {
        if (w_.InMoto < 0) {
            w_.Pos[0] = w_.Pos[0] - Dt * 100;
        } else {
            const int j = w_.InMoto;
            w_.TempoMoto[j] = w_.TempoMoto[j] + Dt;
            display_.showImpiegato(j, TempoStr(w_.TempoMoto[j]));
        }
    }

    void changePhase(int i, double Dt) {
        if (w_.Pos[i] < w_.MetaFase[i]) return;
        const int p = w_.Px[i];
        switch (w_.Fase[i]) {
            case 0: pickUp(i, p); break;
            case 1: dropOff(i, p); break;
            default: arrive(i, p, Dt); break;
        }
        display_.phaseChanged(i);
    }

    // The marker becomes the motorbike (left half) carrying the rider (right half).
    void pickUp(int i, int p) {
        w_.MetaFase[i] = w_.MetaFase[i] + w_.Tratto[i][1];
        w_.Fase[i] = 1;
        w_.Scia[i] = kYellow;
        w_.InMoto = i;
        track_.PaintColumns(i, p, p + 4, kGreen);
        track_.PaintColumns(i, p + 5, p + 9, state_.Colore[i]);
    }

    void dropOff(int i, int p) {
        w_.MetaFase[i] = L_;
        w_.Fase[i] = 2;
        w_.Scia[i] = kBlue;
        if (i < K_) {
            w_.InMoto = -(i + 1);
            w_.MetaFase[0] = w_.MetaFase[i + 1];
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
        w_.Giunto[i] = true;
        if (i == K_) {
            state_.Concluso = true;
            track_.PaintColumns(i, p, p + 4, state_.Colore[i]);
        }
        if (i <= K_) {
            w_.GiuntiGruppo = w_.GiuntiGruppo + 1;
        } else {
            display_.showImpiegato(i, TempoStr(w_.Trascorso + Dt));
            w_.GiuntiAltri = w_.GiuntiAltri + 1;
        }
    }

    static int targetColumn(double pos, double L) {
        return static_cast<int>(Floor((pos / L) * 1000 + 0.5));
    }

    // A marker never moves left; the rider's motorbike half follows his every column.
    void catchUpMarker(int i) {
        const int c = targetColumn(w_.Pos[i], L_);
        while (c > w_.Px[i]) {
            const int p = w_.Px[i];
            track_.AdvanceMarker(i, p, w_.Scia[i]);
            w_.Px[i] = static_cast<std::int16_t>(p + 1);
            if (i == w_.InMoto) {
                track_.AdvanceSplit(i, p);
                w_.Px[0] = static_cast<std::int16_t>(w_.Px[0] + 1);
            }
        }
    }

    void returnMotorbike() {
        if (w_.InMoto >= 0) return;
        const int j = -w_.InMoto;
        const int c = targetColumn(w_.Pos[0], L_);
        while (c < w_.Px[0]) {
            track_.RetreatMarker(j, w_.Px[0]);
            w_.Px[0] = static_cast<std::int16_t>(w_.Px[0] - 1);
        }
    }

    void advanceTime(double Dt) {
        w_.Trascorso = w_.Trascorso + Dt;
        display_.showElapsed(TempoStr(w_.Trascorso));
    }

    // The counts change only at arrivals, so their text is rebuilt only then.
    void showCounts() {
        const int arrived = w_.GiuntiGruppo * 256 + w_.GiuntiAltri;
        if (arrived != countsShown_) {
            countsShown_ = arrived;
            countsText_ = std::to_string(w_.GiuntiGruppo) + "/" + std::to_string(K_) + " + " +
                          std::to_string(w_.GiuntiAltri) + "/" + std::to_string(N_ - K_) +
                          " = " + std::to_string(w_.GiuntiGruppo + w_.GiuntiAltri) + "/" +
                          std::to_string(N_);
        }
        display_.showArrivals(countsText_);
    }

    WorkingState& w_;
    RunState& state_;
    Track& track_;
    RunDisplay& display_;
    const int N_;
    const int K_;
    const double L_;
    int countsShown_ = -1;
    std::string countsText_;
};

}  // namespace

void RunTrip(WorkingState& w, RunState& state, Track& track, RunDisplay& display) {
    Pass(w, state, track, display).run();
}

}  // namespace carovana
