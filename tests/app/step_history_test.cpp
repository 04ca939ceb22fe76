// Steps back and forward on the drawing window's own surface: compositions drawn by the render
// mode's form as the windows draw them, each step handed to the history once drawn. Every
// point the history moves to must give exactly the picture of the history's steps up to there
// replayed onto a new picture, the window's pen and the shared state must stay as they were,
// and the snapshots must keep to their memory bound.

#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/picture_compare.h"
#include "app/render_form.h"
#include "engine/packed_pixels.h"
#include "engine/replay.h"
#include "engine/step_history.h"
#include "platform/headless_platform.h"
#include "render/qt/qimage_pictures.h"
#include "render/raster/surface_canvas.h"

namespace curvana::app {
namespace {

using curvana::Field;
using files::PenList;

constexpr int kXorPen = 7, kNotXorPen = 8;    // positions in the pen mode list
constexpr int kLinePen = 1, kCirclePen = 12;  // positions in the pen style list

using pictures::differingPixels;

QImage gradientPicture(int width, int height, int blue) {
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) picture.setPixel(x, y, qRgb(2 * x, 2 * y, blue));
    }
    return picture;
}

// The drawing window with its record handing each finished step to the history.
struct Window {
    std::ostringstream err;
    platform::HeadlessPlatform platform{err};
    ProgramState state;
    RenderForm form;
    render::SurfaceCanvas canvas;
    engine::StepHistory history;

    explicit Window(engine::HistoryLimits limits = {}, int width = 300, int height = 240)
        : form(state, platform, width, height, 1), canvas(form.drawing()), history(canvas, limits) {
        form.setRecording(true);
        form.record().keepFinished(true);
        state.run.PreviewRadius = 0;
        state.random.reseed(2024);
        OptionBoxes boxes;
        boxes.AutoClean = false;
        form.setOptionBoxes(boxes);
        state.run.AutoCleanSetting = 0;
        // Every figure of a series is a step of its own, handed over once it is drawn.
        form.onFullDrawingDone = [this] { took(); };
    }
    void took() { history.add(form.record().takeFinished()); }

    void fields(std::initializer_list<std::pair<Field, const char*>> texts) {
        for (const auto& [field, text] : texts) form.setFieldText(field, text);
    }
    void figure(const char* amplitude, const char* frequency, const char* step = "400") {
        fields({{Field::AmplitudeX, amplitude},
                {Field::FrequencyX, frequency},
                {Field::StepSize, step}});
        form.drawCommand();
    }
    void mark(int keys, float x, float y) {
        form.mousePress(engine::kLeftButton, keys, x, y);
        if (keys != engine::kCtrlKey) took();
    }
    void clean() {
        form.Clean();
        took();
    }
    void load(const QImage& picture) {
        form.loadPicture(render::picturePixels(render::pictureOf(picture)));
        took();
    }
    void pen(int mode, int style) {
        form.selectEntry({PenList::PenMode, mode});
        form.selectEntry({PenList::Penstyle, style});
    }

    QImage picture() { return render::imageOf(form.drawing().image()); }
};

// The pictures of the history's first 0, 1, ... size() steps replayed onto a new picture.
std::vector<QImage> replayedPictures(const engine::StepHistory& history,
                                     const engine::WindowSize& window) {
    render::PixelSurface surface({window.pixelWidth, window.pixelHeight});
    surface.setOuterSize(window.widthTwips, window.heightTwips);
    surface.setBackColor(0);
    surface.Cls();
    render::SurfaceCanvas canvas(surface);
    engine::Replayer replayer(canvas);
    std::vector<QImage> pictures{render::imageOf(surface.image())};
    for (std::size_t i = 0; i < history.size(); ++i) {
        replayer.replayStep(history.step(i));
        pictures.push_back(render::imageOf(surface.image()));
    }
    return pictures;
}

engine::PicturePixels thumbnailOf(const QImage& picture) {
    return engine::PackedPixels::pack(reinterpret_cast<const uint32_t*>(picture.constBits()),
                                      picture.width(), picture.height(), picture.bytesPerLine() / 4)
        .reduced(engine::HistoryLimits{}.thumbnailSide);
}

struct Composition {
    const char* name;
    std::function<void(Window&)> draw;
};

