#pragma once
// Many figures rendered at once, each in a process of its own: one figure's failure, crash or
// exhausted memory ends only its own process, and every render starts from the program's
// state as it was before the first (the engine's shared state is never shared between two).
//
// The parent starts up to `jobs` workers, hands the next figure to the next worker as one
// ends (so long and short figures balance), and collects what each says and how it ended.
// A worker renders its figure through the single render (`RenderOne`), which writes the
// picture through a save file, so a failed or killed worker leaves no partial picture.

#include <functional>
#include <string>

#include "app/render_mode.h"

namespace curvana::app {

// Renders one figure to its picture as `curvana --render FIGURE --output PICTURE` does and
// returns its exit status; its messages go to the output's `err`.
using RenderOne = std::function<int(const RenderRequest&, const RenderOutput&)>;

// The picture of `figure` in a batch: its file name without folder and extension, with the
// format's extension ("a/rose.PAR" in svg: "rose.svg"); "" for a name without a file name.
std::string batchPictureName(const std::string& figure, const std::string& format);

// How many processors this process may run on (at least 1).
int usableCores();

// Renders every figure of the batch into its folder (made when missing) with `renderOne` in
// worker processes. Standard error gets each worker's messages as it ends (its failure's
// reason, or "crashed: signal N" for a worker ended by a signal), a progress line while it
// runs when `err` is a terminal, and a summary line at the end. Returns 0 when every picture
// was written, else 1.
int runBatch(const BatchRequest& batch, const RenderOutput& io, const RenderOne& renderOne);

}  // namespace curvana::app
