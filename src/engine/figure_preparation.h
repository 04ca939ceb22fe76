#pragma once
// Figure preparation: the steps by which TegnFigur turns the parameter window's field texts and
// option boxes into FigureParameters and the drawing window's pen settings. They fall into
// three groups by how often they run:
//
//   once per TegnFigur call    applyRotationPlusRule, preparePen
//   every autorun round        readFigureFields, then completeFigure
//
// Between the two per-round steps the window disables Draw and, for a full drawing with Auto
// Clean, cleans the drawing window. engine/tegn_figur.h strings all of it together with the
// window's actions. Every step throws RuntimeError on a run-time error (a division by zero in a
// fraction such as "1/0", a number too large for its type such as "1e400").

#include <cstdint>
#include <optional>
#include <string>

#include "base/fields.h"
#include "base/figure_parameters.h"
#include "base/random.h"
#include "base/run_state.h"

namespace curvana::engine {

// Item codes of the selected entries of the pen mode, pen style and pattern lists.
struct PenSelection {
    int32_t penMode = 13;
    int16_t penstyle = -1;
    int32_t pattern = 1;
};

// What the drawing window's surface takes from the pen settings.
struct SurfaceSettings {
    int DrawMode = 13;
    int FillStyle = 1;
    int DrawWidth = 1;
};

// The "+" rule of Rotation X: replaces a Rotation X text of "+" by "0.5/" and the frequency X
// number. Returns the text it replaced, which the caller puts back when the preparation fails;
// nothing when the rule did not apply. The caller writes the new text into the field.
std::optional<std::string> applyRotationPlusRule(FieldTexts& texts);

// Pen mode, pen style, pattern, pen size, step size and Times. A negative pen mode code is a
// special pen mode drawn with DrawMode 13 (copy pen). Turns every "," of the Times text into
// "." in `texts`; the caller writes that text back into the field.
SurfaceSettings preparePen(FieldTexts& texts, const PenSelection& pens, FigureParameters& p);

// Reads the figure's fields: amplitudes, frequencies, powers, radii, offsets, spirals, Vorta,
// Combine, pen style value, rotations and stretches. `parameterHeight` is the parameter
// window's Height in twips, which the offsets are measured against.
void readFigureFields(const FieldTexts& texts, const OptionBoxes& options, double parameterHeight,
                      FigureParameters& p);

// Completes the figure for a drawing window of `drawWidth` x `drawHeight` twips: Y amplitude and
// frequency follow X when 0; a random figure when a frequency is 0; the frequency divisors'
// lower limit; scale, box and the centring of the offsets.
void completeFigure(FigureParameters& p, double drawWidth, double drawHeight, const RunState& run,
                    UniformRandom& random);

}  // namespace curvana::engine
