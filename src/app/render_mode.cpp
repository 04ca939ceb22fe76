/*
 * Turns the command line into help, version, a usage error, a single render or a batch, and runs
 * it without windows. A single parameter-file render builds a RenderForm over a fresh ProgramState
 * and HeadlessPlatform, reads the file and plans the Draw command. It refuses endless or oversized
 * series, hooks frames, progress and point observers onto the form, and runs the Draw command. A
 * composition is replayed step by step on a plain surface instead. Both paths end in finishRender,
 * which reports the side files' failures and writes --output. A batch hands each figure to
 * runBatch as a single render through runHeadless.
 */
#include "app/render_mode.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "app/png_writer.h"
#include "app/points_csv.h"
#include "app/render_batch.h"
#include "app/render_form.h"
#include "app/svg_figure.h"
#include "app/terminal_line.h"
#include "base/numbers.h"
#include "base/runtime_error.h"
#include "engine/draw_command.h"
#include "engine/replay.h"
#include "files/composition_file.h"
#include "files/save_file.h"
#include "files/text_file.h"
#include "platform/headless_platform.h"
#include "render/pen_styles.h"
#include "render/raster/surface_canvas.h"

namespace curvana::app {

namespace {

// The options of a render, each with one value: "--size 800x600" or "--size=800x600".
enum Option {
    kFigure,
    kOutput,
    kSize,
    kScale,
    kFrames,
    kPoints,
    kOutputDir,
    kJobs,
    kFormat,
    // kOptionCount sizes both kOptions and the parsed values array, so a new option needs an entry
    // in each, in the same order.
    kOptionCount
};
struct OptionName {
    std::string_view name;
    Option option;
};
// In the order of Option.
constexpr std::array<OptionName, kOptionCount> kOptions = {{
    {"--render", kFigure},
    {"--output", kOutput},
    {"--size", kSize},
    {"--scale", kScale},
    {"--frames", kFrames},
    {"--points", kPoints},
    {"--output-dir", kOutputDir},
    {"--jobs", kJobs},
    {"--format", kFormat},
}};

// A whole number of 1 to `most` (at most 99999) written in plain digits.
std::optional<int> wholeNumber(std::string_view text, int most) {
    // At most five digits are read, so n stays at most 99999 and cannot overflow an int. Leading
    // zeros are accepted ("007" is 7), but "0" is refused by the range check.
    if (text.empty() || text.size() > 5) return std::nullopt;
    int n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    if (n < 1 || n > most) return std::nullopt;
    return n;
}

// "WIDTHxHEIGHT" into the request.
bool readSize(std::string_view text, RenderRequest& request) {
    // The split is at the first x or X. In "800x600" the width is 800 and the height 600. "800x"
    // fails on the empty height, and "8x6x4" fails because "6x4" holds a non-digit.
    const size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return false;
    const auto width = wholeNumber(text.substr(0, x), kMaxRenderPixels);
    const auto height = wholeNumber(text.substr(x + 1), kMaxRenderPixels);
    if (!width || !height) return false;
    request.width = *width;
    request.height = *height;
    return true;
}

// The format of a picture name: "png", "bmp" or "svg", or "" for any other name.
const char* pictureFormat(const std::string& name) {
    // The extension test ignores case, so "A.PNG" is png. The returned strings are literals, which
    // callers compare by content or test for an empty first character.
    if (endsWithNoCase(name, ".png")) return "png";
    if (endsWithNoCase(name, ".bmp")) return "bmp";
    if (endsWithNoCase(name, ".svg")) return "svg";
    return "";
}

// Writes a text file through a save file; "" on success, else the reason.
std::string writeText(const std::string& text, const std::string& name) {
    files::SaveFile file(name);
    file.write(text);
    // The reason comes from the save file's recorded failure when commit reports false.
    return file.commit() ? std::string() : file.failure().reason();
}

// Hands every point to two observers, the points CSV and the SVG drawing.
class BothObservers : public engine::PointObserver {
public:
    BothObservers(engine::PointObserver& a, engine::PointObserver& b) : m_a(a), m_b(b) {}
    void onDrawingStart() override {
        // Both observers get every call, the first one always before the second.
        m_a.onDrawingStart();
        m_b.onDrawingStart();
    }
    void onPoint(const engine::PointRecord& point) override {
        m_a.onPoint(point);
        m_b.onPoint(point);
    }

private:
    engine::PointObserver& m_a;
    engine::PointObserver& m_b;
};

// Writes the surface's picture as PNG or BMP by the name's extension; "" on success, else the
// reason.
std::string writePicture(const render::PixelSurface& drawing, const std::string& name) {
    // Any name that is not .png is written as BMP. SVG output never reaches here, because it is
    // written through writeText.
    if (std::string_view(pictureFormat(name)) == "png") {
        return writePng(drawing.image(), drawing.pixelScale(), name);
    }
    return writeBmp(drawing.image(), drawing.pixelScale(), name);
}

// "txtAmplitudeX" as the user reads it: "Amplitude X".
std::string fieldCaption(Field field) {
    // The first three characters of the field's name are dropped, and a space goes before every
    // later capital, so consecutive capitals are each separated.
    const std::string_view name = kFieldNames[index(field)].substr(3);
    std::string caption;
    for (char c : name) {
        if (!caption.empty() && c >= 'A' && c <= 'Z') caption += ' ';
        caption += c;
    }
    return caption;
}

// The line on standard error that shows how far a long render is. It is erased when the render
// ends.
class ProgressLine {
public:
    // The figure count is at least 1, so the percentage never divides by zero, even for a plan
    // with no figures.
    ProgressLine(std::ostream& err, bool terminal, int64_t figures)
        : m_line(err, terminal), m_figures(figures > 0 ? figures : 1) {}

