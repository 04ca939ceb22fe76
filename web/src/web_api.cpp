// The engine as the web page calls it (web/page/curvana.js): a C interface over the render
// mode's form (app::RenderForm), which starts, reads a parameter file and draws exactly as the
// windows and `curvana --render` do. The page holds the controls; before every Draw it hands
// their states over here, and after a parameter file is read it takes them back.
//
// Every text crosses as UTF-8; a text returned stays valid until the next call.

#include <emscripten.h>

#include <array>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/render_form.h"
#include "app/svg_figure.h"
#include "base/error_message.h"
#include "base/program_state.h"
#include "base/runtime_error.h"
#include "colour/effect_list.h"
#include "engine/twist_dialog_rules.h"
#include "files/file_kind.h"
#include "files/parameter_file.h"
#include "files/text_file.h"
#include "platform/headless_platform.h"
#include "render/pen_lists.h"
#include "render/pen_styles.h"
#include "web_picture.h"
#include "web_platform.h"

namespace curvana::web {

namespace {

// clang-format off
EM_JS(void, pageProgress, (int mark), { Module.page.progress(mark); });
EM_JS(void, pageFigureStarted, (), { Module.page.figureStarted(); });
// clang-format on

// Where the page's parameter files go in the module's memory file system.
constexpr const char* kFigureFile = "/figure.PAR";
constexpr const char* kWrittenFile = "/written.PAR";

// The option boxes of the page, by name.
struct BoxEntry {
    const char* name;
    bool OptionBoxes::*box;
};
constexpr std::array<BoxEntry, 11> kBoxes = {{
    {"XMirror", &OptionBoxes::XMirror},
    {"YMirror", &OptionBoxes::YMirror},
    {"Rotate", &OptionBoxes::Rotate},
    {"CentreMirror", &OptionBoxes::CentreMirror},
    {"AltPower", &OptionBoxes::AltPower},
    {"AltSpiral", &OptionBoxes::AltSpiral},
    {"Propeller", &OptionBoxes::Propeller},
    {"Squeeze", &OptionBoxes::Squeeze},
    {"Ribbon", &OptionBoxes::Ribbon},
    {"Flower", &OptionBoxes::Flower},
    {"AutoClean", &OptionBoxes::AutoClean},
}};
constexpr int kQuadrantBoxes = 4;

// The lists of the page: the three lists of the parameter window, the colour effects and the
// twisting effects.
enum List { kPenModes, kPenStyles, kPatterns, kColourEffects, kTwistEffects, kListCount };
constexpr int kTwistEffectCount = 35;

class Session {
public:
    Session(int width, int height) : form(state, platform, width, height, 1) {
        // As a render: no preview, whose dots never reach the drawing window.
        state.run.PreviewRadius = 0;
        platform.picture = [this] {
            const WebPicture::Pixels& shown = picture();
            return WebPlatform::Picture{shown.rgba, shown.width, shown.height};
        };
        form.onYield = [this] {
            // The parameter window's Stop: the drawing and an autorun end.
            if (!platform.takeStop()) return;
            state.run.AutorunMode = 0;
            state.run.StopRequest = 1;
            state.run.stands = true;
        };
        form.onProgress = [](int32_t mark) { pageProgress(mark); };
        form.onFullDrawing = [] { pageFigureStarted(); };
    }

    ProgramState state;
    WebPlatform platform;
    app::RenderForm form;
    std::string text;  // the last text returned

