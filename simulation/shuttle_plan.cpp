// SPDX-License-Identifier: GPL-3.0-or-later
// The plan: from the validated speeds and the path length to the group size, the predicted
// time, every participant's three legs and the working state the run starts from.
#include <cstdint>

#include "simulation/palette.h"
#include "simulation/shuttle_plan.h"
#include "simulation/tempo_str.h"

namespace carovana {

namespace {

// What every step of the plan works on.
struct PlanContext {
    RunState& state;
    Track& track;
    RunDisplay& display;
    WorkingState& work;
    int N;

    double v(int i) const { return state.Vel[i]; }
    double S(int i) const { return work.SommaR[i]; }
};

void StartCounters(PlanContext& t) {
    WorkingState& w = t.work;
    w.Lung = t.display.pathLength();
    w.Dt0 = (w.Lung / 100.0) / 1000;
    w.InMoto = 1;
    w.Trascorso = 0;
    w.GiuntiGruppo = 0;
    w.GiuntiAltri = 0;
    for (int i = 0; i <= kMaxParticipants; ++i) {
        w.Px[i] = 0;
        w.TempoMoto[i] = 0;
    }
    w.SommaR[0] = 0;
    w.Pos[0] = 0;
}

// What a participant at v adds to SommaR.
double SpeedRatio(double v) { return (100 + v) / (100 - v); }

// Whether the slowest K, S their SommaR, need at least as long together as the next one alone;
// the tie goes to the walker: he needs no more time than the group.
bool GroupIsSlowEnough(double S, int K, double L, double nextAlone) {
    const double T = ((S + K - 1) * (L / 100)) / (S - K + 1);
    return T >= nextAlone;
}

// Tp of the group of the slowest K, S their SommaR.
double PredictedHours(double S, int K, double L) { return (L / 100) * ((S + K - 1) / (S - K + 1)); }

void SumSpeedRatios(PlanContext& t) {
    WorkingState& w = t.work;
    const double L = w.Lung;
    for (int i = 1; i <= t.N; ++i) {
        w.TempoSolo[i] = L / t.v(i);
        w.SommaR[i] = w.SommaR[i - 1] + SpeedRatio(t.v(i));
        w.Pos[i] = 0;
        w.Giunto[i] = false;
    }
}

// The smallest k in 2..N-1 whose group needs at least as long as participant k + 1 alone.
void FindGroupSize(PlanContext& t) {
    WorkingState& w = t.work;
    const double L = w.Lung;
    t.state.Concluso = false;
    SetPausa(t.state, false);
    int K = 2;
    while (!t.state.Concluso) {
        if (K < t.N) {
            if (GroupIsSlowEnough(t.S(K), K, L, w.TempoSolo[K + 1])) {
                t.state.Concluso = true;
            } else {
                K = K + 1;
            }
        } else {
            t.state.Concluso = true;
        }
    }
    w.NGruppo = K;
}

void ShowPredictedTime(PlanContext& t) {
    WorkingState& w = t.work;
    const int K = w.NGruppo;
    w.predicted = PredictedHours(t.S(K), K, w.Lung);
    t.display.showPredicted(TempoStr(w.predicted));
}

void ColourGroup(PlanContext& t) {
    const int K = t.work.NGruppo;
    SetPalette(t.state, static_cast<std::uint8_t>(t.v(K) - t.v(1) + 1), false);
    for (int i = 1; i <= K; ++i) {
        t.state.Colore[i] = t.state.Palette[static_cast<int>(t.v(i) - t.v(1))];
        t.track.PaintColumns(i, 0, 9, t.state.Colore[i]);
        t.display.setRowTextColour(i, kRed);
    }
    // Participant 1 starts on the motorbike: its green half over his marker.
    t.track.PaintColumns(1, 0, 4, kGreen);
}

// The others are coloured from the speed of the group's last member, not of participant K + 1.
void ColourOthers(PlanContext& t) {
    const int K = t.work.NGruppo;
    SetPalette(t.state, static_cast<std::uint8_t>(t.v(t.N) - t.v(K) + 1), true);
    for (int i = K + 1; i <= t.N; ++i) {
        t.state.Colore[i] = t.state.Palette[static_cast<int>(t.v(i) - t.v(K))];
        t.track.PaintColumns(i, 0, 9, t.state.Colore[i]);
    }
}

void ComputeGroupLegs(PlanContext& t) {
    WorkingState& w = t.work;
    const int K = w.NGruppo;
    const double L = w.Lung;
    double d0 = 0;
    for (int i = 1; i <= K; ++i) {
        const double v = t.v(i);
        if (i >= 2) {
            d0 = ((L * 2) * v * ((i - 1) * t.S(K) - (K - 1) * t.S(i - 1))) /
                 ((100 + v) * (t.S(K) - K + 1));
        }
        const double d1 = L * (1 - ((2 * v) * (K - 1)) / ((100 - v) * (t.S(K) - K + 1)));
        // Always by subtraction, so that the three legs add up to L.
        const double d2 = (L - d0) - d1;
        w.Tratto[i] = {d0, d1, d2};
        t.display.showLegs(i, d0, d1, d2);
    }
}

void SetInitialPhases(PlanContext& t) {
    WorkingState& w = t.work;
    const int K = w.NGruppo;
    w.Fase[1] = 1;
    w.Scia[1] = kYellow;
    w.MetaFase[1] = w.Tratto[1][1];
    for (int i = 2; i <= K; ++i) {
        w.Fase[i] = 0;
        w.MetaFase[i] = w.Tratto[i][0];
        w.Scia[i] = kBlue;
    }
    for (int i = K + 1; i <= t.N; ++i) {
        w.Fase[i] = 2;
        w.MetaFase[i] = w.Lung;
        w.Scia[i] = kGrey;
        t.display.showLegs(i, 0, 0, w.Lung);
    }
}

}  // namespace

WorkingState PlanTrip(RunState& state, Track& track, RunDisplay& display) {
    WorkingState work;
    PlanContext t{state, track, display, work, state.NumPart};
    StartCounters(t);
    SumSpeedRatios(t);
    FindGroupSize(t);
    ShowPredictedTime(t);
    ColourGroup(t);
    ColourOthers(t);
    ComputeGroupLegs(t);
    SetInitialPhases(t);
    state.Concluso = false;
    return work;
}

// The sums are taken only as far as the search needs them; each is the same sum PlanTrip takes.
// Equal speeds give equal quotients, so a run of them, as a fixed speed is, divides once.
GroupPlan PlanGroup(const SpeedTable& Vel, int N, int pathLength) {
    const double L = pathLength;
    double ratio = SpeedRatio(Vel[1]);
    double S = ratio;
    if (Vel[2] != Vel[1]) ratio = SpeedRatio(Vel[2]);
    S = S + ratio;
    double nextAlone = 0;
    int K = 2;
    while (K < N) {
        if (K == 2 || Vel[K + 1] != Vel[K]) nextAlone = L / Vel[K + 1];
        if (GroupIsSlowEnough(S, K, L, nextAlone)) break;
        K = K + 1;
        if (Vel[K] != Vel[K - 1]) ratio = SpeedRatio(Vel[K]);
        S = S + ratio;
    }
    return {K, PredictedHours(S, K, L)};
}

}  // namespace carovana