    void figureStarted() {
        ++m_figure;
        m_mark = 0;
        show();
    }
    void mark(int32_t mark) {
        m_mark = mark;
        show();
    }
    void erase() { m_line.erase(); }

private:
    // A whole drawing runs its marks from 0 to about 1208.
    static constexpr double kMarksPerDrawing = 1208;

    void show() {
        // due() decides whether enough time has passed to redraw; otherwise the call changes only
        // the counters.
        if (!m_line.due()) return;
        const double inFigure = std::min(1.0, std::max(0.0, m_mark / kMarksPerDrawing));
        // Finished figures count whole, and the current one counts by its marks. For example,
        // figure 2 of 4 at mark 604 is (1 + 0.5) / 4, shown as 37%. A mark before any figure
        // started counts from 0.
        const double done = (std::max<int64_t>(m_figure - 1, 0) + inFigure) / double(m_figures);
        std::string text = "curvana: drawing " + std::to_string(static_cast<int>(done * 100)) + "%";
        if (m_figures > 1) {
            text +=
                " (figure " + std::to_string(m_figure) + " of " + std::to_string(m_figures) + ")";
        }
        m_line.show(text);
    }

    TerminalLine m_line;
    int64_t m_figures;
    int64_t m_figure = 0;
    int32_t m_mark = 0;
};

int usageError(const std::string& error, std::ostream& err) {
    // A usage error always ends with status 2 and prints the full usage text after the message.
    err << "curvana: " << error << "\n\n" << usageText();
    return 2;
}

// Why a Draw command on these texts cannot be rendered, or "" when it can.
std::string refusal(const engine::DrawPlan& plan) {
    // A plan without a series field draws one figure and is never refused here.
    if (!plan.seriesField) return {};
    const std::string field = fieldCaption(*plan.seriesField);
    if (plan.endless) {
        return "the series in " + field + " would not end: its step " +
               formatDouble(plan.series.step) + " does not move the value " +
               formatDouble(plan.series.start);
    }
    // The count is compared with the same limit planDrawCommand was given.
    if (plan.figures > kMaxRenderFigures) {
        return "the series in " + field + " would draw more than " +
               std::to_string(kMaxRenderFigures) + " figures";
    }
    return {};
}

// The pictures of a series, one after each figure: FOLDER/NAME-0001.png, -0002, ...
class Frames {
public:
    Frames(const RenderRequest& request)
        : m_folder(request.frames), m_name(completeBaseName(request.figure)) {}

