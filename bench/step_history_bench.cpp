// Steps back and forward on the drawing window's surface: after a composition of 20 figures of
// about a million points each (1074 x 932 pixels, dots and lines, copy pen and XOR, colours by
// place) and after one of 150 small steps (marks). One step back, one step forward, the
// snapshot taken after each drawing (packing and thumbnail), and the memory the snapshots take.

#ifdef CURVANA_BENCH_WINDOWS

#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>

#include "app/render_form.h"
#include "engine/step_history.h"
#include "platform/headless_platform.h"
#include "render/raster/surface_canvas.h"

namespace {

using namespace curvana;
using curvana::Field;

constexpr int kWidth = 1074, kHeight = 932;

struct Window {
    std::ostringstream err;
    platform::HeadlessPlatform platform{err};
    ProgramState state;
    app::RenderForm form{state, platform, kWidth, kHeight, 1};
    render::SurfaceCanvas canvas{form.drawing()};
    engine::StepHistory history{canvas};
    int64_t points = 0;

    Window() {
        form.setRecording(true);
        form.record().keepFinished(true);
        state.run.PreviewRadius = 0;
        OptionBoxes boxes;
        boxes.AutoClean = false;
        form.setOptionBoxes(boxes);
        state.run.AutoCleanSetting = 0;
        state.colour.Red = {.Minimum = 0, .Maximum = 255, .Effect = 1};
        state.colour.Green = {.Minimum = 0, .Maximum = 255, .Effect = 2};
        form.onFullDrawingDone = [this] { took(); };
    }
    void took() { history.add(form.record().takeFinished()); }
};

// Figure k: frequency 2 to 8, step 6 (about 1,047,000 points), copy pen or XOR, dots or lines.
Window& figures() {
    static const std::unique_ptr<Window> w = [] {
        auto window = std::make_unique<Window>();
        app::RenderForm& form = window->form;
        for (int k = 0; k < 20; ++k) {
            form.setFieldText(Field::AmplitudeX, k % 4 == 3 ? "0.6" : "1");
            form.setFieldText(Field::FrequencyX, std::to_string(2 + k % 7));
            form.setFieldText(Field::StepSize, "6");
            form.setFieldText(Field::PenSize, k % 3 == 0 ? "2" : "1");
            form.selectEntry({files::PenList::PenMode, k % 2 == 0 ? 0 : 7});
            form.selectEntry({files::PenList::Penstyle, (k / 2) % 2 == 0 ? 0 : 1});
            form.drawCommand();
        }
        return window;
    }();
    return *w;
}

Window& marks() {
    static const std::unique_ptr<Window> w = [] {
        auto window = std::make_unique<Window>();
        window->form.setFieldText(Field::PenSize, "5");
        for (int k = 0; k < 150; ++k) {
            window->state.run.CurrentColour = 0x030507 * (k % 30) + 0x202020;
            window->form.mousePress(engine::kLeftButton, engine::kShiftKey,
                                    static_cast<float>(200 + (k * 617) % 15000),
                                    static_cast<float>(200 + (k * 411) % 13000));
            window->took();
        }
        return window;
    }();
    return *w;
}

void report(benchmark::State& s, const engine::StepHistory& h) {
    s.counters["steps"] = static_cast<double>(h.size());
    s.counters["snapshots"] = static_cast<double>(h.snapshotCount());
    s.counters["snapshot_MiB"] = static_cast<double>(h.snapshotBytes()) / (1 << 20);
    s.counters["replayed_steps"] = static_cast<double>(h.lastReplayed());
}

// One step back from the end (the forward that puts the end back is not timed).
void stepBack(benchmark::State& s, Window& w) {
    engine::StepHistory& h = w.history;
    for (auto _ : s) {
        h.back();
        benchmark::DoNotOptimize(w.form.drawing().image().bits());
        s.PauseTiming();
        const std::size_t replayed = h.lastReplayed();
        h.forward();
        s.ResumeTiming();
        s.counters["replayed_steps"] = static_cast<double>(replayed);
    }
    report(s, h);
}

// One step forward to the end.
void stepForward(benchmark::State& s, Window& w) {
    engine::StepHistory& h = w.history;
    for (auto _ : s) {
        s.PauseTiming();
        h.back();
        s.ResumeTiming();
        h.forward();
        benchmark::DoNotOptimize(w.form.drawing().image().bits());
    }
    report(s, h);
}

void step_back_20_figures(benchmark::State& s) {
    stepBack(s, figures());
}
void step_forward_20_figures(benchmark::State& s) {
    stepForward(s, figures());
}
void step_back_150_marks(benchmark::State& s) {
    stepBack(s, marks());
}

// Ten steps back at once after the 20 figures.
void go_back_10_figures(benchmark::State& s) {
    engine::StepHistory& h = figures().history;
    for (auto _ : s) {
        h.goTo(10);
        s.PauseTiming();
        h.goTo(20);
        s.ResumeTiming();
    }
    report(s, h);
}

// What every drawing pays once it is done: the snapshot of the 20 figures' picture, packed, and
// its thumbnail.
void snapshot_after_a_step(benchmark::State& s) {
    Window& w = figures();
    std::size_t bytes = 0;
    for (auto _ : s) {
        const engine::CanvasSnapshot snapshot = w.canvas.takeSnapshot();
        benchmark::DoNotOptimize(snapshot.picture->reduced(96));
        bytes = snapshot.picture->bytes();
    }
    s.counters["picture_MiB"] = static_cast<double>(kWidth) * kHeight * 4 / (1 << 20);
    s.counters["packed_MiB"] = static_cast<double>(bytes) / (1 << 20);
}

// A step that must be drawn again: the last figure replayed from the snapshot before it.
void replay_one_figure(benchmark::State& s) {
    Window& w = figures();
    engine::StepHistory& h = w.history;
    h.goTo(19);
    render::SurfaceCanvas& canvas = w.canvas;
    const engine::CanvasSnapshot before = canvas.takeSnapshot();
    for (auto _ : s) {
        s.PauseTiming();
        canvas.restoreSnapshot(before);
        s.ResumeTiming();
        engine::Replayer replayer(canvas);
        replayer.replayStep(h.step(19));
        benchmark::DoNotOptimize(w.form.drawing().image().bits());
    }
    h.goTo(20);
}

}  // namespace

BENCHMARK(step_back_20_figures)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(step_forward_20_figures)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(go_back_10_figures)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(step_back_150_marks)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(snapshot_after_a_step)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(replay_one_figure)->Unit(benchmark::kMillisecond)->MinTime(1.0);

#endif