    const WebPicture::Pixels& picture() { return m_picture.of(form.drawing()); }

private:
    WebPicture m_picture;
};

std::unique_ptr<Session> session;

const char* returned(std::string text) {
    session->text = std::move(text);
    return session->text.c_str();
}

int16_t* quadrantOff(RunState& run, int quadrant) {
    int16_t* const flags[kQuadrantBoxes] = {&run.QuadrantOff1, &run.QuadrantOff2, &run.QuadrantOff3,
                                            &run.QuadrantOff4};
    return flags[quadrant];
}

Channel* channel(ColourSettings& colours, int index) {
    Channel* const channels[] = {&colours.Red, &colours.Green, &colours.Blue};
    return index >= 0 && index < 3 ? channels[index] : nullptr;
}

bool validField(int field) {
    return field >= 0 && field < static_cast<int>(kFieldCount);
}

// The current parameter file's lines, as the parameter window's Save writes them.
files::ParameterFileContent currentContent(Session& s) {
    files::ParameterFileContent c;
    c.fields = s.form.fieldTexts();
    c.CurrentColour = s.state.run.CurrentColour;
    c.BackgroundColour = s.state.run.BackgroundColour;
    c.PenModeIndex = s.form.listIndex(files::PenList::PenMode);
    c.PenstyleIndex = s.form.listIndex(files::PenList::Penstyle);
    c.PatternIndex = s.form.listIndex(files::PenList::Pattern);
    c.InkColour = s.form.drawing().props().FillColor;
    c.colours = s.state.colour;
    c.twist = s.state.twist;
    c.boxes = s.form.optionBoxes();
    return c;
}

}  // namespace

}  // namespace curvana::web

using curvana::web::session;
namespace web = curvana::web;
namespace files = curvana::files;