    // Makes the folder; "" when it is there, else the reason.
    std::string prepare() const {
        std::error_code ec;
        std::filesystem::create_directories(m_folder, ec);
        if (std::filesystem::is_directory(m_folder, ec)) return {};
        return "cannot create the frames folder " + m_folder;
    }
    // Writes the next frame; a failure is remembered and ends the frames.
    void write(const render::PixelSurface& drawing) {
        // After the first failure, no more frames are written, and only that first failure is
        // reported.
        if (!m_error.empty()) return;
        ++m_count;
        char number[24];
        // Frames are numbered from 1 with at least four digits: the first is "-0001.png", and a
        // ten-thousandth would be "-10000.png".
        std::snprintf(number, sizeof number, "-%04d.png", m_count);
        const std::string path = (std::filesystem::path(m_folder) / (m_name + number)).string();
        if (const std::string why = writePng(drawing.image(), drawing.pixelScale(), path);
            !why.empty()) {
            m_error = "cannot write " + path + ": " + why;
        }
    }
    const std::string& error() const { return m_error; }

private:
    // "a/b.x.PAR" -> "b.x": the file's name without its folder and last extension.
    static std::string completeBaseName(const std::string& path) {
        std::string name = std::filesystem::path(path).filename().string();
        const std::size_t dot = name.rfind('.');
        return dot == std::string::npos ? name : name.substr(0, dot);
    }

