// A composition drawn by the render mode's form, step for step as the windows draw it, is
// recorded; the record replayed onto a new picture of the window's size gives the same picture
// pixel for pixel, also after a trip through the composition file, and at a finer pixel scale
// the replay gives what drawing the composition at that scale gives.

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <sstream>

#include "app/picture_compare.h"
#include "app/render_form.h"
#include "engine/replay.h"
#include "files/composition_file.h"
#include "files/parameter_file.h"
#include "platform/headless_platform.h"
#include "render/qt/qimage_pictures.h"
#include "render/raster/surface_canvas.h"

namespace curvana::app {
namespace {

using curvana::Field;
using files::PenList;

constexpr int kWidth = 300, kHeight = 240;
constexpr int kXorPen = 7, kNotXorPen = 8;    // positions in the pen mode list
constexpr int kLinePen = 1, kCirclePen = 12;  // positions in the pen style list

QImage gradientPicture() {
    QImage picture(120, 90, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgb(2 * x, 2 * y, 90));
    }
    return picture;
}

using pictures::differingPixels;

struct Composed {
    QImage picture;
    engine::DrawingRecord record;
    engine::WindowSize window;
};

// The composition: a loaded picture; figures in Copy Pen, XOR and Not XOR; a series; a Clean,
// which the loaded picture outlasts; a figure of chance (a random frequency, the "Random"
// colour effect and jitter); a figure stopped part way, with a mark painted while it draws;
// background painting in the pen mode, stopped; paint and erase marks with line and circle
// pens from a point set with Ctrl.
Composed compose(int scale) {
    std::ostringstream err;
    platform::HeadlessPlatform platform(err);
    ProgramState state;
    RenderForm form(state, platform, kWidth, kHeight, scale);
    form.setRecording(true);
    state.run.PreviewRadius = 0;
    state.random.reseed(2024);
    OptionBoxes boxes;
    boxes.AutoClean = false;
    form.setOptionBoxes(boxes);
    state.run.AutoCleanSetting = 0;
    auto fields = [&](std::initializer_list<std::pair<Field, const char*>> texts) {
        for (const auto& [field, text] : texts) form.setFieldText(field, text);
    };

    form.loadPicture(render::picturePixels(render::pictureOf(gradientPicture())));
    state.colour.Red = {.Minimum = 40, .Maximum = 255, .Effect = 1};
    state.colour.Green = {.Minimum = 0, .Maximum = 200, .Effect = 2};
    state.colour.Blue = {.Minimum = 100, .Maximum = 100};
    fields({{Field::AmplitudeX, "1"}, {Field::FrequencyX, "3"}, {Field::StepSize, "400"}});
    form.drawCommand();

    form.selectEntry({PenList::PenMode, kXorPen});
    form.selectEntry({PenList::Penstyle, kLinePen});
    fields({{Field::FrequencyX, "5"}, {Field::PenSize, "3"}});
    form.drawCommand();

    form.Clean();
    form.selectEntry({PenList::PenMode, kNotXorPen});
    fields({{Field::AmplitudeX, "0.5<0.25<1"}, {Field::PenSize, "1"}});
    form.drawCommand();

    form.selectEntry({PenList::PenMode, 0});
    state.colour.Red.Effect = 87;  // "Random"
    state.colour.Green.Randomize = 60;
    fields({{Field::AmplitudeX, ""}, {Field::FrequencyX, "0"}, {Field::StepSize, "900"}});
    form.drawCommand();

    // Stopped in its fifth yield; a mark painted in its third.
    state.colour.Red.Effect = 3;
    state.colour.Green.Randomize = 0;
    fields({{Field::AmplitudeX, "1.5"}, {Field::FrequencyX, "7"}, {Field::StepSize, "30"}});
    int yields = 0;
    form.onYield = [&] {
        ++yields;
        if (yields == 3) form.mousePress(engine::kLeftButton, engine::kShiftKey, 4000, 3000);
        if (yields == 5) state.run.StopRequest = 1;
    };
    form.drawCommand();
    form.onYield = nullptr;
    EXPECT_GE(yields, 5);

    form.selectEntry({PenList::PenMode, kXorPen});
    form.paintBackground("60", "45", "-2", 25);

    form.selectEntry({PenList::Penstyle, kLinePen});
    fields({{Field::PenSize, "4"}});
    form.mousePress(engine::kLeftButton, engine::kCtrlKey, 500, 500);
    form.mousePress(engine::kLeftButton, engine::kShiftKey, 2500, 1800);
    form.mousePress(engine::kLeftButton, engine::kShiftKey, 3100, 900);
    form.selectEntry({PenList::Penstyle, kCirclePen});
    form.mousePress(engine::kLeftButton, engine::kAltKey, 2000, 2000);
    form.mousePress(engine::kMiddleButton, engine::kShiftKey, 1200, 2600);

    EXPECT_EQ(err.str(), "");
    return {render::imageOf(form.drawing().image()), form.record(), form.captureState().window};
}

// The record replayed onto a new surface of the window's size, `scale` times finer.
QImage replayed(const engine::DrawingRecord& record, const engine::WindowSize& window, int scale) {
    render::PixelSurface surface({window.pixelWidth, window.pixelHeight});
    surface.setOuterSize(window.widthTwips, window.heightTwips);
    surface.setBackColor(0);
    if (!surface.setPixelScale(scale)) {
        ADD_FAILURE() << "no memory for the picture at scale " << scale;
        return {};
    }
    surface.Cls();
    render::SurfaceCanvas canvas(surface);
    engine::replay(record, canvas);
    return render::imageOf(surface.image());
}

template <class T>
int countOf(const std::vector<engine::Step>& steps) {
    int n = 0;
    for (const engine::Step& s : steps) n += std::holds_alternative<T>(s);
    return n;
}

TEST(Replay, GivesTheComposedPicturePixelForPixel) {
    const Composed composed = compose(1);
    const std::vector<engine::Step>& steps = composed.record.steps();

    // The Clean dropped the two figures before it and kept the picture beneath it.
    ASSERT_FALSE(steps.empty());
    EXPECT_TRUE(std::holds_alternative<engine::PictureStep>(steps[0]));
    EXPECT_TRUE(std::holds_alternative<engine::CleanStep>(steps[1]));
    EXPECT_EQ(countOf<engine::FigureStep>(steps), 5);  // three of the series, chance, stopped
    EXPECT_EQ(countOf<engine::BackgroundStep>(steps), 1);
    EXPECT_EQ(countOf<engine::MarkStep>(steps), 4);
    const auto& stopped = std::get<engine::FigureStep>(steps[6]);
    ASSERT_FALSE(stopped.yields.empty());
    EXPECT_TRUE(stopped.yields.back().stop);
    EXPECT_EQ(stopped.yields.back().index, 4);
    EXPECT_EQ(std::get<engine::BackgroundStep>(steps[7]).stoppedAfter, 25);

    const QImage replay = replayed(composed.record, composed.window, 1);
    EXPECT_EQ(differingPixels(composed.picture, replay), 0);

    // What the figure's yields hold is drawn: without them the stopped figure runs to its end
    // and the mark inside it is missing.
    engine::DrawingRecord withoutYields;
    for (engine::Step step : steps) {
        if (auto* figure = std::get_if<engine::FigureStep>(&step)) figure->yields.clear();
        withoutYields.append(std::move(step));
    }
    EXPECT_GT(differingPixels(composed.picture, replayed(withoutYields, composed.window, 1)), 0);
}

TEST(Replay, ThroughTheCompositionFile) {
    const Composed composed = compose(1);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string path = folder.filePath("picture.curvana").toStdString();
    files::writeCompositionFile(path, {composed.window, composed.record});
    const files::CompositionRead read = files::readCompositionFile(path);
    ASSERT_TRUE(read.composition) << read.error;
    EXPECT_TRUE(read.composition->record == composed.record);
    EXPECT_EQ(differingPixels(composed.picture,
                              replayed(read.composition->record, read.composition->window, 1)),
              0);
}

TEST(Replay, AtTwiceTheScaleGivesTheCompositionDrawnThere) {
    const Composed window = compose(1);
    const Composed fine = compose(2);
    EXPECT_TRUE(fine.record == window.record);
    const QImage replay = replayed(window.record, window.window, 2);
    EXPECT_EQ(replay.size(), QSize(2 * kWidth, 2 * kHeight));
    EXPECT_EQ(differingPixels(fine.picture, replay), 0);
}

}  // namespace
}  // namespace curvana::app
