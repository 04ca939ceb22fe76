/*
 * Reads and writes the definitions file, a fixed run of lines each holding one value followed by a
 * "'" comment. The table kLines gives one LineRule per line in file order: whether its value is
 * text, the comment written after it, a reader and a writer. Reading cuts each line with lineValue
 * and hands it to its rule, which fills optional fields of the DefinitionsLoad inside a Reading; a
 * missing or unreadable value leaves its field empty so the earlier state in the context stays.
 * Some rules use fields set by earlier lines, so the line order matters. applyPlainValues then
 * copies the filled fields into the colour, run and figure settings.
 */
#include "files/definitions_file.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/numbers.h"
#include "base/runtime_error.h"
#include "files/text_file.h"
#include "render/drawing_surface.h"

namespace curvana::files {

namespace {

constexpr double kTwipsPerPixel = render::kTwipsPerPixel;
// The largest window size or place any size or place line may give, in twips.
constexpr double kMaxWindowTwips = kMaxWindowPixels * kTwipsPerPixel;

// ---------------------------------------------------------------------------------------------
// Numbers of a line

std::optional<double> numberOf(std::string_view text) {
    // A RuntimeError from Val becomes no value, so the line's rule leaves its field unset instead
    // of the whole read failing.
    try {
        return Val(text);
    } catch (const RuntimeError&) {
        return std::nullopt;  // beyond any number
    }
}

// No value when there was no number or when tryCInt refuses it, so a number out of range for 16
// bits is ignored like unreadable text.
std::optional<int16_t> int16Of(std::optional<double> v) {
    int16_t r;
    if (!v || !tryCInt(*v, r)) return std::nullopt;
    return r;
}

// Same as int16Of, but through tryCLng for 32 bits.
std::optional<int32_t> int32Of(std::optional<double> v) {
    int32_t r;
    if (!v || !tryCLng(*v, r)) return std::nullopt;
    return r;
}

// A number that psingle turns into NaN counts as no value.
std::optional<float> singleOf(std::optional<double> v) {
    if (!v) return std::nullopt;
    const float f = psingle(*v);
    if (std::isnan(f)) return std::nullopt;
    return f;
}

// Each part is clamped to 0..255 before packing as red + 256*green + 65536*blue; for example
// rgb(300, -5, 10) gives 255 + 0 + 655360 = 655615.
Rgb rgb(int r, int g, int b) {
    auto part = [](int v) { return std::clamp(v, 0, 255); };
    return part(r) + 256 * part(g) + 65536 * part(b);
}

// One line as the reader sees it.
struct LineValue {
    std::string raw;    // the whole line
    std::string value;  // cut at the "'" and trimmed

    bool empty() const { return value.empty(); }
    std::optional<double> number() const { return numberOf(value); }
    // The number read after turning every "," into ".".
    std::optional<double> pointNumber() const {
        // Works on a copy of the value, so value itself keeps its commas; "0,5" reads as 0.5.
        std::string text = value;
        return numberOf(CommaToPoint(text));
    }
};

// ---------------------------------------------------------------------------------------------
// The lines

struct Reading {
    // Holds the screen and the state before loading; the rules fall back on it where the file
    // gives nothing.
    const DefinitionsContext& context;
    DefinitionsLoad load;