    std::string m_folder;
    std::string m_name;
    int m_count = 0;
    std::string m_error;
};

// Whether the file to render is a composition: by its extension or its first line.
bool isComposition(const std::string& name) {
    // The extension is checked first, and the file's first line is looked at only when the
    // extension does not match.
    return endsWithNoCase(name, std::string(files::kCompositionExtension)) ||
           files::looksLikeComposition(name);
}

// "" when the output's folder can be written to, else the message.
std::string outputFolderProblem(const std::string& output) {
    std::error_code ec;
    // The folder is taken from the absolute path, so a bare file name is checked against the
    // current directory.
    const std::filesystem::path folder =
        std::filesystem::absolute(std::filesystem::path(output), ec).parent_path();
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        return "cannot write " + output + ": Path not found";
    }
    // access checks write permission on the folder, not on the picture file itself.
    if (::access(folder.c_str(), W_OK) != 0)
        return "cannot write " + output + ": Permission denied";
    return {};
}

int renderComposition(const RenderRequest& request, const RenderOutput& io);

// The end of every render: a frame or the points file that could not be written is reported,
// the warnings are given, --output is written by `writeOutput` (which returns why it could not
// be), and the render ends with `status`, or 1 after any of those failures.
int finishRender(const RenderRequest& request, const RenderOutput& io, int status,
                 const Frames& frames, PointsCsv& points, const std::vector<std::string>& warnings,
                 const std::function<std::string()>& writeOutput) {
    std::ostream& err = io.err;
    // These checks run in order, and --output is still written after a frame or points failure;
    // each failure only turns the status to 1.
    if (!frames.error().empty()) {
        err << "curvana: " << frames.error() << '\n';
        status = 1;
    }
    if (!request.points.empty() && !points.close()) {
        err << "curvana: cannot write " << request.points << ": " << points.error() << '\n';
        status = 1;
    }
    for (const std::string& warning : warnings) {
        err << "curvana: " << request.figure << ": warning: " << warning << '\n';
    }
    if (const std::string why = writeOutput(); !why.empty()) {
        err << "curvana: cannot write " << request.output << ": " << why << '\n';
        status = 1;
    }
    // std::_Exit ends the process without running destructors or exit handlers and may not flush
    // streams, so every stream is flushed by hand first.
    if (io.exitWhenWritten) {
        io.out.flush();
        err.flush();
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}

int render(const RenderRequest& request, const RenderOutput& io) {
    std::ostream& err = io.err;
    try {
        // Only the first line is read, to report an unreadable file before any other check or
        // set-up.
        files::readTextLines(request.figure, 1);
    } catch (const RuntimeError& e) {
        err << "curvana: cannot read " << request.figure << ": " << e.description() << '\n';
        return 1;
    }
    // A composition checks the output folder itself after reading the file, so the check below
    // applies to parameter files only.
    if (isComposition(request.figure)) return renderComposition(request, io);
    if (const std::string why = outputFolderProblem(request.output); !why.empty()) {
        err << "curvana: " << why << '\n';
        return 1;
    }

    platform::HeadlessPlatform platform(err);
    ProgramState state;
    RenderForm form(state, platform, request.width, request.height, request.scale);
    render::PixelSurface& drawing = form.drawing();
    // With no picture at the asked scale, the render stops before reading the file, so nothing is
    // drawn or written.
    if (!form.pictureMade()) {
        const render::PixelSize size =
            render::PixelSurface::pictureSize({request.width, request.height}, request.scale);
        err << "curvana: out of memory for a picture of " << render::pictureSizeText(size)
            << "; nothing written\n";
        return 1;
    }
    // No preview: its dots never reach the drawing window.
    state.run.PreviewRadius = 0;

    state.ParameterFileName = request.figure;
    // With nameNotes, the file's own notes shown while it is read already carry the figure's name.
    // Without it, they appear unnamed.
    if (request.nameNotes) platform.setSubject(request.figure);
    try {
        form.HentParameterfil();
    } catch (const RuntimeError& e) {
        err << "curvana: " << request.figure << ": " << e.description() << '\n';
        return 1;
    }
    state.run.AutorunMode = 0;
    // The file's own notes are shown while it is read; from here on every message reports a
    // failure of the figure, names the file and makes the render fail.
    platform.setSubject(request.figure);
    // Any message given after this count makes the render's status 1, whether it comes from
    // preparation or from the drawing.
    const int messagesBeforeDrawing = platform.messageCount();

    engine::DrawPlan plan;
    try {
        // If planning throws, the plan stays default-constructed. It has no series, so it is not
        // refused, and the Draw command meets and reports the same error itself.
        plan = engine::planDrawCommand(form.fieldTexts(), kMaxRenderFigures);
    } catch (const RuntimeError&) {
        // The Draw command reports it, as it does in the windows.
    }
    if (const std::string why = refusal(plan); !why.empty()) {
        err << "curvana: " << request.figure << ": " << why << "; nothing drawn\n";
        return 1;
    }

    Frames frames(request);
    if (!request.frames.empty()) {
        // Frames are written after each full drawing, so a single figure gets no frames and is
        // refused here.
        if (!plan.seriesField) {
            err << "curvana: " << request.figure
                << ": draws a single figure; --frames needs a series\n";
            return 1;
        }
        if (const std::string why = frames.prepare(); !why.empty()) {
            err << "curvana: " << why << '\n';
            return 1;
        }
    }

    PointsCsv points;
    // The points file is opened before drawing, so an unwritable one fails the render before
    // anything is drawn.
    if (!request.points.empty() && !points.open(request.points)) {
        err << "curvana: cannot write " << request.points << ": " << points.error() << '\n';
        return 1;
    }

    // The progress line expects as many figures as the plan counts.
    ProgressLine progress(err, io.errIsTerminal, plan.figures);
    form.onFullDrawing = [&] { progress.figureStarted(); };
    form.onProgress = [&](int32_t mark) { progress.mark(mark); };
    if (!request.frames.empty()) {
        // Each frame is the drawing window as a full drawing leaves it, so the first frame is
        // figure 1.
        form.onFullDrawingDone = [&] { frames.write(drawing); };
    }
    // An SVG drawing records the points of each full drawing with its pen.
    const bool asSvg = std::string_view(pictureFormat(request.output)) == "svg";
    bool otherPenMode = false;
    // The SVG drawing asks for its start state at the start of each full drawing. It reads Auto
    // Clean and the surface at that moment, and otherPenMode is handed in and read afterwards for
    // the warning.
    SvgFigure svg([&] {
        return svgDrawingStart(drawing, state, state.run.AutoCleanSetting == 1, otherPenMode);
    });
    BothObservers both(points, svg);
    engine::PointObserver* observer = nullptr;
    // The observer is the SVG drawing, both it and the points, the points alone, or none.
    if (asSvg)
        observer = request.points.empty() ? static_cast<engine::PointObserver*>(&svg) : &both;
    else if (!request.points.empty())
        observer = &points;
    form.drawingRun().setPointObserver(observer);
    form.drawCommand();
    // A figure that could not be prepared was reported and not drawn.
    form.drawingRun().setPointObserver(nullptr);
    form.onFullDrawing = nullptr;
    form.onFullDrawingDone = nullptr;
    form.onProgress = nullptr;
    progress.erase();

    std::vector<std::string> warnings;
    if (asSvg && otherPenMode) {
        warnings.push_back(
            "SVG has no pen modes other than Copy Pen; the figure is written as Copy Pen");
    }
    // Only messages given since reading finished count, so the file's own notes never fail the
    // render.
    const int status = platform.messageCount() > messagesBeforeDrawing ? 1 : 0;
    return finishRender(request, io, status, frames, points, warnings, [&] {
        // An SVG is written at the window's pixel size, without the scale, on the run's background
        // colour.
        return asSvg
                   ? writeText(svg.text(request.width, request.height, state.run.BackgroundColour),
                               request.output)
                   : writePicture(drawing, request.output);
    });
}

// The steps of a composition, drawn again: one frame after each step, the picture at the end.
int renderComposition(const RenderRequest& request, const RenderOutput& io) {
    std::ostream& err = io.err;
    // A composition keeps its recorded window size. An explicit --size is a usage error with
    // status 2, unlike the render's other failures.
    if (request.sizeGiven) {
        err << "curvana: " << request.figure
            << ": --size does not apply to a composition, which keeps its window's size\n";
        return 2;
    }
    const files::CompositionRead read = files::readCompositionFile(request.figure);
    if (!read.composition) {
        err << "curvana: " << request.figure << ": " << read.error << '\n';
        return 1;
    }
    if (const std::string why = outputFolderProblem(request.output); !why.empty()) {
        err << "curvana: " << why << '\n';
        return 1;
    }
    const files::Composition& composition = *read.composition;
    const engine::WindowSize& window = composition.window;
    // The products are taken in 64 bits, so a large recorded window times the scale cannot
    // overflow before the check.
    if (int64_t{window.pixelWidth} * request.scale > kMaxPictureSide ||
        int64_t{window.pixelHeight} * request.scale > kMaxPictureSide) {
        err << "curvana: " << request.figure << ": the picture would be more than "
            << kMaxPictureSide << " pixels each way: choose a smaller --scale\n";
        return 1;
    }

    // The surface is set up as the form's drawing window is: the recorded outer size in twips,
    // black, and AutoRedraw on, but with no start values or parameter file.
    render::PixelSurface drawing({window.pixelWidth, window.pixelHeight});
    drawing.setOuterSize(window.widthTwips, window.heightTwips);
    drawing.setBackColor(0);
    drawing.setAutoRedraw(true);
    if (!drawing.setPixelScale(request.scale)) {
        const render::PixelSize size = render::PixelSurface::pictureSize(
            {window.pixelWidth, window.pixelHeight}, request.scale);
        err << "curvana: out of memory for a picture of " << render::pictureSizeText(size)
            << "; nothing written\n";
        return 1;
    }
    // The surface is cleared only after the scale is set, so the cleared picture has the final
    // size.
    drawing.Cls();
    render::SurfaceCanvas canvas(drawing);
    engine::Replayer replayer(canvas);

    Frames frames(request);
    if (!request.frames.empty()) {
        if (const std::string why = frames.prepare(); !why.empty()) {
            err << "curvana: " << why << '\n';
            return 1;
        }
    }
    PointsCsv points;
    if (!request.points.empty() && !points.open(request.points)) {
        err << "curvana: cannot write " << request.points << ": " << points.error() << '\n';
        return 1;
    }
    const bool asSvg = std::string_view(pictureFormat(request.output)) == "svg";
    bool otherPenMode = false;
    // `cleaned` tells the SVG start whether the step just before a figure was a Clean. For steps
    // Clean, Figure, Figure, the first figure sees true and the second false.
    bool cleaned = false;
    SvgFigure svg(
        [&] { return svgDrawingStart(drawing, replayer.state(), cleaned, otherPenMode); });
    BothObservers both(points, svg);
    engine::PointObserver* observer = nullptr;
    if (asSvg)
        observer = request.points.empty() ? static_cast<engine::PointObserver*>(&svg) : &both;
    else if (!request.points.empty())
        observer = &points;
    replayer.drawingRun().setPointObserver(observer);

    bool beyondFigures = false;
    const std::vector<engine::Step>& steps = composition.record.steps();
    ProgressLine progress(err, io.errIsTerminal, static_cast<int64_t>(steps.size()));
    for (const engine::Step& step : steps) {
        progress.figureStarted();
        replayer.replayStep(step);
        // A figure step resets `cleaned` after it ran. The SVG start read the value during
        // replayStep, before this line.
        if (std::holds_alternative<engine::FigureStep>(step)) {
            cleaned = false;
        } else {
            cleaned = std::holds_alternative<engine::CleanStep>(step);
            // Any step that is neither a figure nor a Clean (a mark, a background or a picture)
            // leaves something the SVG does not hold.
            beyondFigures |= !cleaned;
        }
        if (!request.frames.empty()) frames.write(drawing);
    }
    replayer.drawingRun().setPointObserver(nullptr);
    // A window resized after the last step: the picture is saved at the window's size.
    replayer.fitWindow(window);
    progress.erase();

    std::vector<std::string> warnings;
    if (asSvg && otherPenMode) {
        warnings.push_back(
            "SVG has no pen modes other than Copy Pen; the figures are written as Copy Pen");
    }
    if (asSvg && beyondFigures) {
        warnings.push_back(
            "SVG holds the figures only; the mouse marks, background painting and pictures of "
            "the composition are left out");
    }
    // The background is read from the surface after the last step, so a replayed change of back
    // colour is kept.
    const Rgb background = drawing.props().BackColor;
    // A composition's status starts at 0. Only failures to write a frame, the points or the
    // picture can make it 1.
    return finishRender(request, io, 0, frames, points, warnings, [&] {
        return asSvg ? writeText(svg.text(window.pixelWidth, window.pixelHeight, background),
                                 request.output)
                     : writePicture(drawing, request.output);
    });
}

}  // namespace

namespace {

// Why the options of a single render (--output) or of a batch (--output-dir) do not go
// together, or "".
std::string batchOptionsProblem(const std::array<std::optional<std::string>, kOptionCount>& values,
                                size_t figures) {
    // The presence of --output-dir alone decides whether the options are checked as a batch.
    const bool batch = values[kOutputDir].has_value();
    if (values[kOutput] && batch) {
        return "--output and --output-dir exclude each other: --output writes one picture, "
               "--output-dir one for each figure";
    }
    if (!values[kOutput] && !batch) {
        // With neither output option, the message names the one the figure count calls for.
        return figures > 1 ? "--output-dir FOLDER is missing" : "--output PICTURE is missing";
    }
    if (!batch) {
        if (figures > 1) {
            return "--output writes one picture; give --output-dir FOLDER for " +
                   std::to_string(figures) + " figures";
        }
        // For a single render, --jobs and --format are refused even though they would change
        // nothing.
        for (Option option : {kJobs, kFormat}) {
            if (values[option]) {
                return std::string(kOptions[option].name) + " goes with --output-dir";
            }
        }
        return {};
    }
    for (Option option : {kFrames, kPoints}) {
        if (values[option]) {
            return std::string(kOptions[option].name) +
                   " goes with a single picture (--output), not with --output-dir";
        }
    }
    // --jobs is validated here, so parseCommandLine can dereference its wholeNumber result later.
    if (values[kJobs] && !wholeNumber(*values[kJobs], kMaxRenderJobs)) {
        return "--jobs takes a whole number from 1 to " + std::to_string(kMaxRenderJobs) + ": " +
               *values[kJobs];
    }
    if (values[kFormat] && *values[kFormat] != "png" && *values[kFormat] != "bmp" &&
        *values[kFormat] != "svg") {
        return "--format takes png, bmp or svg: " + *values[kFormat];
    }
    return {};
}

// Two figures of a batch that would be written as the same picture, or a figure without a
// file name, or "".
std::string sharedPictureName(const BatchRequest& batch) {
    // The map keeps the first figure that takes each picture name. With format png, "a/rose.PAR"
    // and "b/rose.PAR" both take "rose.png", and the second is refused.
    std::map<std::string, const std::string*> pictures;
    for (const std::string& figure : batch.figures) {
        const std::string name = batchPictureName(figure, batch.format);
        if (name.empty()) return figure + " names no file";
        const auto [at, added] = pictures.emplace(name, &figure);
        if (!added) {
            return *at->second + " and " + figure + " would both be written as " + name +
                   ": render them into different folders";
        }
    }
    return {};
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine command;
    // With no arguments, or a first argument that is not an option, the command is returned
    // default-constructed, without looking at the rest.
    if (arguments.empty() || !startsWith(arguments[0], "-")) return command;
    auto fail = [&](const std::string& error) {
        command.mode = Mode::UsageError;
        command.error = error;
        return command;
    };

    bool help = false, version = false;
    std::array<std::optional<std::string>, kOptionCount> values;
    // The value of --render and the arguments that are no option's value, in their order.
    std::vector<std::string> figures;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            help = true;
            continue;
        }
        if (argument == "--version") {
            version = true;
            continue;
        }
        // Only arguments starting with "--" are split at '=', so "--size=800x600" gives the name
        // "--size" and the value "800x600".
        const size_t equals = startsWith(argument, "--") ? argument.find('=') : std::string::npos;
        const std::string name = argument.substr(0, equals);
        const OptionName* option = nullptr;
        for (const OptionName& o : kOptions) {
            // Names match exactly: no abbreviation is accepted.
            if (o.name == name) option = &o;
        }
        // Any argument that is neither an option nor the value of one is taken as a further
        // figure. An unknown argument starting with "-" is an error.
        if (!option && !startsWith(argument, "-")) {
            figures.push_back(argument);
            continue;
        }
        if (!option) return fail("unknown option " + argument);
        std::string value;
        if (equals != std::string::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            // Without '=', the next argument is always consumed as the value.
            value = arguments[++i];
        }
        // An empty value, from "--size=" or from a last option with nothing after it, is refused.
        if (value.empty()) return fail(name + " needs a value");
        if (values[option->option]) return fail(name + " is given twice");
        values[option->option] = value;
        // The figure of --render joins the other figures in its place on the command line.
        if (option->option == kFigure) figures.push_back(value);
    }
    // Help and version win only when every argument parsed. An unknown option anywhere returns its
    // error from inside the loop.
    if (help) {
        command.mode = Mode::Help;
        return command;
    }
    if (version) {
        command.mode = Mode::Version;
        return command;
    }

