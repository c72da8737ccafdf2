// SPDX-License-Identifier: GPL-3.0-or-later
// The space-time diagram drawn on the raster at the runner's size, 1000 x 600: its ground (what a
// view keeps), a run's redraw over it, and the whole picture a PNG holds, against the same as SVG.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include "diagram/diagram_file.h"
#include "diagram/space_time_diagram.h"
#include "simulation/run_event_log.h"
#include "simulation/silent_display.h"
#include "simulation/simula.h"
#include "simulation/speed_setup.h"

namespace {

using namespace carovana;

// A case of 32 at one fixed speed on 10 km, run to its end, as the runner's diagram draws it.
struct DrawnTrip {
    DiagramScene scene;
    std::vector<RunEvent> events;
    double hours = 0;
};

DrawnTrip RunOf(double speed) {
    RunState state;
    SetLoadDefaults(state);
    state.NumPart = kMaxParticipants;
    for (int i = 1; i <= kMaxParticipants; ++i) state.Vel[i] = speed;
    ColourRowsBySpeed(state);
    Track track;
    track.BuildTrack();
    SilentDisplay display(10);
    RunEventLog log;
    RunListeners listeners;
    listeners.add(log, false);
    const WorkingState work = Simula(state, track, display, listeners);
    DrawnTrip trip{PlannedScene(state, work), log.events(), work.Trascorso};
    trip.scene.hasRun = true;
    return trip;
}

const QRectF kArea(0, 0, kDiagramWidth, kDiagramHeight);

// What a view draws once per size and case.
void BM_Ground(benchmark::State& bench, double speed) {
    const DrawnTrip trip = RunOf(speed);
    QImage image(kDiagramWidth, kDiagramHeight, QImage::Format_RGB32);
    for (auto _ : bench) {
        QPainter p(&image);
        DrawDiagramGround(p, kArea, trip.scene, {trip.events, trip.hours, 0});
    }
}

// A frame of a run at its end: the ground copied, the run's lines and marks drawn over it.
void BM_RunFrame(benchmark::State& bench, double speed) {
    const DrawnTrip trip = RunOf(speed);
    const DiagramRun run{trip.events, trip.hours, 0};
    QImage ground(kDiagramWidth, kDiagramHeight, QImage::Format_RGB32);
    {
        QPainter p(&ground);
        DrawDiagramGround(p, kArea, trip.scene, run);
    }
    QImage image(kDiagramWidth, kDiagramHeight, QImage::Format_RGB32);
    for (auto _ : bench) {
        QPainter p(&image);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, ground);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        DrawDiagramRun(p, kArea, trip.scene, run);
    }
}

// A frame of a run halfway as a view redraws it: the ground and the run in a strip of 64 pixels
// up to the cursor, what the run has changed since the frame before.
void BM_RunStrip(benchmark::State& bench, double speed) {
    const DrawnTrip trip = RunOf(speed);
    const DiagramRun whole{trip.events, trip.hours, 0};
    QImage ground(kDiagramWidth, kDiagramHeight, QImage::Format_RGB32);
    {
        QPainter p(&ground);
        DrawDiagramGround(p, kArea, trip.scene, whole);
    }
    // The axis spans the whole trip, as it does while the run is within its plan.
    const DiagramRun half{trip.events, trip.hours / 2, trip.hours};
    const int cursor = static_cast<int>(LayoutOf(kArea, trip.scene, half).at({half.hours, 0}).x());
    const QRect strip(cursor - 48, 0, 64, kDiagramHeight);
    QImage image = ground;
    for (auto _ : bench) {
        QPainter p(&image);
        p.setClipRect(strip);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, ground);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        DrawDiagramRun(p, kArea, trip.scene, half);
    }
}

// The whole picture, as a PNG's pixels and as an SVG's text.
void BM_Picture(benchmark::State& bench, double speed) {
    const DrawnTrip trip = RunOf(speed);
    for (auto _ : bench) {
        const QImage image = DiagramImage(trip.scene, {trip.events, trip.hours, 0}, QSize(kDiagramWidth, kDiagramHeight));
        benchmark::DoNotOptimize(image.constBits());
    }
}
void BM_Svg(benchmark::State& bench, double speed) {
    const DrawnTrip trip = RunOf(speed);
    for (auto _ : bench) {
        const QByteArray bytes = DiagramFile(trip.scene, {trip.events, trip.hours, 0}, PictureFormat::Svg);
        benchmark::DoNotOptimize(bytes.constData());
    }
}

BENCHMARK_CAPTURE(BM_Ground, heaviest_32_at_1kmh, 1.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Ground, default_32_at_10kmh, 10.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RunFrame, heaviest_32_at_1kmh, 1.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RunFrame, default_32_at_10kmh, 10.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RunStrip, heaviest_32_at_1kmh, 1.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RunStrip, default_32_at_10kmh, 10.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Picture, heaviest_32_at_1kmh, 1.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Svg, heaviest_32_at_1kmh, 1.0)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Text needs a font database, which needs an application; no screen is used.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