const std::vector<Composition>& compositions() {
    static const std::vector<Composition> table = {
        {"XOR over copy pen, a mark and background painting in XOR",
         [](Window& w) {
             w.state.colour.Red = {.Minimum = 40, .Maximum = 255, .Effect = 1};
             w.state.colour.Green = {.Minimum = 0, .Maximum = 200, .Effect = 2};
             w.figure("1", "3");
             w.pen(kXorPen, kLinePen);
             w.fields({{Field::PenSize, "3"}});
             w.figure("1", "5");
             w.figure("0.8", "5");
             w.mark(engine::kCtrlKey, 500, 500);
             w.mark(engine::kShiftKey, 2500, 1800);
             w.form.paintBackground("60", "45", "-2", 25);
             w.took();
         }},
        {"a Clean in the middle, a series after it and an erase",
         [](Window& w) {
             w.state.colour.Blue = {.Minimum = 100, .Maximum = 255, .Effect = 1};
             w.figure("1", "4");
             w.pen(kXorPen, 0);
             w.figure("1.2", "6");
             w.clean();
             w.pen(kNotXorPen, 0);
             w.figure("0.5<0.25<1", "3");
             w.pen(0, kCirclePen);
             w.fields({{Field::PenSize, "5"}});
             w.mark(engine::kAltKey, 2000, 2000);
         }},
        {"loaded pictures, a Clean that keeps one and a figure stopped with a mark in it",
         [](Window& w) {
             w.load(gradientPicture(120, 90, 90));
             w.figure("1", "3");
             w.clean();
             w.pen(kXorPen, kLinePen);
             w.figure("1", "5");
             w.load(gradientPicture(200, 60, 200));
             w.pen(0, 0);
             int yields = 0;
             w.form.onYield = [&] {
                 ++yields;
                 if (yields == 3) {
                     w.form.mousePress(engine::kLeftButton, engine::kShiftKey, 4000, 3000);
                 }
                 if (yields == 5) w.state.run.StopRequest = 1;
             };
             w.figure("1.5", "7", "30");
             w.form.onYield = nullptr;
         }},
    };
    return table;
}

// With every snapshot kept a move only restores one; with none kept but the start's and the
// one in effect, every move replays steps.
struct Memory {
    const char* name;
    engine::HistoryLimits limits;
    bool replays;
};
const Memory kMemories[] = {
    {"all snapshots", {}, false},
    {"no snapshots", {.snapshotBytes = 0, .keepNewest = 0}, true},
};

TEST(StepHistory, EveryPointGivesTheReplayedPicture) {
    for (const auto& [c, memory] : [] {
             std::vector<std::pair<Composition, Memory>> cases;
             for (const Composition& c : compositions()) {
                 for (const Memory& m : kMemories) cases.emplace_back(c, m);
             }
             return cases;
         }()) {
        SCOPED_TRACE(c.name);
        SCOPED_TRACE(memory.name);
        Window w(memory.limits);
        c.draw(w);
        ASSERT_EQ(w.err.str(), "");
        engine::StepHistory& h = w.history;
        const std::size_t size = h.size();
        ASSERT_GE(size, 5u);
        EXPECT_EQ(h.position(), size);
        EXPECT_FALSE(h.canForward());
        // The composition is the window's record.
        EXPECT_TRUE(h.composition() == w.form.record());

        const engine::WindowSize window = w.form.captureState().window;
        const std::vector<QImage> replayed = replayedPictures(h, window);
        const QImage live = w.picture();
        EXPECT_EQ(differingPixels(live, replayed[size]), 0);
        for (std::size_t i = 0; i < size; ++i) {
            EXPECT_EQ(h.thumbnail(i), thumbnailOf(replayed[i + 1])) << "step " << i;
        }

        // The window's pen and the shared state are the window's own.
        w.form.drawing().setDrawWidth(9);
        w.form.drawing().setForeColor(0x123456);
        w.form.drawing().setDrawMode(kXorPen + 3);
        const render::SurfaceProperties pen = w.form.drawing().props();
        const engine::RunValues run = engine::runValues(w.state.run);
        const uint64_t random = w.state.random.state();
        const FigureParameters figure = w.state.figure;

        for (std::size_t p = size; p-- > 0;) {
            h.back();
            ASSERT_EQ(h.position(), p);
            EXPECT_EQ(differingPixels(w.picture(), replayed[p]), 0) << "back to " << p;
            EXPECT_EQ(w.form.drawing().props(), pen);
            if (memory.replays) {
                EXPECT_EQ(h.lastReplayed(), p);  // from the start
            } else {
                EXPECT_EQ(h.lastReplayed(), 0u);
            }
        }
        EXPECT_FALSE(h.canBack());
        h.back();  // nothing more to take back
        EXPECT_EQ(h.position(), 0u);
        for (std::size_t p = 1; p <= size; ++p) {
            h.forward();
            EXPECT_EQ(differingPixels(w.picture(), replayed[p]), 0) << "forward to " << p;
            EXPECT_EQ(h.lastReplayed(), memory.replays ? 1u : 0u);
        }
        EXPECT_EQ(differingPixels(w.picture(), live), 0);
        EXPECT_EQ(w.form.drawing().props(), pen);
        EXPECT_EQ(engine::runValues(w.state.run), run);
        EXPECT_EQ(w.state.random.state(), random);
        EXPECT_TRUE(w.state.figure == figure);

        // A new step after going back drops the steps ahead.
        h.goTo(2);
        EXPECT_EQ(differingPixels(w.picture(), replayed[2]), 0);
        w.pen(kXorPen, 0);
        w.figure("0.7", "2");
        ASSERT_EQ(h.size(), 3u);
        EXPECT_FALSE(h.canForward());
        EXPECT_EQ(differingPixels(w.picture(), replayedPictures(h, window)[3]), 0);

        // Removing a step replays the rest without it.
        const std::string kept = h.description(2);
        h.remove(1);
        ASSERT_EQ(h.size(), 2u);
        EXPECT_EQ(h.position(), 2u);
        EXPECT_EQ(h.description(1), kept);
        const std::vector<QImage> without = replayedPictures(h, window);
        EXPECT_EQ(differingPixels(w.picture(), without[2]), 0);
        EXPECT_EQ(h.thumbnail(1), thumbnailOf(without[2]));
        h.back();
        EXPECT_EQ(differingPixels(w.picture(), without[1]), 0);
    }
}

