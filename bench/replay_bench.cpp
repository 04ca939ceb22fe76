// The replay of a composition against drawing its figures: a record of 20 figures (dots,
// lines, XOR, circles, each 63 000 points) replayed onto a new picture, beside the render
// mode's form drawing the same 20 figures one by one. Replay should cost what drawing costs.

#ifdef CURVANA_BENCH_WINDOWS

#include <benchmark/benchmark.h>

#include <sstream>

#include "app/render_form.h"
#include "engine/replay.h"
#include "platform/headless_platform.h"
#include "render/qt/qimage_pictures.h"
#include "render/raster/surface_canvas.h"

namespace {

using namespace curvana;
using curvana::Field;

constexpr int kFigures = 20;
constexpr int kWidth = 537, kHeight = 466;

// Sets up the form for figure k of the composition: its frequency, pen mode and pen style.
void setFigure(app::RenderForm& form, int k) {
    form.setFieldText(Field::AmplitudeX, "1");
    form.setFieldText(Field::FrequencyX, std::to_string(2 + k % 7));
    form.setFieldText(Field::StepSize, "100");
    form.setFieldText(Field::PenSize, k % 3 == 0 ? "2" : "1");
    form.selectEntry({files::PenList::PenMode, k % 2 == 0 ? 0 : 7});  // Copy Pen, XOR Pen
    form.selectEntry({files::PenList::Penstyle, (k / 2) % 3 == 0 ? 0 : (k / 2) % 3 == 1 ? 1 : 12});
}

struct Form {
    std::ostringstream err;
    platform::HeadlessPlatform platform{err};
    ProgramState state;
    app::RenderForm form{state, platform, kWidth, kHeight, 1};
    Form() {
        state.run.PreviewRadius = 0;
        OptionBoxes boxes;
        boxes.AutoClean = false;
        form.setOptionBoxes(boxes);
        state.run.AutoCleanSetting = 0;
        state.colour.Red = {.Minimum = 0, .Maximum = 255, .Effect = 1};
        state.colour.Green = {.Minimum = 0, .Maximum = 255, .Effect = 2};
    }
    void drawAll() {
        for (int k = 0; k < kFigures; ++k) {
            setFigure(form, k);
            form.drawCommand();
        }
    }
};

const engine::DrawingRecord& composition() {
    static const engine::DrawingRecord record = [] {
        Form f;
        f.form.setRecording(true);
        f.drawAll();
        return f.form.record();
    }();
    return record;
}

void composition_replay(benchmark::State& s) {
    const engine::DrawingRecord& record = composition();
    for (auto _ : s) {
        render::PixelSurface surface({kWidth, kHeight});
        surface.setOuterSize(15.0 * kWidth, 15.0 * kHeight);
        surface.setBackColor(0);
        surface.Cls();
        render::SurfaceCanvas canvas(surface);
        engine::replay(record, canvas);
        benchmark::DoNotOptimize(surface.image().bits());
    }
    s.counters["figures"] = static_cast<double>(record.steps().size());
}

void composition_figures_one_by_one(benchmark::State& s) {
    for (auto _ : s) {
        Form f;
        f.drawAll();
        benchmark::DoNotOptimize(f.form.drawing().image().bits());
    }
    s.counters["figures"] = kFigures;
}

// The same with the record kept while drawing, as the windows will keep it.
void composition_figures_recorded(benchmark::State& s) {
    for (auto _ : s) {
        Form f;
        f.form.setRecording(true);
        f.drawAll();
        benchmark::DoNotOptimize(f.form.drawing().image().bits());
    }
}

}  // namespace

BENCHMARK(composition_replay)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(composition_figures_one_by_one)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(composition_figures_recorded)->Unit(benchmark::kMillisecond)->MinTime(2.0);

#endif
