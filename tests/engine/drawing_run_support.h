#pragma once
// Test doubles for the drawing run: a surface that records its dots, a scripted host that
// logs what the run asks of the windows, a point recorder, and one object that wires a
// complete drawing run together.

#include <functional>
#include <string>
#include <vector>

#include "base/colour_settings.h"
#include "base/fields.h"
#include "base/figure_parameters.h"
#include "base/random.h"
#include "base/run_state.h"
#include "base/twist_settings.h"
#include "colour/colour_function.h"
#include "engine/draw_host.h"
#include "engine/drawing_run.h"
#include "engine/point_observer.h"
#include "render/drawing_surface.h"
#include "render/pen_plotter.h"

namespace curvana::engine::testing {

struct Dot {
    double x, y;
    render::Rgb colour;
};

class RecordingSurface : public render::DrawingSurface {
public:
    void PSet(double x, double y, render::Rgb colour) override { dots.push_back({x, y, colour}); }
    void Line(double, double, double, double, render::Rgb, render::LineBox) override { ++lines; }
    void Circle(double, double, double, render::Rgb, bool, double) override { ++circles; }
    void Cls() override { ++clears; }
    void PSetWholeDots(const int16_t* x, const int16_t* y, const render::Rgb* colours,
                       int count) override {
        ++dotBlocks;
        DrawingSurface::PSetWholeDots(x, y, colours, count);
    }

    std::vector<Dot> dots;
    int lines = 0, circles = 0, clears = 0;
    int dotBlocks = 0;  // calls that set a block of dots
};

// Logs every request as a word ("hide", "clear", "mark", "yield", "erase", "pause", "show")
// and keeps the progress marks with the counter they were set at.
class ScriptedHost : public DrawHost {
public:
    explicit ScriptedHost(const RunState& run) : m_run(run) {}

    void VisProgress(int32_t mark) override {
        log.push_back("mark");
        marks.push_back(mark);
        markCounters.push_back(m_run.Counter);
    }
    void yieldEvents() override {
        log.push_back("yield");
        yieldCounters.push_back(m_run.Counter);
        if (onYield) onYield(static_cast<int>(yieldCounters.size()));
    }
    void clearPreview() override { log.push_back("clear"); }
    void eraseProgressLine() override { log.push_back("erase"); }
    void autorunPause() override { log.push_back("pause"); }
    void setDrawingWindowVisible(bool visible) override {
        log.push_back(visible ? "show" : "hide");
    }
    int screenWidthPixels() const override { return screenWidth; }
    int screenHeightPixels() const override { return screenHeight; }

    int count(const std::string& word) const {
        int n = 0;
        for (const std::string& w : log) n += (w == word);
        return n;
    }

    std::vector<std::string> log;
    std::vector<int32_t> marks, markCounters, yieldCounters;
    // Runs inside every yield with the yield's number, counted from 1.
    std::function<void(int)> onYield;
    int screenWidth = 1024, screenHeight = 768;

private:
    const RunState& m_run;
};

class PointRecorder : public PointObserver {
public:
    void onDrawingStart() override { starts.push_back(points.size()); }
    void onPoint(const PointRecord& p) override { points.push_back(p); }
    std::vector<PointRecord> points;
    std::vector<size_t> starts;  // the number of points seen when each full drawing started
};

// A complete drawing run over test doubles. The figure starts as the simplest one: amplitude 1,
// frequency 2 (divisor -500), powers and radii 1, a box of 2 curve units, 1000 twips per
// unit, the dot pen and a step of 100.
struct DrawingWorld {
    DrawingWorld() {
        figure.AmplitudeX = figure.AmplitudeY = 1;
        figure.FrequencyDivisorX = figure.FrequencyDivisorY = -500;
        figure.BoxX = figure.BoxY = 2;
        figure.ScaleX = figure.ScaleY = 1000;
        figure.Penstyle = -1;
        figure.StepSize = 100;
        run.AutoRedrawSetting = "0";
        run.AutorunMode = 0;
        drawing.setOuterSize(9600, 7200);
        drawingRun.setPointObserver(&recorder);
    }
    DrawingWorld(const DrawingWorld&) = delete;
    DrawingWorld& operator=(const DrawingWorld&) = delete;

    // All dots, wherever the plotter put them (the preview goes to the parameter window).
    std::vector<Dot> allDots() const {
        std::vector<Dot> all = drawing.dots;
        all.insert(all.end(), preview.dots.begin(), preview.dots.end());
        return all;
    }

    FigureParameters figure;
    RunState run;
    TwistSettings twist;
    ColourSettings colours;
    UniformRandom random{42};
    colour::ColourFunction colourFunction{colours, run, random};
    RecordingSurface drawing, preview;
    render::PenPlotter plotter{figure, run, drawing, preview};
    FieldTexts texts;
    OptionBoxes options;
    ScriptedHost host{run};
    PointRecorder recorder;
    DrawingRun drawingRun{{figure, run, twist, colours, random, colourFunction, plotter, drawing,
                           texts, options, host}};
};

}  // namespace curvana::engine::testing