    RenderRequest& request = command.render;
    // --render is required in a batch too, and its value is one of the batch's figures.
    if (!values[kFigure]) return fail("--render FIGURE.PAR is missing");
    const bool batch = values[kOutputDir].has_value();
    if (const std::string why = batchOptionsProblem(values, figures.size()); !why.empty()) {
        return fail(why);
    }
    if (!batch) {
        // The options check has ensured exactly one figure here: --render gives at least one, and
        // more than one without --output-dir was refused.
        request.figure = figures.front();
        request.output = *values[kOutput];
        if (*pictureFormat(request.output) == '\0') {
            return fail("the picture's name must end in .png, .bmp or .svg: " + request.output);
        }
    }
    request.sizeGiven = values[kSize].has_value();
    if (values[kSize] && !readSize(*values[kSize], request)) {
        return fail("--size takes WIDTHxHEIGHT in pixels, 1 to " +
                    std::to_string(kMaxRenderPixels) + " each: " + *values[kSize]);
    }
    if (values[kScale]) {
        const std::optional<int> scale = wholeNumber(*values[kScale], kMaxRenderScale);
        if (!scale) {
            return fail("--scale takes a whole number from 1 to " +
                        std::to_string(kMaxRenderScale) + ": " + *values[kScale]);
        }
        request.scale = *scale;
        // The limit is checked with the width and height from --size, or with the request's
        // defaults when --size is absent. When --scale is not given, no check runs here.
        if (request.width * request.scale > kMaxPictureSide ||
            request.height * request.scale > kMaxPictureSide) {
            return fail("the picture would be " + std::to_string(request.width * request.scale) +
                        "x" + std::to_string(request.height * request.scale) +
                        " pixels, more than " + std::to_string(kMaxPictureSide) +
                        " each way: choose a smaller --size or --scale");
        }
    }
    if (batch) {
        BatchRequest& many = command.batch;
        many.figures = std::move(figures);
        many.folder = *values[kOutputDir];
        if (values[kFormat]) many.format = *values[kFormat];
        if (values[kJobs]) many.jobs = *wholeNumber(*values[kJobs], kMaxRenderJobs);
        // Each batch figure starts from this request. Its size and scale are shared, and its
        // figure and output stay empty until runBatch fills them.
        many.each = request;
        if (const std::string why = sharedPictureName(many); !why.empty()) return fail(why);
        command.mode = Mode::Batch;
        return command;
    }
    // Frames and points apply only to a single render; a batch with either was already refused.
    if (values[kFrames]) request.frames = *values[kFrames];
    if (values[kPoints]) request.points = *values[kPoints];
    command.mode = Mode::Render;
    return command;
}