extern "C" {

// Starts afresh with a drawing window of width x height pixels, as a render starts: 1 when its
// picture was made, 0 when there was no memory for it.
EMSCRIPTEN_KEEPALIVE int cv_start(int width, int height) {
    session.reset();
    session = std::make_unique<web::Session>(width, height);
    return session->form.pictureMade() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int cv_field_count() {
    return static_cast<int>(curvana::kFieldCount);
}
// "txtAmplitudeX", ...
EMSCRIPTEN_KEEPALIVE const char* cv_field_name(int field) {
    if (!web::validField(field)) return "";
    return web::returned(std::string(curvana::kFieldNames[static_cast<size_t>(field)]));
}
EMSCRIPTEN_KEEPALIVE const char* cv_field(int field) {
    if (!web::validField(field)) return "";
    return web::returned(session->form.fieldText(static_cast<curvana::Field>(field)));
}
// Puts the text into the field, as typing it does.
EMSCRIPTEN_KEEPALIVE void cv_set_field(int field, const char* text) {
    if (!web::validField(field)) return;
    session->form.setFieldText(static_cast<curvana::Field>(field), text);
}

EMSCRIPTEN_KEEPALIVE int cv_box_count() {
    return static_cast<int>(web::kBoxes.size()) + web::kQuadrantBoxes;
}
// "XMirror", ..., "AutoClean", then the quadrants "Quadrant1" to "Quadrant4".
EMSCRIPTEN_KEEPALIVE const char* cv_box_name(int box) {
    const int boxes = static_cast<int>(web::kBoxes.size());
    if (box >= 0 && box < boxes) return web::kBoxes[static_cast<size_t>(box)].name;
    if (box >= boxes && box < cv_box_count()) {
        return web::returned("Quadrant" + std::to_string(box - boxes + 1));
    }
    return "";
}
EMSCRIPTEN_KEEPALIVE int cv_box(int box) {
    const int boxes = static_cast<int>(web::kBoxes.size());
    if (box >= 0 && box < boxes) {
        return session->form.optionBoxes().*web::kBoxes[static_cast<size_t>(box)].box ? 1 : 0;
    }
    if (box >= boxes && box < cv_box_count()) {
        return *web::quadrantOff(session->state.run, box - boxes) == 0 ? 1 : 0;
    }
    return 0;
}
// Checks or clears the box, with its reaction: Auto Clean sets whether Draw cleans first, a
// quadrant box whether the points of its quadrant are drawn.
EMSCRIPTEN_KEEPALIVE void cv_set_box(int box, int checked) {
    const int boxes = static_cast<int>(web::kBoxes.size());
    if (box >= 0 && box < boxes) {
        curvana::OptionBoxes options = session->form.optionBoxes();
        options.*web::kBoxes[static_cast<size_t>(box)].box = checked != 0;
        session->form.setOptionBoxes(options);
        session->state.run.AutoCleanSetting = options.AutoClean ? 1 : 0;
    } else if (box >= boxes && box < cv_box_count()) {
        *web::quadrantOff(session->state.run, box - boxes) = checked != 0 ? 0 : 1;
    }
}

EMSCRIPTEN_KEEPALIVE int cv_list_count(int list) {
    switch (list) {
        case web::kPenModes:
            return static_cast<int>(curvana::render::kPenModeList.size());
        case web::kPenStyles:
            return curvana::render::kPenStyleCount;
        case web::kPatterns:
            return static_cast<int>(curvana::render::kPatternList.size());
        case web::kColourEffects:
            return curvana::colour::kColourEffectCount;
        case web::kTwistEffects:
            return web::kTwistEffectCount;
        default:
            return 0;
    }
}
// The entry's text as the list shows it.
EMSCRIPTEN_KEEPALIVE const char* cv_list_entry(int list, int position) {
    if (position < 0 || position >= cv_list_count(list)) return "";
    const auto at = static_cast<size_t>(position);
    switch (list) {
        case web::kPenModes:
            return web::returned(std::string(curvana::render::kPenModeList[at].text));
        case web::kPenStyles:
            return web::returned(std::string(curvana::render::penStyles()[at].text));
        case web::kPatterns:
            return web::returned(std::string(curvana::render::kPatternList[at].text));
        case web::kColourEffects:
            return web::returned(std::string(curvana::colour::kColourEffectNames[at]));
        case web::kTwistEffects:
            return web::returned(curvana::engine::twistEntryText(position));
        default:
            return "";
    }
}

// The selected position of the pen mode (0), pen style (1) and pattern (2) lists.
EMSCRIPTEN_KEEPALIVE int cv_selected(int list) {
    if (list < web::kPenModes || list > web::kPatterns) return -1;
    return session->form.listIndex(static_cast<files::PenList>(list));
}
// Selects the entry as a click does, by the rules a parameter file's list line is applied with
// (the pattern list only while the pen style enables it).
EMSCRIPTEN_KEEPALIVE void cv_select(int list, int position) {
    if (list < web::kPenModes || list > web::kPatterns) return;
    session->form.selectEntry({static_cast<files::PenList>(list), position});
}
// Whether the pen style enables the pattern list.
EMSCRIPTEN_KEEPALIVE int cv_pattern_enabled() {
    return session->form.patternEnabled() ? 1 : 0;
}

// The colour effect of the red (0), green (1) or blue (2) channel: its list position.
EMSCRIPTEN_KEEPALIVE int cv_colour_effect(int channel) {
    const curvana::Channel* c = web::channel(session->state.colour, channel);
    return c ? c->Effect : -1;
}
EMSCRIPTEN_KEEPALIVE void cv_set_colour_effect(int channel, int effect) {
    curvana::Channel* c = web::channel(session->state.colour, channel);
    if (c && effect >= 0 && effect < curvana::colour::kColourEffectCount) {
        c->Effect = static_cast<int16_t>(effect);
    }
}

// The twisting effect (0 for none) and choosing one as the dialog's list and OK do, for both
// axes.
EMSCRIPTEN_KEEPALIVE int cv_twist_effect() {
    return session->state.twist.EffectX;
}
EMSCRIPTEN_KEEPALIVE void cv_set_twist_effect(int effect) {
    if (effect < 0 || effect >= web::kTwistEffectCount) return;
    curvana::engine::chooseTwistEffect(session->state.twist, effect, false);
}

// Opens the file `name` of `length` bytes as the parameter window's Load does: a parameter file
// (.PAR) is read into the controls and the settings, its notes and questions shown in the page;
// another name gets the Load command's message. 1 when a parameter file was read, else 0.
EMSCRIPTEN_KEEPALIVE int cv_load(const char* name, const char* bytes, int length) {
    web::Session& s = *session;
    switch (files::kindOfName(name)) {
        case files::FileKind::Parameters:
            break;
        case files::FileKind::Picture:
        case files::FileKind::Composition:
            s.platform.message("The page opens parameter files (.PAR) only: " + std::string(name),
                               curvana::platform::Buttons::Ok, {});
            return 0;
        case files::FileKind::Other:
            s.platform.message(files::wrongExtensionMessage(name), curvana::platform::Buttons::Ok,
                               {});
            return 0;
    }
    try {
        {
            std::ofstream out(web::kFigureFile, std::ios::binary | std::ios::trunc);
            out.write(bytes, length);
        }
        s.state.ParameterFileName = web::kFigureFile;
        s.form.HentParameterfil();
    } catch (const curvana::RuntimeError& e) {
        s.platform.message(curvana::numberedErrorMessage("File load error : ", e),
                           curvana::platform::Buttons::Ok, {});
        return 0;
    }
    s.state.CoverOnClean = true;
    s.state.run.AutorunMode = 0;
    return 1;
}

// The Draw button: draws the figure (or the series) from the controls, handing the browser its
// turn every slice. Returns when the drawing is done or stopped.
EMSCRIPTEN_KEEPALIVE void cv_draw() {
    session->platform.startSlice();
    session->form.drawCommand();
}

// The Clean button.
EMSCRIPTEN_KEEPALIVE void cv_clean() {
    session->form.Clean();
}

// The picture as the canvas takes it: red, green, blue and alpha bytes, row by row.
EMSCRIPTEN_KEEPALIVE const uint8_t* cv_picture() {
    return session->picture().rgba;
}
EMSCRIPTEN_KEEPALIVE int cv_picture_width() {
    return session->picture().width;
}
EMSCRIPTEN_KEEPALIVE int cv_picture_height() {
    return session->picture().height;
}

// The parameter file of the controls as they stand, as the parameter window's Save writes it:
// its bytes (Latin-1 lines ended by CR LF), cv_text_length() of them.
EMSCRIPTEN_KEEPALIVE const char* cv_parameter_file() {
    return web::returned(
        files::joinTextLines(files::parameterFileLines(web::currentContent(*session))));
}
// The length of the last text returned, in bytes.
EMSCRIPTEN_KEEPALIVE int cv_text_length() {
    return static_cast<int>(session->text.size());
}

// The figure of the controls as an SVG drawing, as `curvana --render FIGURE.PAR --output
// FIGURE.svg` writes it for the parameter file above: drawn again from the start values in a
// window of the page's size, without showing anything.
EMSCRIPTEN_KEEPALIVE const char* cv_svg() {
    namespace app = curvana::app;
    const std::string par(cv_parameter_file(), static_cast<size_t>(cv_text_length()));
    {
        std::ofstream out(web::kWrittenFile, std::ios::binary | std::ios::trunc);
        out << par;
    }
    std::ostringstream quiet;
    curvana::platform::HeadlessPlatform platform(quiet);
    curvana::ProgramState state;
    const web::WebPicture::Pixels& shown = session->picture();
    app::RenderForm form(state, platform, shown.width, shown.height, 1);
    state.run.PreviewRadius = 0;
    state.ParameterFileName = web::kWrittenFile;
    try {
        form.HentParameterfil();
    } catch (const curvana::RuntimeError&) {
        return "";
    }
    state.run.AutorunMode = 0;
    bool otherPenMode = false;
    app::SvgFigure svg([&] {
        return app::svgDrawingStart(form.drawing(), state, state.run.AutoCleanSetting == 1,
                                    otherPenMode);
    });
    form.drawingRun().setPointObserver(&svg);
    form.drawCommand();
    form.drawingRun().setPointObserver(nullptr);
    return web::returned(svg.text(shown.width, shown.height, state.run.BackgroundColour));
}

}  // extern "C"
