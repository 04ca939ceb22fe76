#pragma once
// The benchmarks' drawing run: the figure x = cos t - cos 2t, y = sin t + sin 2t (Amplitude 1,
// Frequency 2) as figure preparation leaves it for a 1000 x 1000 pixel window, red in a ramp
// over x, drawn by the real drawing run into a drawing surface with a quiet host.

#include <QSize>
#include <cstdint>

#include "colour/colour_function.h"
#include "engine/drawing_run.h"
#include "quiet_host.h"
#include "render/pen_plotter.h"
#include "render/qt/qimage_pictures.h"
#include "render/raster/pixel_surface.h"

inline curvana::FigureParameters baselineFigure(int32_t step, int16_t penstyle) {
    curvana::FigureParameters f;
    f.AmplitudeX = f.AmplitudeY = 1;
    f.FrequencyDivisorX = f.FrequencyDivisorY = -500;
    f.BoxX = f.BoxY = 2;
    f.ScaleX = f.ScaleY = 3447;  // CLng(3000 / 2 · 15000 / 6528)
    f.StepSize = step;
    f.Penstyle = penstyle;
    return f;
}

inline curvana::ColourSettings redRamp() {
    curvana::ColourSettings c;
    c.Red.Effect = 1;  // a ramp from Minimum to Maximum over x
    c.Red.Maximum = 255;
    return c;
}

struct BaselineDrawing {
    BaselineDrawing(int32_t step, int16_t penstyle, int drawMode)
        : figure(baselineFigure(step, penstyle)) {
        drawing.setOuterSize(15000, 15000);
        drawing.setDrawMode(drawMode);
    }

    curvana::FigureParameters figure;
    curvana::RunState run;
    curvana::TwistSettings twist;
    curvana::ColourSettings colours = redRamp();
    curvana::UniformRandom random{7};
    curvana::colour::ColourFunction colourFunction{colours, run, random};
    curvana::render::PixelSurface drawing{{1000, 1000}};
    curvana::render::PixelSurface preview{{200, 200}};
    curvana::render::PenPlotter plotter{figure, run, drawing, preview};
    curvana::FieldTexts texts;
    curvana::OptionBoxes options;
    QuietHost host;
    curvana::engine::DrawingRun drawingRun{{figure, run, twist, colours, random, colourFunction,
                                            plotter, drawing, texts, options, host}};
};
