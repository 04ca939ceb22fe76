#pragma once
// The command line of the program and its headless render mode:
//
//   curvana [FIGURE.PAR]                 the windows (start-up reads and draws FIGURE.PAR)
//   curvana --render FIGURE.PAR --output PICTURE.png [--size WIDTHxHEIGHT] [--scale N]
//           [--frames FOLDER] [--points POINTS.csv]
//   curvana --render FIGURE... --output-dir FOLDER [--format png|bmp|svg] [--jobs N]
//           [--size WIDTHxHEIGHT] [--scale N]
//   curvana --help | --version
//
// A render runs the program's own start-up, parameter file reader and Draw command on the
// windows' controls and drawing surface without building a window (RenderForm), then saves the
// drawing window's picture. The picture and the points are those the windows draw.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace curvana::app {

// The designed drawing window: 537 x 466 pixels, 8055 x 6990 twips.
inline constexpr int kDefaultRenderWidth = 537;
inline constexpr int kDefaultRenderHeight = 466;
// Window coordinates are 16-bit twips: a window wider or higher than 32767 twips (2184
// pixels) would have parts that no point can reach.
inline constexpr int kMaxRenderPixels = 2184;
// A picture is drawn at most 16 times finer than the window, and at most this wide and high.
inline constexpr int kMaxRenderScale = 16;
inline constexpr int kMaxPictureSide = 16384;
// A Draw command that would draw more figures than this is refused.
inline constexpr int64_t kMaxRenderFigures = 10000;

struct RenderRequest {
    std::string figure;  // the parameter file or composition file
    std::string output;  // the picture: .png or .bmp
    std::string points;  // the points CSV; empty for none
    int width = kDefaultRenderWidth;
    int height = kDefaultRenderHeight;
    int scale = 1;           // picture pixels per window pixel
    std::string frames;      // the folder of the series' frames; empty for none
    bool sizeGiven = false;  // --size was given (a composition keeps its own size)
    bool nameNotes = false;  // the file's own notes name it too (a batch, where many speak)
};

// At most this many figures are drawn at once.
inline constexpr int kMaxRenderJobs = 256;

// Many figures, each drawn as a render of its own into FOLDER/NAME.FORMAT (NAME the figure's
// file name without its extension), several at once (render_batch.h).
struct BatchRequest {
    std::vector<std::string> figures;
    std::string folder;
    std::string format = "png";  // png, bmp or svg
    int jobs = 0;                // figures drawn at once; 0 for the cores the process may use
    RenderRequest each;          // size and scale of every render (figure and output unset)
};

enum class Mode { Windows, Render, Batch, Help, Version, UsageError };

struct CommandLine {
    Mode mode = Mode::Windows;
    RenderRequest render;  // for Mode::Render
    BatchRequest batch;    // for Mode::Batch
    std::string error;     // for Mode::UsageError: what is wrong
};

// Reads the arguments after the program's name. A command line that does not begin with an
// option ("-") is the windows' own: a parameter file to draw, or nothing.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

std::string usageText();

// Where a render writes its messages and whether that is a terminal (the progress line is
// shown only there).
struct RenderOutput {
    std::ostream& out;  // --help and --version
    std::ostream& err;  // messages, reasons, the usage after a usage error
    bool errIsTerminal = false;
    // Ends the process as soon as a render's files are written and closed, with its exit
    // status, instead of tearing the hidden windows down first (which only costs time). For
    // the command line; a caller that goes on after the render leaves it off.
    bool exitWhenWritten = false;
};

// Runs a command line of any mode but Mode::Windows and returns the exit status: 0 done;
// 1 the figure cannot be read or drawn, or the picture or the points cannot be written;
// 2 a usage error. A render needs no application object and no display.
int runHeadless(const CommandLine& command, const RenderOutput& output);

}  // namespace curvana::app