    double windowHeight() const { return load.WindowHeight.value_or(context.before.WindowHeight); }
    double screenHeight() const { return context.screen.heightPixels * kTwipsPerPixel; }
    double screenWidth() const { return context.screen.widthPixels * kTwipsPerPixel; }
};

struct Writing {
    const DefinitionsState& state;
    ScreenSize screen;
};

using ReadLine = void (*)(const LineValue&, Reading&);
using WriteLine = std::string (*)(const Writing&);

struct LineRule {
    bool textValue;  // the value ends before the "'" (otherwise the "'" stays in the value)
    // Written straight after the value; it begins with " '", so reading the file back cuts it off
    // again.
    std::string_view comment;
    ReadLine read;
    WriteLine write;
};

std::string integer(int64_t v) {
    return std::to_string(v);
}
// General number format with the precision of a single, "." as decimal point.
std::string general(double v) {
    // Seven significant digits, the precision of a single, so a float value reads back the same.
    return formatGeneral(v, 7, '.');
}
std::string text(const std::string& v) {
    return v;
}

// A text value that is not empty and not overlong.
std::optional<std::string> textOf(const LineValue& l) {
    // Empty or longer than kMaxDefinitionText gives nothing, so the rule keeps the earlier text
    // and value.
    if (l.empty() || l.value.size() > kMaxDefinitionText) return std::nullopt;
    return l.value;
}

// The value of a size line (30 and 32): v of magnitude 1 or more is the size itself; a
// non-zero fraction is that part of `whole`; 0 gives `zero`. Sizes that are not positive or
// too large are damage.
std::optional<double> sizeOf(const LineValue& l, double whole, double zero) {
    // The fraction case needs the plain number, read without turning commas into points, to be
    // non-zero; otherwise the size is `zero`. With "0.5" and whole 11520, v and plain are 0.5 and
    // the size is 5760; with "-2000" the size is -2000 and the line is refused.
    if (l.empty()) return std::nullopt;
    const std::optional<double> v = l.pointNumber();
    const std::optional<double> plain = l.number();
    if (!v || !plain) return std::nullopt;
    double size = zero;
    if (std::fabs(*v) >= 1) {
        size = *v;
    } else if (*plain != 0) {
        size = whole * *v;
    }
    if (!(size > 0 && size <= kMaxWindowTwips)) return std::nullopt;
    return size;
}

std::optional<double> placeOf(const LineValue& l) {
    if (l.empty()) return std::nullopt;
    const std::optional<double> v = l.number();
    // Unlike a size, a place may be negative; only its magnitude is limited.
    if (!v || !(std::fabs(*v) <= kMaxWindowTwips)) return std::nullopt;
    return v;
}

// A drawing offset: the number, or for 0 the window height divided by 30, rounded down.
std::optional<int32_t> offsetOf(const LineValue& l, const Reading& r) {
    if (l.empty()) return std::nullopt;
    const std::optional<double> v = l.number();
    // For example a window height of 9000 gives floor(9000 / 30) = 300; an unreadable or
    // out-of-range number leaves the offset unset.
    if (v && *v == 0) return int32Of(std::floor(r.windowHeight() / 30));
    return int32Of(v);
}

// Each channel's five lines, as the reader and the writer see them.
template <ChannelLoad DefinitionsLoad::*Load, curvana::Channel ColourSettings::*Member>
struct ChannelLines {
    // The two overloads pick this channel's load and settings through the template's member
    // pointers, so one template serves red, green and blue.
    static ChannelLoad& of(Reading& r) { return r.load.*Load; }
    static const curvana::Channel& of(const Writing& w) { return w.state.colours.*Member; }