std::string usageText() {
    return "Usage:\n"
           "  curvana [FIGURE.PAR]\n"
           "      Opens the windows; a parameter file named here is read and drawn.\n"
           "  curvana --render FIGURE.PAR --output PICTURE.png [--size WIDTHxHEIGHT]\n"
           "          [--scale N] [--frames FOLDER] [--points POINTS.csv]\n"
           "      Draws the figure without showing a window and saves the drawing window's\n"
           "      picture, as PNG, BMP or SVG by the name's extension.\n"
           "  curvana --render PICTURE.curvana --output PICTURE.png [--scale N]\n"
           "          [--frames FOLDER] [--points POINTS.csv]\n"
           "      Draws a composition saved by the windows again, step by step, at the\n"
           "      size of the window it was composed in.\n"
           "  curvana --render FIGURE... --output-dir FOLDER [--format png|bmp|svg]\n"
           "          [--jobs N] [--size WIDTHxHEIGHT] [--scale N]\n"
           "      Draws many parameter and composition files, several at once, each into\n"
           "      FOLDER/NAME.png (NAME from FIGURE without its extension).\n"
           "  curvana --help | --version\n"
           "\n"
           "Render options:\n"
           "  --render FIGURE.PAR   the parameter file, drawn as the Draw button draws it,\n"
           "                        a series of figures included\n"
           "  --output PICTURE      the picture to write: a .png or .bmp file, or a .svg\n"
           "                        drawing of the visited points (Copy Pen only)\n"
           "  --size WxH            the drawing window in pixels, 1 to 2184 each\n"
           "                        (default 537x466, the designed window)\n"
           "  --scale N             draw N times finer, N from 1 to 16: the picture is N\n"
           "                        times as wide and high as the window and the pens N\n"
           "                        times as wide, for prints (at most 16384 pixels each way)\n"
           "  --frames FOLDER       for a series: also write the picture after each figure\n"
           "                        as FOLDER/NAME-0001.png, -0002, ... (NAME from FIGURE);\n"
           "                        for a composition, after each of its steps\n"
           "  --points POINTS.csv   also write every point the drawing visits, one row each:\n"
           "                        figure,counter,x,y,X,Y,colour,plotted\n"
           "\n"
           "Batch options:\n"
           "  --output-dir FOLDER   write one picture for each figure into FOLDER (made when\n"
           "                        missing); two figures of the same NAME are refused\n"
           "  --format FORMAT       png (the default), bmp or svg\n"
           "  --jobs N              draw N figures at once, each in a process of its own\n"
           "                        (default: one for each processor), N from 1 to 256\n"
           "  --size applies to the parameter files; a composition keeps its window's size.\n"
           "  Each failure is named as it happens; a summary line ends the batch.\n"
           "\n"
           "A render starts from the built-in start values (the definitions file is not\n"
           "read), with Autorun and the preview off. Messages go to standard error; a file\n"
           "that asks to clear Auto Clean gets Yes. A series with a step that does not move\n"
           "its value, or with more than 10000 figures, is refused.\n"
           "\n"
           "Exit status: 0 done; 1 the figure cannot be read or drawn (any error message of\n"
           "the drawing, which names FIGURE), or the picture, the frames or the points cannot\n"
           "be written (for a batch: any of its figures); 2 a usage error.\n";
}

int runHeadless(const CommandLine& command, const RenderOutput& output) {
    switch (command.mode) {
        case Mode::Help:
            output.out << usageText();
            return 0;
        case Mode::Version: {
            // The version line is the headless platform's caption.
            platform::HeadlessPlatform platform(output.err);
            output.out << platform.caption() << '\n';
            return 0;
        }
        case Mode::UsageError:
            return usageError(command.error, output.err);
        case Mode::Batch:
            // Each figure as a single render of its own.
            return runBatch(command.batch, output,
                            [](const RenderRequest& request, const RenderOutput& io) {
                                CommandLine single;
                                single.mode = Mode::Render;
                                single.render = request;
                                return runHeadless(single, io);
                            });
        case Mode::Render:
            try {
                return render(command.render, output);
            } catch (const std::bad_alloc&) {
                output.err << "curvana: out of memory\n";
                return 1;
            }
        case Mode::Windows:
            // Windows mode, or any mode not handled above, ends as the usage error "no render
            // asked for" with status 2.
            break;
    }
    return usageError("no render asked for", output.err);
}

}  // namespace curvana::app