TEST(StepHistory, RemovingAStepAheadKeepsThePicture) {
    Window w;
    w.figure("1", "3");
    w.pen(kXorPen, 0);
    w.figure("1", "4");
    w.clean();
    w.figure("1", "5");
    engine::StepHistory& h = w.history;
    const engine::WindowSize window = w.form.captureState().window;
    h.goTo(1);
    const QImage one = w.picture();
    h.remove(2);  // the Clean, taken back already
    EXPECT_EQ(h.position(), 1u);
    EXPECT_EQ(differingPixels(w.picture(), one), 0);
    const std::vector<QImage> replayed = replayedPictures(h, window);
    h.goTo(3);
    EXPECT_EQ(differingPixels(w.picture(), replayed[3]), 0);
    EXPECT_EQ(h.thumbnail(2), thumbnailOf(replayed[3]));
    // The removed Clean is gone from the composition too.
    EXPECT_EQ(h.composition().steps().size(), 3u);
}

TEST(StepHistory, DescribesEachStep) {
    Window w;
    w.fields({{Field::AmplitudeY, "1"}, {Field::FrequencyY, "3"}});
    w.figure("1.5", "3");
    w.mark(engine::kShiftKey, 900, 900);
    w.mark(engine::kAltKey, 900, 900);
    w.form.paintBackground("60", "45", "2", 3);
    w.took();
    w.clean();
    w.load(gradientPicture(12, 9, 0));
    int yields = 0;
    w.form.onYield = [&] {
        if (++yields == 2) w.state.run.StopRequest = 1;
    };
    w.figure("1", "7", "30");
    w.form.onYield = nullptr;
    w.fields({{Field::AmplitudeY, ""}, {Field::FrequencyY, ""}});
    w.figure("2", "4");
    const std::vector<std::string> expected = {
        "Figure, amplitude 1.5/1, frequency 3",
        "Mark",
        "Erase",
        "Background, stopped",
        "Clean",
        "Picture 12 x 9",
        "Figure, stopped, amplitude 1, frequency 7/3",
        "Figure, amplitude 2, frequency 4",
    };
    ASSERT_EQ(w.history.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(w.history.description(i), expected[i]);
}

TEST(StepHistory, GoesBackAndForwardThrough150Steps) {
    Window w;
    w.fields({{Field::PenSize, "3"}});
    w.pen(kXorPen, 0);
    w.figure("1", "3");
    for (int k = 0; k < 149; ++k) {
        w.state.run.CurrentColour = 0x010203 * (k % 80) + 0x400000;
        w.mark(engine::kShiftKey, static_cast<float>(150 + (k * 317) % 4200),
               static_cast<float>(150 + (k * 211) % 3300));
    }
    engine::StepHistory& h = w.history;
    ASSERT_EQ(h.size(), 150u);
    const std::vector<QImage> replayed = replayedPictures(h, w.form.captureState().window);
    for (std::size_t p = 150; p-- > 0;) {
        h.back();
        ASSERT_EQ(differingPixels(w.picture(), replayed[p]), 0) << "back to " << p;
    }
    for (std::size_t p = 1; p <= 150; ++p) {
        h.forward();
        ASSERT_EQ(differingPixels(w.picture(), replayed[p]), 0) << "forward to " << p;
    }
    EXPECT_EQ(h.snapshotCount(), 151u);  // small steps: every one kept
}

TEST(StepHistory, KeepsToItsMemoryBound) {
    // Background painting of chance colours fills the window with noise: each snapshot is about
    // as big as the picture (400 x 300 pixels, 469 KiB), and 4 MiB hold eight of them.
    engine::HistoryLimits limits;
    limits.snapshotBytes = std::size_t{4} << 20;
    limits.keepNewest = 2;
    Window w(limits, 400, 300);
    w.state.colour.Red = {.Minimum = 0, .Maximum = 255, .Effect = 87};  // "Random"
    w.state.colour.Green = {.Minimum = 0, .Maximum = 255, .Effect = 87};
    engine::StepHistory& h = w.history;
    constexpr int kSteps = 30;
    for (int k = 0; k < kSteps; ++k) {
        w.form.paintBackground("30", "30", "2");
        w.took();
        EXPECT_LE(h.snapshotBytes(), limits.snapshotBytes) << "after step " << k;
    }
    ASSERT_EQ(h.size(), std::size_t{kSteps});
    EXPECT_GT(h.snapshotBytes(), limits.snapshotBytes / 2);  // the snapshots are big
    EXPECT_LT(h.snapshotCount(), 10u);
    const std::vector<QImage> replayed = replayedPictures(h, w.form.captureState().window);
    w.form.drawing().setDrawWidth(7);
    const render::SurfaceProperties pen = w.form.drawing().props();
    std::size_t most = 0;
    for (std::size_t p = kSteps; p-- > 0;) {
        h.back();
        ASSERT_EQ(differingPixels(w.picture(), replayed[p]), 0) << "back to " << p;
        EXPECT_EQ(w.form.drawing().props(), pen);
        EXPECT_LE(h.snapshotBytes(), limits.snapshotBytes);
        most = std::max(most, h.lastReplayed());
    }
    // Snapshots spread over the steps: no step back replays more than a third of them.
    EXPECT_LE(most, std::size_t{kSteps / 3});
    for (std::size_t p = 1; p <= kSteps; ++p) {
        h.forward();
        ASSERT_EQ(differingPixels(w.picture(), replayed[p]), 0) << "forward to " << p;
    }
}

TEST(StepHistory, TheOldestStepsDropOutBeyondTheLimitAndStayInTheComposition) {
    engine::HistoryLimits limits;
    limits.maxSteps = 20;
    Window w(limits);
    w.fields({{Field::PenSize, "4"}});
    std::vector<QImage> live{w.picture()};
    for (int k = 0; k < 30; ++k) {
        w.mark(engine::kShiftKey, static_cast<float>(300 + 120 * k), 1500);
        live.push_back(w.picture());
    }
    engine::StepHistory& h = w.history;
    EXPECT_EQ(h.size(), 20u);
    EXPECT_TRUE(h.composition() == w.form.record());
    h.goTo(0);
    EXPECT_EQ(differingPixels(w.picture(), live[10]), 0);
    h.goTo(20);
    EXPECT_EQ(differingPixels(w.picture(), live[30]), 0);
}

// A history started again after steps (a composition loaded) begins its composition with the
// record of the picture it starts from, and keeps it whatever it moves to.
TEST(StepHistory, AStartAgainBeginsTheCompositionWithItsRecord) {
    Window w;
    w.figure("1", "3");
    w.figure("0.7", "5");
    const engine::DrawingRecord start = w.form.record();
    ASSERT_FALSE(start.empty());
    w.history.clear(start);
    EXPECT_EQ(w.history.size(), 0u);
    EXPECT_TRUE(w.history.composition() == start);
    w.figure("1.2", "2");
    EXPECT_TRUE(w.history.composition() == w.form.record());
    w.history.back();
    EXPECT_TRUE(w.history.composition() == start);
    w.clean();
    w.figure("0.5", "4");
    EXPECT_TRUE(w.history.composition() == w.form.record());
}

}  // namespace
}  // namespace curvana::app