    // An empty line or a number that does not fit 16 bits leaves the target as it was.
    static void int16Item(const LineValue& l, std::optional<int16_t>& target) {
        if (l.empty()) return;
        if (auto v = int16Of(l.number())) target = v;
    }
    static void minimum(const LineValue& l, Reading& r) { int16Item(l, of(r).Minimum); }
    static void maximum(const LineValue& l, Reading& r) { int16Item(l, of(r).Maximum); }
    static void randomize(const LineValue& l, Reading& r) { int16Item(l, of(r).Randomize); }
    static void effect(const LineValue& l, Reading& r) { int16Item(l, of(r).Effect); }
    static void contrast(const LineValue& l, Reading& r) {
        if (l.empty()) return;
        // Contrast is kept as a single, not rounded to a whole number.
        if (auto v = singleOf(l.number())) of(r).Contrast = v;
    }
    static std::string writeMinimum(const Writing& w) { return integer(of(w).Minimum); }
    static std::string writeMaximum(const Writing& w) { return integer(of(w).Maximum); }
    static std::string writeContrast(const Writing& w) { return general(of(w).Contrast); }
    static std::string writeRandomize(const Writing& w) { return integer(of(w).Randomize); }
    static std::string writeEffect(const Writing& w) { return integer(of(w).Effect); }
};
using RedLines = ChannelLines<&DefinitionsLoad::Red, &ColourSettings::Red>;
using GreenLines = ChannelLines<&DefinitionsLoad::Green, &ColourSettings::Green>;
using BlueLines = ChannelLines<&DefinitionsLoad::Blue, &ColourSettings::Blue>;

// A number line into an optional of the load, converted to its type by Convert.
template <class T, std::optional<T> DefinitionsLoad::*Target,
          std::optional<T> (*Convert)(std::optional<double>)>
void numberLine(const LineValue& l, Reading& r) {
    // Shared by the plain number lines: an empty or unconvertible line leaves the load field
    // unset.
    if (l.empty()) return;
    if (auto v = Convert(l.number())) r.load.*Target = v;
}
template <class T, std::optional<T> DefinitionsLoad::*Target,
          std::optional<T> (*Convert)(std::optional<double>)>
void pointNumberLine(const LineValue& l, Reading& r) {
    if (l.empty()) return;
    // Like numberLine, but a "," in the value is read as a decimal point.
    if (auto v = Convert(l.pointNumber())) r.load.*Target = v;
}

// clang-format off
constexpr std::array<LineRule, kDefinitionsLineCount> kLines = {{
    // 1 to 15: the colour settings
    {false, " ' foreground red minimum (0-255)", RedLines::minimum, RedLines::writeMinimum},
    {false, " ' foreground red maximum (0-255)", RedLines::maximum, RedLines::writeMaximum},
    {false, " ' foreground red contrast (-50 - 50)", RedLines::contrast, RedLines::writeContrast},
    {false, " ' foreground red randomize (0-100)", RedLines::randomize, RedLines::writeRandomize},
    {false, " ' foreground red effect (0=one color 1-16=color effects 17=random)",
     RedLines::effect, RedLines::writeEffect},
    {false, " ' foreground green minimum (0-255)", GreenLines::minimum, GreenLines::writeMinimum},
    {false, " ' foreground green maximum (0-255)", GreenLines::maximum, GreenLines::writeMaximum},
    {false, " ' foreground green contrast (-50 - 50)", GreenLines::contrast,
     GreenLines::writeContrast},
    {false, " ' foreground green randomize (0-100)", GreenLines::randomize,
     GreenLines::writeRandomize},
    {false, " ' foreground green effect (0=one color 1-16=color effects 17=random)",
     GreenLines::effect, GreenLines::writeEffect},
    {false, " ' foreground blue minimum (0-255)", BlueLines::minimum, BlueLines::writeMinimum},
    {false, " ' foreground blue maximum (0-255)", BlueLines::maximum, BlueLines::writeMaximum},
    {false, " ' foreground blue contrast (-50 - 50)", BlueLines::contrast,
     BlueLines::writeContrast},
    {false, " ' foreground blue randomize (0-100)", BlueLines::randomize,
     BlueLines::writeRandomize},
    {false, " ' foreground blue effect (0=one color 1-16=color effects 17=random)",
     BlueLines::effect, BlueLines::writeEffect},
    // 16 to 18: the start background
    {false, " ' background red (0-255)",
     numberLine<int16_t, &DefinitionsLoad::BackgroundRed, int16Of>,
     [](const Writing& w) { return integer(w.state.BackgroundRed); }},
    {false, " ' background green (0-255)  <- all three = 255 results in white",
     numberLine<int16_t, &DefinitionsLoad::BackgroundGreen, int16Of>,
     [](const Writing& w) { return integer(w.state.BackgroundGreen); }},
    {false, " ' background blue (0-255)",
     numberLine<int16_t, &DefinitionsLoad::BackgroundBlue, int16Of>,
     [](const Writing& w) { return integer(w.state.BackgroundBlue); }},
    // 19, 20: the parameter window's colours
    {false, " ' frame background color (RGB-value=65536*blue+256*green+red)",
     numberLine<Rgb, &DefinitionsLoad::FrameBackColour, int32Of>,
     [](const Writing& w) { return integer(w.state.FrameBackColour); }},
    {false, " ' frame foreground color (RGB-value=65536*blue+256*green+red)",
     numberLine<Rgb, &DefinitionsLoad::FrameForeColour, int32Of>,
     [](const Writing& w) { return integer(w.state.FrameForeColour); }},
    // 21
    {false, " ' 0=no auto run 1=auto run 2-6=autorun with change of colors",
     numberLine<int16_t, &DefinitionsLoad::AutorunMode, int16Of>,
     [](const Writing& w) { return integer(w.state.AutorunMode); }},
    // 22: Auto Clean is the number modulo 2 (rounded first, the sign of the number kept);
    // above 1 also preserves before every drawing.
    {false, " ' Auto clean (1=yes 0=no)",
     [](const LineValue& l, Reading& r) {
         // For example 3 gives 3 % 2 = 1 and also sets AutoPreserve; 2 gives 0 with AutoPreserve;
         // -3 gives -1, since C++ keeps the sign of the dividend.
         const std::optional<double> v = l.empty() ? std::nullopt : l.number();
         if (v) {
             if (const auto whole = int32Of(v)) r.load.AutoCleanSetting = *whole % 2;
             if (*v > 1) r.load.AutoPreserve = true;
         }
         // Worked out even for an empty or unreadable line, from the earlier setting, so
         // ClearAutoClean is always set when this line exists.
         r.load.ClearAutoClean =
             r.load.AutoCleanSetting.value_or(r.context.before.AutoCleanSetting) == 0;
     },
     [](const Writing& w) { return integer(w.state.AutoCleanSetting); }},
    // 23: persistent drawing, on exactly when AutoRedrawSetting is not 0
    {false, " ' Auto redraw (1=yes 0=no - auto redraw is necessary for print/save!)",
     [](const LineValue& l, Reading& r) {
         if (!l.empty()) {
             // The setting is stored as text, the number formatted by formatDouble.
             if (const auto v = l.number()) r.load.AutoRedrawSetting = formatDouble(*v);
         }
         const std::string& setting =
             r.load.AutoRedrawSetting ? *r.load.AutoRedrawSetting : r.context.AutoRedrawSetting;
         // Read back from the text, the file's setting or else the context's; a setting that reads
         // as no number counts as 0, so persistent drawing is off.
         r.load.PersistentDrawing = numberOf(setting).value_or(0) != 0;
     },
     [](const Writing& w) { return std::string(w.state.PersistentDrawing ? "1" : "0"); }},
    // 24: step size, taken only above 0
    {true, " ' step size (default: 100)",
     [](const LineValue& l, Reading& r) {
         // Both the text and a positive number are needed; the text is kept as typed and is what
         // the writer puts back, while the number feeds the figure.
         const auto t = textOf(l);
         const std::optional<double> v = l.pointNumber();
         if (!t || !v || !(*v > 0)) return;
         if (const auto step = int32Of(v)) r.load.StepSize = ValueAndText<int32_t>{*step, *t};
     },
     [](const Writing& w) { return text(w.state.StepSizeText); }},
    // 25: times, taken only above 0
    {true, " ' numbers of times drawn (default: 1)",
     [](const LineValue& l, Reading& r) {
         const auto t = textOf(l);
         const std::optional<double> v = l.pointNumber();
         if (!t || !v || !(*v > 0)) return;
         // Times keeps its fraction as a single, unlike the whole-number step size.
         if (const auto times = singleOf(v)) r.load.Times = ValueAndText<float>{*times, *t};
     },
     [](const Writing& w) { return text(w.state.TimesText); }},
    // 26: the parameter window's pen width, taken only above 0 and below 32767; a fraction
    // that rounds to 0 gives the thinnest pen.
    {true, " ' pen size (1=default)",
     [](const LineValue& l, Reading& r) {
         const auto t = textOf(l);
         const std::optional<double> v = l.number();
         if (!t || !v || !(*v > 0 && *v < 32767)) return;
         const int16_t width = std::max<int16_t>(1, CInt(*v));
         r.load.PenSize = ValueAndText<int16_t>{width, *t};
     },
     [](const Writing& w) { return text(w.state.PenSizeText); }},
    // 27: pen mode, positions 0 to 16 only
    {false, " ' pen mode (0=Copy Pen... read more in README.TXT)",
     [](const LineValue& l, Reading& r) {
         if (l.empty()) return;
         const std::optional<double> v = l.number();
         // The range is checked on the number itself, so values outside 0 to 16 are ignored rather
         // than clamped.
         if (v && *v >= 0 && *v < 17) r.load.PenModeIndex = CInt(*v);
     },
     [](const Writing& w) { return integer(w.state.PenModeIndex); }},
    // 28
    {false,
     " ' pen style (0=dot 1-5 lines 6-11 rectangles 12 circle 13-32 ellipses 33-41 radiate)",
     numberLine<int32_t, &DefinitionsLoad::PenstyleIndex, int32Of>,
     [](const Writing& w) { return integer(w.state.PenstyleIndex); }},
    // 29: pen style value, taken only above 0
    {true, " ' pen style value (1 for dot and 100-1000 for lines and circles)",
     [](const LineValue& l, Reading& r) {
         const auto t = textOf(l);
         const std::optional<double> v = l.number();
         // The value must be above 0 and fit 32 bits; the typed text is kept for writing back.
         if (!t || !v || !(*v > 0)) return;
         if (const auto value = int32Of(v)) {
             r.load.PenStyleValue = ValueAndText<int32_t>{*value, *t};
         }
     },
     [](const Writing& w) { return text(w.state.PenStyleValueText); }},
    // 30: height of the drawing window; 0 the screen height
    {false, " ' height of program window (0=screen height - else absolute value for example: 10000)",
     [](const LineValue& l, Reading& r) {
         // Both fallbacks are the screen height: a fraction is that part of it and 0 is all of it.
         if (auto h = sizeOf(l, r.screenHeight(), r.screenHeight())) r.load.WindowHeight = h;
     },
     [](const Writing& w) {
         // Exactly the screen height is written as "0", so the file reads back as the full height
         // on a screen of another size.
         const double screen = w.screen.heightPixels * kTwipsPerPixel;
         return w.state.WindowHeight == screen ? std::string("0") : general(w.state.WindowHeight);
     }},
    // 31
    {false, " ' window offset from top of screen (absolute value)",
     [](const LineValue& l, Reading& r) {
         if (auto top = placeOf(l)) r.load.WindowTop = top;
     },
     [](const Writing& w) { return general(w.state.WindowTop); }},
    // 32: width of the drawing window; 0 as wide as it is high
    {false, " ' width of program window (0=sized to screen height - else absolute value e.g.: 8000)",
     [](const LineValue& l, Reading& r) {
         if (auto wd = sizeOf(l, r.screenWidth(), r.windowHeight())) r.load.WindowWidth = wd;
     },
     [](const Writing& w) {
         // Written as "0" when the window is square, so reading it back keeps it square.
         return w.state.WindowWidth == w.state.WindowHeight ? std::string("0")
                                                            : general(w.state.WindowWidth);
     }},
    // 33
    {false, " ' window offset from left side of screen (absolute value)",
     [](const LineValue& l, Reading& r) {
         if (auto left = placeOf(l)) r.load.WindowLeft = left;
     },
     [](const Writing& w) { return general(w.state.WindowLeft); }},
    // 34, 35: drawing offsets; 0 a thirtieth of the window height
    {false, " ' drawing offset from left side of program window",
     [](const LineValue& l, Reading& r) {
         if (auto x = offsetOf(l, r)) r.load.DrawOffsetX = x;
     },
     [](const Writing& w) { return integer(w.state.DrawOffsetX); }},
    {false, " ' drawing offset from top of program window",
     [](const LineValue& l, Reading& r) {
         if (auto y = offsetOf(l, r)) r.load.DrawOffsetY = y;
     },
     [](const Writing& w) { return integer(w.state.DrawOffsetY); }},
    // 36 to 38
    {false, " ' part of screen in x-direction used for drawing (1=recommended)",
     pointNumberLine<float, &DefinitionsLoad::DrawPartX, singleOf>,
     [](const Writing& w) { return general(w.state.DrawPartX); }},
    {false, " ' part of screen in y-direction used for drawing (1=recommended)",
     pointNumberLine<float, &DefinitionsLoad::DrawPartY, singleOf>,
     [](const Writing& w) { return general(w.state.DrawPartY); }},
    {false, " ' delay between new drawings when auto run is running",
     numberLine<int32_t, &DefinitionsLoad::AutorunDelay, int32Of>,
     [](const Writing& w) { return integer(w.state.AutorunDelay); }},
    // 39: preview radius, scaled to the screen width (1024 pixels keep it), off on a screen
    // 480 pixels high
    {false, " ' preview radius (0=no preview <0=always use frame foreground color)",
     [](const LineValue& l, Reading& r) {
         // Starts from the earlier radius, which stays when the line is empty or unreadable; the
         // result is then set for the screen either way.
         float radius = r.context.before.PreviewRadius;
         if (!l.empty()) radius = singleOf(l.pointNumber()).value_or(radius);
         const ScreenSize screen = r.context.screen;
         // previewRadiusForScreen scales by 1024 / width, so 100 in the file on a 1280-pixel
         // screen becomes 80, and the writer's 80 * 1280 / 1024 gives 100 back.
         radius = screen.heightPixels == 480
                      ? 0
                      : previewRadiusForScreen(radius, screen.widthPixels);
         r.load.PreviewRadius = radius;
     },
     [](const Writing& w) {
         double radius = w.state.PreviewRadius;
         if (w.screen.widthPixels > 0) radius = radius * w.screen.widthPixels / 1024.0;
         return general(radius);
     }},
    // 40, 41: the preview's times and step size; a leading "-" also prepares the colours
    // dialog
    {false, " ' preview number of times drawn",
     [](const LineValue& l, Reading& r) {
         if (!l.empty()) {
             const std::optional<double> v = l.pointNumber();
             if (v) {
                 // Only the magnitude is kept as the count; the sign serves as the flag below.
                 if (auto times = int16Of(std::fabs(*v))) r.load.PreviewTimes = times;
             }
         }
         // Tested on the raw line, so only a "-" at its very first character counts; the writer
         // puts magnitudes only, so the flag is not written back.
         if (startsWith(l.raw, "-")) r.load.ColourSampleOff = true;
     },
     [](const Writing& w) { return integer(std::abs(int64_t{w.state.PreviewTimes})); }},
    {false, " ' preview step size",
     [](const LineValue& l, Reading& r) {
         if (!l.empty()) {
             const std::optional<double> v = l.pointNumber();
             if (v) {
                 if (auto step = int32Of(std::fabs(*v))) r.load.PreviewStepSize = step;
             }
         }
         if (startsWith(l.raw, "-")) r.load.ColourDialogPersistent = true;
     },
     [](const Writing& w) { return integer(std::abs(int64_t{w.state.PreviewStepSize})); }},
    // 42: the Sliders box; 2, the greyed state, reads as cleared
    {false, " ' 0=enter values/numbers 1=use sliders ",
     [](const LineValue& l, Reading& r) {
         if (l.empty()) return;
         const std::optional<int16_t> state = int16Of(l.number());
         // 0, 1 and 2 are accepted; only 1 turns the box on.
         if (state && *state >= 0 && *state <= 2) r.load.Sliders = *state == 1;
     },
     [](const Writing& w) { return std::string(w.state.Sliders ? "1" : "0"); }},
    // 43
    {false, " ' Ink color RGB (used when pattern is not transparent)",
     numberLine<Rgb, &DefinitionsLoad::InkColour, int32Of>,
     [](const Writing& w) { return integer(w.state.InkColour); }},
    // 44: the mirror boxes, read even from an empty line (which clears both); written as 0
    {false, " ' 0=no mirror  1=x mirror  2=y mirror  3=x and y mirror",
     [](const LineValue& l, Reading& r) {
         const std::optional<double> v = l.number();
         // Only the four exact codes are taken; for example 3 sets both boxes through its bits 1
         // and 2.
         if (!v || !(*v == 0 || *v == 1 || *v == 2 || *v == 3)) return;
         const int boxes = static_cast<int>(*v);
         r.load.XMirror = (boxes & 1) != 0;
         r.load.YMirror = (boxes & 2) != 0;
     },
     [](const Writing&) { return std::string("0"); }},
    // 45
    {true, " ' text editor to be used for opening readme.txt from the program",
     [](const LineValue& l, Reading& r) {
         // The command is the text before the "'", as long as it is not empty or too long.
         if (auto t = textOf(l)) r.load.EditorCommand = t;
     },
     [](const Writing& w) { return text(w.state.EditorCommand); }},
}};
// clang-format on

LineValue lineValue(const std::string& raw, bool textValue) {
    // Both parts start as the whole line; a line without "'" keeps all of it as its value.
    LineValue l{raw, raw};
    const size_t quote = raw.find('\'');
    // For a text line the value ends before the "'"; otherwise the "'" itself stays in, so "12 '
    // comment" gives "12 '" after trimming.
    if (quote != std::string::npos) l.value = raw.substr(0, textValue ? quote : quote + 1);
    l.value = trimBlanks(l.value);
    return l;
}

}  // namespace

// Red and green start and end values are all 255, while blue keeps the ColourSettings defaults.
ColourSettings DefinitionsState::startColours() {
    ColourSettings c;
    for (Channel* channel : {&c.Red, &c.Green}) {
        channel->Minimum = channel->Maximum = 255;
        channel->EndMinimum = channel->EndMaximum = 255;
    }
    return c;
}

std::vector<std::string> definitionsFileLines(const DefinitionsState& state, ScreenSize screen) {
    const Writing w{state, screen};
    std::vector<std::string> lines;
    lines.reserve(kLines.size());
    // Each line is the rule's value followed by its comment, in table order.
    for (const LineRule& rule : kLines) lines.push_back(rule.write(w) + std::string(rule.comment));
    return lines;
}

std::vector<std::string> shippedDefinitionsLines() {
    DefinitionsState state;
    // Fractions of the screen: 0.8 of its height high, and square (width "0").
    state.WindowHeight = state.WindowWidth = 0.8;
    state.WindowTop = state.WindowLeft = 0;
    // The start radius as the file holds it, for any screen width.
    const ScreenSize reference{1024, 768};
    return definitionsFileLines(state, reference);
}

DefinitionsLoad readDefinitionsLines(const std::vector<std::string>& lines,
                                     const DefinitionsContext& context) {
    Reading r{context, {}};
    // Lines past the table are ignored; when the file is short, the rules of the missing lines
    // never run, so fields worked out even for empty lines, such as ClearAutoClean,
    // PersistentDrawing and PreviewRadius, stay unset too.
    const size_t count = std::min(lines.size(), kLines.size());
    for (size_t i = 0; i < count; ++i) {
        kLines[i].read(lineValue(lines[i], kLines[i].textValue), r);
    }

    const DefinitionsState& b = context.before;
    DefinitionsLoad& load = r.load;
    // The current colour is made from the three minimums, each channel falling back to the earlier
    // setting when its line gave nothing.
    load.CurrentColour = rgb(load.Red.Minimum.value_or(b.colours.Red.Minimum),
                             load.Green.Minimum.value_or(b.colours.Green.Minimum),
                             load.Blue.Minimum.value_or(b.colours.Blue.Minimum));
    load.BackgroundColour = rgb(load.BackgroundRed.value_or(b.BackgroundRed),
                                load.BackgroundGreen.value_or(b.BackgroundGreen),
                                load.BackgroundBlue.value_or(b.BackgroundBlue));
    return load;
}

void writeDefinitionsFile(const std::string& path, const DefinitionsState& state,
                          ScreenSize screen) {
    writeTextLines(path, definitionsFileLines(state, screen));
}

DefinitionsLoad readDefinitionsFile(const std::string& path, const DefinitionsContext& context) {
    return readDefinitionsLines(readTextLines(path, kDefinitionsLineCount), context);
}

DefinitionsLoad definitionsFileMissing(const DefinitionsContext& context) {
    // Without a file the window is a square of the screen height at the screen's top left corner,
    // with the default preview radius and a white current colour; every other field stays unset.
    DefinitionsLoad load;
    const double screenHeight = context.screen.heightPixels * kTwipsPerPixel;
    load.WindowHeight = load.WindowWidth = screenHeight;
    load.WindowTop = load.WindowLeft = 0.0;
    load.PreviewRadius = kDefaultPreviewRadius;
    load.CurrentColour = rgb(255, 255, 255);
    return load;
}

float previewRadiusForScreen(float radius, int widthPixels) {
    // A width of 0 or less leaves the radius unscaled, as does a result that singleOf refuses.
    if (widthPixels <= 0) return radius;
    return singleOf(radius * 1024.0 / widthPixels).value_or(radius);
}

void applyChannelLoads(const DefinitionsLoad& load, ColourSettings& colours) {
    // Only fields the file gave overwrite the settings; unset ones keep what the settings held.
    auto set = [](auto& target, const auto& source) {
        if (source) target = *source;
    };
    // Pairs each channel's settings with its load, so one loop covers all three.
    const std::array<std::pair<Channel*, const ChannelLoad*>, 3> channels = {
        {{&colours.Red, &load.Red}, {&colours.Green, &load.Green}, {&colours.Blue, &load.Blue}}};
    for (const auto& [channel, from] : channels) {
        set(channel->Minimum, from->Minimum);
        set(channel->Maximum, from->Maximum);
        set(channel->Contrast, from->Contrast);
        set(channel->Randomize, from->Randomize);
        set(channel->Effect, from->Effect);
    }
}

// Copies the loaded values that go straight into settings; window placement, pen, mirror and
// background parts of the load are not applied here.
void applyPlainValues(const DefinitionsLoad& load, ColourSettings& colours, RunState& run,
                      FigureParameters& figure) {
    auto set = [](auto& target, const auto& source) {
        if (source) target = *source;
    };
    applyChannelLoads(load, colours);
    set(run.AutorunMode, load.AutorunMode);
    set(run.AutoCleanSetting, load.AutoCleanSetting);
    // AutoPreserve is only ever switched on here, never off.
    if (load.AutoPreserve) run.AutoPreserve = true;
    set(run.AutoRedrawSetting, load.AutoRedrawSetting);
    // Only the number of a value kept with its text reaches the figure; the text stays in the
    // load.
    if (load.StepSize) figure.StepSize = load.StepSize->value;
    if (load.Times) figure.Times = load.Times->value;
    if (load.PenStyleValue) figure.PenStyleValue = load.PenStyleValue->value;
    set(run.DrawOffsetX, load.DrawOffsetX);
    set(run.DrawOffsetY, load.DrawOffsetY);
    set(run.DrawPartX, load.DrawPartX);
    set(run.DrawPartY, load.DrawPartY);
    set(run.AutorunDelay, load.AutorunDelay);
    set(run.PreviewRadius, load.PreviewRadius);
    set(run.PreviewTimes, load.PreviewTimes);
    set(run.PreviewStepSize, load.PreviewStepSize);
    set(run.CurrentColour, load.CurrentColour);
    set(run.BackgroundColour, load.BackgroundColour);
}

}  // namespace curvana::files
