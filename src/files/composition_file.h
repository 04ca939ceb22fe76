#pragma once
// The composition file (.curvana): a drawing's record as text, so a picture composed in the
// windows can be saved, loaded, stepped through and drawn again at any scale.
//
//   Curvana composition 1                    the version line
//   window 8055 6990 537 466                 outer size in twips, picture size in pixels
//   figure                                   a step ...
//   <state>                                  ... with the state it was taken in
//   yield 12 0                               what happened in the figure's 13th yield ...
//   mark 1 1 1200 915 -1 1                   ... steps made there ...
//   pen-size 3
//   <state>
//   after                                    ... the state the yield left, when it changed
//   <state>
//   end yield
//   end figure
//   mark BUTTON KEYS X Y PENSTYLE FILLSTYLE  a Shift (paint) or Alt (erase) press
//   pen-size TEXT
//   <state>
//   background all|COLUMNS WIDTHFIELD        background painting, whole or stopped
//   <state>
//   clean                                    Clean
//   <state>
//   picture WIDTH HEIGHT                     a loaded picture
//   <state>
//   <base64 of the pixels, red, green, blue a byte each, rows from the top, 76 a line>
//
// A <state> is the 89 lines of the parameter file of that moment (field texts, pen lists,
// colours, twisting, background steps), so a figure can be taken out as a .PAR, followed by
// lines that hold every value exactly, as the replay needs it:
//
//   controls PENMODE PENSTYLE PATTERN and the 12 option boxes (list positions, 0 or 1)
//   text FIELD TEXT      a field whose text the parameter file lines do not hold as it is
//   prepared ...         the figure's prepared numbers (FigureParameters, in its order)
//   colours ...          the colour settings
//   twist ...            the twisting settings
//   run ...              the shared run values (colours, points, offsets, parts, ...)
//   random HEX           the random generator's state
//   surface ...          the drawing window's pen
//   size ...             the window's size when the step was taken
//   cover 0|1            whether Clean covers a loaded picture
//
// Numbers are written as the shortest text that reads back to the same value. Texts are
// written with "\" escapes for "\", control characters and bytes beyond ASCII.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/drawing_record.h"

namespace curvana::files {

inline constexpr std::string_view kCompositionVersionLine = "Curvana composition 1";
inline constexpr std::string_view kCompositionExtension = ".curvana";

struct Composition {
    engine::WindowSize window;  // the window the record is replayed onto
    engine::DrawingRecord record;
};

// The lines of the file.
std::vector<std::string> compositionLines(const Composition& composition);
// Writes the file, replacing it in one step: a failed write leaves the old file as it was.
// Throws RuntimeError.
void writeCompositionFile(const std::string& path, const Composition& composition);

// What reading gives: the composition, or nothing and a message naming the line that is wrong
// ("line 12: ..."); a damaged file gives nothing at all.
struct CompositionRead {
    std::optional<Composition> composition;
    std::string error;
};
CompositionRead readCompositionLines(const std::vector<std::string>& lines);
// Reads the file; a file that cannot be read gives the reason as the error.
CompositionRead readCompositionFile(const std::string& path);

// Whether the file's first line is a composition's version line (of any version).
bool looksLikeComposition(const std::string& path);

}  // namespace curvana::files
