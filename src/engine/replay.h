#pragma once
// The replay of a drawing's record: every step drawn again, in order, through the drawing run,
// the pen plotter, the colour function, the mouse and the background painting the windows
// use, onto a surface of any pixel scale. Onto a new picture of the window's size the replay
// gives the window's picture pixel for pixel; at a finer pixel scale it gives what drawing the
// same steps on such a surface would.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "base/program_state.h"
#include "colour/background_painting.h"
#include "colour/colour_function.h"
#include "engine/draw_host.h"
#include "engine/drawing_mouse.h"
#include "engine/drawing_record.h"
#include "engine/drawing_run.h"
#include "engine/packed_pixels.h"
#include "render/pen_plotter.h"

namespace curvana::engine {

// Everything of a canvas's picture that later drawing on it depends on, packed: the picture,
// the window's size, the pixel scale, what a smaller size hides, and the loaded picture beneath
// (as shown and as given, with its scale). The pen's properties are not part of it. Parts that
// did not change between snapshots (a loaded picture) are shared by them.
struct CanvasSnapshot {
    WindowSize window;
    int scale = 1;
    std::shared_ptr<const PackedPixels> picture;  // never null
    std::shared_ptr<const PackedPixels> kept;     // null when nothing lies beyond the picture
    std::shared_ptr<const PackedPixels> background, backgroundSource;  // null without one
    int backgroundScale = 1;
};

// What a replay draws on: a drawing surface and the operations on its picture that the surface
// interface does not have.
class ReplayCanvas {
public:
    virtual ~ReplayCanvas() = default;
    virtual render::DrawingSurface& surface() = 0;
    // The window's new size in pixels: the picture keeps what was drawn at its upper left, as
    // the drawing window keeps it when it is resized. The outer size in twips is set apart.
    virtual void resize(int pixelWidth, int pixelHeight) = 0;
    // The loaded picture, beneath everything drawn afterwards, in place of what was drawn.
    virtual void setBackgroundPicture(const PicturePixels& picture) = 0;

    // The window's outer size (the surface's) and the picture's size in pixels of the window.
    virtual WindowSize size() const = 0;
    // A snapshot of the picture as it is now; std::bad_alloc when there is no memory for it.
    virtual CanvasSnapshot takeSnapshot() = 0;
    // Puts a snapshot back, its size and pixel scale included; the pen's properties stay.
    // std::bad_alloc, changing nothing, when there is no memory for it.
    virtual void restoreSnapshot(const CanvasSnapshot& snapshot) = 0;
    // How much drawing the surface has done so far, in any steady measure (pixels touched); a
    // step history weighs its steps by it. 0 when the canvas does not count.
    virtual uint64_t workDone() const { return 0; }
};

class Replayer : private DrawHost, private MouseHost {
public:
    explicit Replayer(ReplayCanvas& canvas);
    Replayer(const Replayer&) = delete;
    Replayer& operator=(const Replayer&) = delete;

    // Draws one step onto the canvas.
    void replayStep(const Step& step);
    // Gives the canvas the window's size, as a window resized since the last step has it.
    void fitWindow(const WindowSize& window);

    // The state the steps are replayed in (each step sets it as it was recorded).
    ProgramState& state() { return m_state; }
    DrawingRun& drawingRun() { return m_drawingRun; }

private:
    class Grid;

    void applyState(const StepState& state);
    void figure(const FigureStep& step);
    void mark(const MarkStep& step);
    void background(const BackgroundStep& step);
    void picture(const PictureStep& step);
    void yielded();

    // DrawHost
    void VisProgress(int32_t) override {}
    void yieldEvents() override { yielded(); }
    void clearPreview() override {}
    void eraseProgressLine() override {}
    // The pause after an autorun figure lets events run as a yield does.
    void autorunPause() override { yielded(); }
    void setDrawingWindowVisible(bool) override {}
    int screenWidthPixels() const override { return 1920; }
    int screenHeightPixels() const override { return 1080; }
    // MouseHost
    MousePen mousePen() const override { return m_pen; }
    void showMessage(const std::string&) override {}
    void openTwistDialog() override {}

    ReplayCanvas& m_canvas;
    ProgramState m_state;
    FieldTexts m_texts;
    OptionBoxes m_boxes;
    std::unique_ptr<render::DrawingSurface> m_preview;
    colour::ColourFunction m_colourFunction;
    render::PenPlotter m_plotter;
    DrawingRun m_drawingRun;
    DrawingMouse m_mouse;
    MousePen m_pen;
    // The figure being replayed and how far its yields are.
    const FigureStep* m_figure = nullptr;
    int32_t m_yield = 0;
    size_t m_nextYield = 0;
};

// Replays every step of the record in order; `stepDone` (when given) is told the number of
// each step drawn. With the window's size when the record was taken, the canvas ends at it.
void replay(const DrawingRecord& record, ReplayCanvas& canvas,
            const std::function<void(size_t)>& stepDone = {});
void replay(const DrawingRecord& record, const WindowSize& window, ReplayCanvas& canvas,
            const std::function<void(size_t)>& stepDone = {});

}  // namespace curvana::engine
