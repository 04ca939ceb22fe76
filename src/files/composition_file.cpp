/*
 * Turns a composition into text lines and back: a version line, a "window" line, then each
 * recorded step followed by the full state it ran with. The eachX templates name each value type's
 * fields once, in file order, so the writer (through Append) and the Reader (through number)
 * always agree on how many values a line holds and where each one goes. writeStep picks the line
 * layout for the step kind and nests figure yields recursively; writeState emits the parameter
 * file lines, a "controls" line, "text" lines for any field the parameter lines would not give
 * back exactly, and one keyed line per value type. The Reader walks the lines with a single cursor
 * and throws Damage at the first fault, which readCompositionLines turns into a message with the
 * line number.
 */
#include "files/composition_file.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <type_traits>
#include <variant>

#include "base/runtime_error.h"
#include "files/parameter_file.h"
#include "files/text_file.h"

namespace curvana::files {

namespace {

using engine::StepState;

// read() uses the prefix to tell a file that is no composition from one of another version;
// looksLikeComposition checks only this prefix.
constexpr std::string_view kVersionPrefix = "Curvana composition ";
// 76 digits hold 19 pixels, since each pixel takes four digits; the reader requires every pixel
// line but the last to be exactly this long.
constexpr size_t kBase64LineLength = 76;
// A loaded picture is at most this many pixels (a 16384 x 16384 picture).
constexpr int64_t kMaxPicturePixels = int64_t{16384} * 16384;

// ---------------------------------------------------------------------------------------------
// The fields of the value types, in the order the file holds them. One list serves the writer
// and the reader: `v` is called with each member in turn.

template <class F, class V>
void eachPrepared(F& f, V&& v) {
    // This order is the file format: adding, removing or moving a field changes the count and the
    // positions the reader expects, so older files then fail with "holds N values".
    v(f.AmplitudeX), v(f.AmplitudeY), v(f.FrequencyDivisorX), v(f.FrequencyDivisorY);
    v(f.Power1X), v(f.Power1Y), v(f.Power2X), v(f.Power2Y);
    v(f.RotationX), v(f.RotationY), v(f.StretchX), v(f.StretchY);
    v(f.RadiusX), v(f.RadiusY), v(f.OffsetX), v(f.OffsetY);
    v(f.SpiralFixedX), v(f.SpiralFixedY), v(f.SpiralMoveX), v(f.SpiralMoveY);
    v(f.VortaX), v(f.VortaY), v(f.VortaPowerX), v(f.VortaPowerY), v(f.CombineX), v(f.CombineY);
    v(f.PenSize), v(f.PenStyleValue), v(f.PenStyleValueY), v(f.StepSize), v(f.Times);
    v(f.TimesFrom), v(f.PenMode), v(f.Penstyle), v(f.Pattern);
    v(f.BoxX), v(f.BoxY), v(f.ScaleX), v(f.ScaleY), v(f.SweepScale);
    v(f.RotationRateX), v(f.RotationRateY), v(f.StretchRateX), v(f.StretchRateY);
    v(f.PenModeSpecial), v(f.ShapeDivisorLarge), v(f.ShapeDivisorMedium), v(f.ShapeDivisorSmall);
}

template <class C, class V>
void eachColour(C& c, V&& v) {
    // Nine values per channel for three channels, then six more: 33 values on a "colours" line.
    for (auto* channel : {&c.Red, &c.Green, &c.Blue}) {
        auto& ch = *channel;
        v(ch.Contrast), v(ch.Minimum), v(ch.Maximum), v(ch.Effect), v(ch.Randomize);
        v(ch.EndContrast), v(ch.EndMinimum), v(ch.EndMaximum), v(ch.EndRandomize);
    }
    v(c.ReverseX), v(c.ReverseY), v(c.Rotate), v(c.Xstep), v(c.Ystep), v(c.Width);
}

template <class T, class V>
void eachTwist(T& t, V&& v) {
    // Every factor of both arrays follows the two effects and the two values, whatever the arrays'
    // length.
    v(t.EffectX), v(t.EffectY), v(t.XValue), v(t.YValue);
    for (auto& a : t.XFac) v(a);
    for (auto& b : t.YFac) v(b);
}

template <class R, class V>
void eachRun(R& r, V&& v) {
    v(r.CurrentColour), v(r.BackgroundColour), v(r.LastPointX), v(r.LastPointY);
    v(r.FigureCentreX), v(r.FigureCentreY), v(r.DrawOffsetX), v(r.DrawOffsetY);
    v(r.DrawPartX), v(r.DrawPartY), v(r.RadiateFromX), v(r.RadiateFromY);
    v(r.QuadrantOff1), v(r.QuadrantOff2), v(r.QuadrantOff3), v(r.QuadrantOff4);
    v(r.AutorunMode), v(r.PreviewActive), v(r.PreviewRadius), v(r.PreviewStepSize);
    v(r.PreviewTimes), v(r.SwapXY);
}

template <class S, class V>
void eachSurface(S& s, V&& v) {
    v(s.ForeColor), v(s.BackColor), v(s.DrawMode), v(s.DrawStyle), v(s.DrawWidth);
    v(s.FillStyle), v(s.FillColor), v(s.AutoRedraw);
}

template <class W, class V>
void eachWindow(W& w, V&& v) {
    v(w.widthTwips), v(w.heightTwips), v(w.pixelWidth), v(w.pixelHeight);
}

template <class B, class V>
void eachBox(B& b, V&& v) {
    v(b.XMirror), v(b.YMirror), v(b.Rotate), v(b.CentreMirror), v(b.AltPower), v(b.AltSpiral);
    v(b.Propeller), v(b.Squeeze), v(b.Ribbon), v(b.Flower), v(b.Sliders), v(b.AutoClean);
}

// ---------------------------------------------------------------------------------------------
// Writing

// Appends " value", the shortest text that reads back to the same value.
struct Append {
    // Holds a reference to the line, so a temporary Append{controls} appends to the caller's
    // string.
    std::string& line;
    template <class T>
    void operator()(const T& value) const {
        char buffer[64];
        std::to_chars_result r;
        // Bools are written as 1 or 0, the only two words Reader::number accepts for a bool.
        if constexpr (std::is_same_v<T, bool>) {
            r = std::to_chars(buffer, buffer + sizeof buffer, value ? 1 : 0);
        } else {
            // With no format given, to_chars writes the shortest text that from_chars reads back
            // to the same value, so floats survive the round trip exactly.
            r = std::to_chars(buffer, buffer + sizeof buffer, value);
        }
        line += ' ';
        line.append(buffer, r.ptr);
    }
};

template <class T, class Each>
std::string valuesLine(std::string_view key, const T& values, Each each) {
    std::string line(key);
    each(values, Append{line});
    return line;
}

// A text with "\\" for "\", and "\xHH" for control characters and bytes beyond ASCII, so the
// line holds it exactly.
std::string escaped(std::string_view text) {
    // Example: a tab becomes "\x09", and the two bytes C3 A9 of a UTF-8 character become
    // "\xC3\xA9"; blanks are kept, because text lines are read as the rest of the line and not
    // split into words.
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            out += "\\\\";
        } else if (byte < 0x20 || byte >= 0x7F) {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        } else {
            out += c;
        }
    }
    return out;
}

// The field texts as the parameter file lines read back hold them.
FieldTexts textsReadBack(const std::vector<std::string>& parameterLines) {
    // Runs the parameter reader over the lines and keeps only the PutFieldText actions; a field no
    // action puts keeps the default of FieldTexts.
    FieldTexts texts;
    for (const LoadAction& action : readParameterLines(parameterLines)) {
        if (const auto* put = std::get_if<PutFieldText>(&action)) texts[put->field] = put->text;
    }
    return texts;
}

ParameterFileContent parameterContent(const StepState& s) {
    ParameterFileContent c;
    c.fields = s.texts;
    // A line break in a text would break the lines: the exact text follows in a "text" line.
    for (std::string& text : c.fields.text) {
        for (char& ch : text) {
            if (ch == '\r' || ch == '\n') ch = ' ';
        }
    }
    c.CurrentColour = s.run.CurrentColour;
    c.BackgroundColour = s.run.BackgroundColour;
    c.PenModeIndex = s.penModeIndex;
    c.PenstyleIndex = s.penstyleIndex;
    c.PatternIndex = s.patternIndex;
    c.InkColour = s.surface.FillColor;
    c.colours = s.colour;
    c.twist = s.twist;
    c.boxes = s.boxes;
    return c;
}

void writeState(const StepState& s, std::vector<std::string>& out) {
    // The state opens with the parameter lines, of which the reader takes exactly
    // kParameterLineCount before the "controls" line.
    const std::vector<std::string> parameterLines = parameterFileLines(parameterContent(s));
    out.insert(out.end(), parameterLines.begin(), parameterLines.end());
    std::string controls = "controls";
    Append{controls}(s.penModeIndex);
    Append{controls}(s.penstyleIndex);
    Append{controls}(s.patternIndex);
    eachBox(s.boxes, Append{controls});
    out.push_back(std::move(controls));
    // As the file gives them back: a character beyond Latin-1 becomes "?".
    const FieldTexts readBack = textsReadBack(splitTextLines(joinTextLines(parameterLines)));
    for (size_t i = 0; i < kFieldCount; ++i) {
        if (readBack.text[i] != s.texts.text[i]) {
            out.push_back("text " + std::to_string(i) + " " + escaped(s.texts.text[i]));
        }
    }
    out.push_back(valuesLine("prepared", s.figure, [](auto& f, auto v) { eachPrepared(f, v); }));
    out.push_back(valuesLine("colours", s.colour, [](auto& c, auto v) { eachColour(c, v); }));
    out.push_back(valuesLine("twist", s.twist, [](auto& t, auto v) { eachTwist(t, v); }));
    out.push_back(valuesLine("run", s.run, [](auto& r, auto v) { eachRun(r, v); }));
    // The random state is written in base 16, which the reader parses back with from_chars in base
    // 16.
    char hex[17];
    const auto r = std::to_chars(hex, hex + sizeof hex, s.random, 16);
    out.push_back("random " + std::string(hex, r.ptr));
    out.push_back(valuesLine("surface", s.surface, [](auto& p, auto v) { eachSurface(p, v); }));
    out.push_back(valuesLine("size", s.window, [](auto& w, auto v) { eachWindow(w, v); }));
    out.push_back(s.CoverOnClean ? "cover 1" : "cover 0");
}

// Not padded base64: each pixel's low 24 bits become four 6-bit digits, so no padding is needed
// and the top byte is dropped. Example: 0xFF0000 gives digits 63, 48, 0, 0, which is "/wAA".
std::string base64(const std::vector<uint32_t>& pixels) {
    static constexpr char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve(pixels.size() * 4);
    // Each pixel is three bytes, red, green, blue: four digits a pixel.
    for (const uint32_t p : pixels) {
        const uint32_t bits = p & 0xFFFFFFu;
        out += kDigits[(bits >> 18) & 63];
        out += kDigits[(bits >> 12) & 63];
        out += kDigits[(bits >> 6) & 63];
        out += kDigits[bits & 63];
    }
    return out;
}

// Declared ahead because writeFigure and writeStep call each other for steps nested inside a
// yield.
void writeStep(const engine::Step& step, std::vector<std::string>& out);

void writeFigure(const engine::FigureStep& figure, std::vector<std::string>& out) {
    out.emplace_back("figure");
    writeState(figure.state, out);
    // Each yield holds its steps, then an optional "after" state, then "end yield"; the reader
    // refuses any step that follows the "after" state.
    for (const engine::FigureYield& y : figure.yields) {
        out.push_back("yield " + std::to_string(y.index) + (y.stop ? " 1" : " 0"));
        for (const engine::Step& step : y.during) writeStep(step, out);
        if (y.after) {
            out.emplace_back("after");
            writeState(*y.after, out);
        }
        out.emplace_back("end yield");
    }
    out.emplace_back("end figure");
}

void writeStep(const engine::Step& step, std::vector<std::string>& out) {
    if (const auto* figure = std::get_if<engine::FigureStep>(&step)) {
        writeFigure(*figure, out);
    } else if (const auto* mark = std::get_if<engine::MarkStep>(&step)) {
        std::string line = "mark";
        // button and keys pass through int, so both are written as plain integers.
        for (const int v : {mark->button, mark->keys}) Append{line}(v);
        Append{line}(mark->x);
        Append{line}(mark->y);
        Append{line}(mark->pen.penstyle);
        Append{line}(mark->pen.fillStyle);
        out.push_back(std::move(line));
        out.push_back("pen-size " + escaped(mark->pen.penSizeText));
        writeState(mark->state, out);
    } else if (const auto* background = std::get_if<engine::BackgroundStep>(&step)) {
        // "all" when the painting ran to the end, otherwise the number of columns painted, which
        // the reader requires to be 1 or more.
        out.push_back("background " +
                      (background->stoppedAfter ? std::to_string(*background->stoppedAfter)
                                                : std::string("all")) +
                      " " + std::to_string(background->widthField));
        writeState(background->state, out);
    } else if (const auto* clean = std::get_if<engine::CleanStep>(&step)) {
        out.emplace_back("clean");
        writeState(clean->state, out);
    } else if (const auto* picture = std::get_if<engine::PictureStep>(&step)) {
        out.push_back("picture " + std::to_string(picture->picture.width) + " " +
                      std::to_string(picture->picture.height));
        writeState(picture->state, out);
        const std::string digits = base64(picture->picture.pixels);
        // The last pixel line holds what remains and may be shorter than 76 digits.
        for (size_t at = 0; at < digits.size(); at += kBase64LineLength) {
            out.push_back(digits.substr(at, kBase64LineLength));
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Reading

// What is wrong, and on which line (counted from 1).
struct Damage {
    size_t line;
    std::string what;
};

// Splits on single blanks and drops empty words, so leading, trailing and repeated blanks do not
// count: "a  b " gives "a" and "b". The views point into `line`, which must outlive them.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t at = 0;
    while (at < line.size()) {
        const size_t end = std::min(line.find(' ', at), line.size());
        if (end > at) out.push_back(line.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

// m_at is the index of the next line; right after next() it equals the 1-based number of the line
// just read, and that is the number fail reports.
class Reader {
public:
    explicit Reader(const std::vector<std::string>& lines) : m_lines(lines) {}

    Composition read() {
        const std::string& first = next("the version line");
        // rfind at position 0 tests whether the line begins with the prefix.
        if (first.rfind(kVersionPrefix, 0) != 0) {
            fail("not a Curvana composition: the first line must read \"" +
                 std::string(kCompositionVersionLine) + "\"");
        }
        if (first != kCompositionVersionLine) {
            fail("a composition of version \"" + first.substr(kVersionPrefix.size()) +
                 "\", which this Curvana cannot read (it reads \"" +
                 std::string(kCompositionVersionLine) + "\")");
        }
        Composition c;
        values(keyed("window"), "window", c.window, [](auto& w, auto v) { eachWindow(w, v); });
        // Checks the window size before any step is read, as state() does for each step's own size
        // line.
        checkWindow(c.window);
        while (m_at < m_lines.size()) c.record.append(step(false));
        return c;
    }

private:
    // Every Reader fault leaves through this throw; only readCompositionLines catches Damage.
    [[noreturn]] void fail(const std::string& what) const { throw Damage{m_at, what}; }

    const std::string& next(const char* expected) {
        if (m_at >= m_lines.size()) {
            // Moving one past the end makes the reported line the one after the last line of the
            // file.
            ++m_at;
            fail(std::string("the file ends where ") + expected + " should follow");
        }
        return m_lines[m_at++];
    }

    // The next line, which must begin with `key`; its words after the key.
    std::vector<std::string_view> keyed(std::string_view key) {
        const std::string expected = "a \"" + std::string(key) + "\" line";
        const std::string& line = next(expected.c_str());
        std::vector<std::string_view> w = words(line);
        if (w.empty() || w[0] != key) fail(expected + " was expected, not \"" + line + "\"");
        w.erase(w.begin());
        return w;
    }

    // The rest of the line after "key ", for lines that hold a text.
    std::string_view textAfter(std::string_view key) {
        const std::string expected = "a \"" + std::string(key) + "\" line";
        const std::string& line = next(expected.c_str());
        // Accepts "key text" or the bare key, which gives an empty text.
        if (line.rfind(std::string(key) + " ", 0) != 0 && line != key) {
            fail(expected + " was expected, not \"" + line + "\"");
        }
        // The min keeps substr inside the line when only the bare key is present.
        return std::string_view(line).substr(std::min(line.size(), key.size() + 1));
    }

    template <class T>
    void number(std::string_view word, T& value) const {
        if constexpr (std::is_same_v<T, bool>) {
            if (word != "0" && word != "1") fail("\"" + std::string(word) + "\" is not 0 or 1");
            value = word == "1";
        } else {
            const char* end = word.data() + word.size();
            // The whole word must be consumed, and a value out of range for T sets an error, so
            // "12x" and numbers too large for the field both fail.
            const std::from_chars_result r = std::from_chars(word.data(), end, value);
            if (r.ec != std::errc() || r.ptr != end) {
                fail("\"" + std::string(word) + "\" is not a number of its kind");
            }
        }
    }

    // Reads the words into the fields that `each` lists, which must be as many.
    template <class T, class Each>
    void values(const std::vector<std::string_view>& w, std::string_view key, T& target,
                Each each) {
        size_t count = 0;
        // The first pass only counts the fields, so a wrong count fails before any field is
        // written and before w[i++] could run past the words.
        each(target, [&](auto&) { ++count; });
        if (w.size() != count) {
            fail("\"" + std::string(key) + "\" holds " + std::to_string(count) + " values, not " +
                 std::to_string(w.size()));
        }
        size_t i = 0;
        each(target, [&](auto& field) { number(w[i++], field); });
    }

    template <class T, class Each>
    void valuesLine(std::string_view key, T& target, Each each) {
        values(keyed(key), key, target, each);
    }

    void checkWindow(const engine::WindowSize& w) const {
        // Twips may be 1 to 32767 each way and pixels 1 to 16384 each way; either check failing
        // rejects the file.
        const bool twips = w.widthTwips >= 1 && w.widthTwips <= 32767 && w.heightTwips >= 1 &&
                           w.heightTwips <= 32767;
        const bool pixels = w.pixelWidth >= 1 && w.pixelWidth <= 16384 && w.pixelHeight >= 1 &&
                            w.pixelHeight <= 16384;
        if (!twips || !pixels) fail("the window size is out of range");
    }

    // "\\" gives a backslash and "\x" with two hex digits gives that byte; a lone or trailing
    // backslash, or one followed by anything else, sets ok to false and returns an empty string.
    static std::string unescaped(std::string_view text, bool& ok) {
        std::string out;
        ok = true;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] != '\\') {
                out += text[i];
                continue;
            }
            if (i + 1 < text.size() && text[i + 1] == '\\') {
                out += '\\';
                ++i;
                continue;
            }
            unsigned value = 0;
            // i + 3 < size ensures both hex digits exist; from_chars must consume both, so "\x4"
            // followed by a non-hex character fails.
            if (i + 3 < text.size() && text[i + 1] == 'x' &&
                std::from_chars(text.data() + i + 2, text.data() + i + 4, value, 16).ptr ==
                    text.data() + i + 4) {
                out += static_cast<char>(value);
                i += 3;
                continue;
            }
            ok = false;
            return {};
        }
        return out;
    }

    std::string text(std::string_view escapedText) const {
        bool ok = false;
        std::string t = unescaped(escapedText, ok);
        if (!ok) fail("a \"\\\" in a text is neither \"\\\\\" nor \"\\x\" and two hex digits");
        return t;
    }

    StepState state() {
        StepState s;
        const size_t first = m_at;
        // Counts the lines left without unsigned underflow, since min keeps the subtraction from
        // going below zero even if m_at ran past the end.
        if (m_lines.size() - std::min(m_at, m_lines.size()) < size_t(kParameterLineCount)) {
            m_at = m_lines.size() + 1;
            fail("the file ends inside the parameter lines of line " + std::to_string(first + 1));
        }
        const std::vector<std::string> parameterLines(
            m_lines.begin() + static_cast<std::ptrdiff_t>(m_at),
            m_lines.begin() + static_cast<std::ptrdiff_t>(m_at + kParameterLineCount));
        // The texts start as the parameter lines give them back; the "text" lines below then
        // override single fields.
        s.texts = textsReadBack(parameterLines);
        m_at += kParameterLineCount;

        const std::vector<std::string_view> controls = keyed("controls");
        // A local struct gathers the three list indices and the boxes, so the single "controls"
        // line is read in one values() call.
        struct Lists {
            int32_t penMode = 0, penstyle = 0, pattern = 0;
            OptionBoxes boxes;
        } lists;
        values(controls, "controls", lists, [](auto& l, auto v) {
            v(l.penMode), v(l.penstyle), v(l.pattern);
            eachBox(l.boxes, v);
        });
        s.penModeIndex = lists.penMode;
        s.penstyleIndex = lists.penstyle;
        s.patternIndex = lists.pattern;
        s.boxes = lists.boxes;

        // Any number of "text" lines may follow, in any order; a later line for the same field
        // wins. Example: "text 3 hello world" sets field 3 to "hello world".
        while (m_at < m_lines.size() && m_lines[m_at].rfind("text ", 0) == 0) {
            const std::string_view rest = std::string_view(m_lines[m_at]).substr(5);
            ++m_at;
            const size_t blank = rest.find(' ');
            size_t field = 0;
            const std::string_view number = rest.substr(0, blank);
            if (std::from_chars(number.data(), number.data() + number.size(), field).ptr !=
                    number.data() + number.size() ||
                number.empty() || field >= kFieldCount || blank == std::string_view::npos) {
                fail("\"text\" needs a field number from 0 to " + std::to_string(kFieldCount - 1) +
                     " and a blank before its text");
            }
            s.texts.text[field] = text(rest.substr(blank + 1));
        }
        valuesLine("prepared", s.figure, [](auto& f, auto v) { eachPrepared(f, v); });
        valuesLine("colours", s.colour, [](auto& c, auto v) { eachColour(c, v); });
        valuesLine("twist", s.twist, [](auto& t, auto v) { eachTwist(t, v); });
        valuesLine("run", s.run, [](auto& r, auto v) { eachRun(r, v); });
        const std::vector<std::string_view> random = keyed("random");
        // Exactly one word, read whole as a base-16 number.
        if (random.size() != 1 ||
            std::from_chars(random[0].data(), random[0].data() + random[0].size(), s.random, 16)
                    .ptr != random[0].data() + random[0].size()) {
            fail("\"random\" holds one hexadecimal number");
        }
        valuesLine("surface", s.surface, [](auto& p, auto v) { eachSurface(p, v); });
        valuesLine("size", s.window, [](auto& w, auto v) { eachWindow(w, v); });
        checkWindow(s.window);
        const std::vector<std::string_view> cover = keyed("cover");
        if (cover.size() != 1) fail("\"cover\" holds one value, 0 or 1");
        number(cover[0], s.CoverOnClean);
        return s;
    }

    // Each kind checks its own word count: a figure and a clean take none, background and picture
    // take exactly two, and a mark's count is checked by values().
    engine::Step step(bool insideFigure) {
        const std::string& line = next("a step");
        const std::vector<std::string_view> w = words(line);
        const std::string_view kind = w.empty() ? std::string_view() : w[0];
        // The words after the kind; empty when the line is blank, which then fails below.
        const std::vector<std::string_view> args(w.begin() + (w.empty() ? 0 : 1), w.end());
        if (kind == "figure" && args.empty()) {
            if (insideFigure) fail("a figure cannot be drawn while a figure is drawn");
            return figure();
        }
        if (kind == "mark") {
            engine::MarkStep mark;
            values(args, "mark", mark, [](auto& m, auto v) {
                v(m.button), v(m.keys), v(m.x), v(m.y), v(m.pen.penstyle), v(m.pen.fillStyle);
            });
            mark.pen.penSizeText = text(textAfter("pen-size"));
            mark.state = state();
            return mark;
        }
        if (kind == "background" && args.size() == 2) {
            engine::BackgroundStep background;
            if (args[0] != "all") {
                int32_t columns = 0;
                number(args[0], columns);
                if (columns < 1) fail("a stopped painting has painted one column or more");
                background.stoppedAfter = columns;
            }
            number(args[1], background.widthField);
            background.state = state();
            return background;
        }
        if (kind == "clean" && args.empty()) return engine::CleanStep{state()};
        if (kind == "picture" && args.size() == 2) return picture(args);
        // fail never returns, so no value is needed after it.
        fail("\"" + line + "\" is no step (figure, mark, background, clean or picture)");
    }

    engine::FigureStep figure() {
        engine::FigureStep figure;
        figure.state = state();
        for (;;) {
            const std::string& line = next("\"end figure\"");
            if (line == "end figure") return figure;
            const std::vector<std::string_view> w = words(line);
            if (w.size() != 3 || w[0] != "yield") {
                fail("\"yield\" or \"end figure\" was expected, not \"" + line + "\"");
            }
            engine::FigureYield y;
            number(w[1], y.index);
            number(w[2], y.stop);
            // Yield indices start at 0 or more and rise strictly, e.g. 0, 2, 5; a repeated or
            // falling index fails.
            if (y.index < 0 || (!figure.yields.empty() && y.index <= figure.yields.back().index)) {
                fail("the yields of a figure come in increasing order from 0");
            }
            for (;;) {
                // next() is called here only to fail with the end-of-file message; otherwise the
                // line is looked at without being consumed, so step() can read it.
                if (m_at >= m_lines.size()) next("\"end yield\"");
                const std::string& inner = m_lines[m_at];
                if (inner == "end yield") {
                    ++m_at;
                    break;
                }
                if (inner == "after") {
                    ++m_at;
                    if (y.after) fail("a yield has one \"after\" state");
                    y.after = state();
                    continue;
                }
                // The "after" state must be the last thing in a yield, just before "end yield".
                if (y.after) fail("\"end yield\" was expected after the \"after\" state");
                y.during.push_back(step(true));
            }
            figure.yields.push_back(std::move(y));
        }
    }

    engine::PictureStep picture(const std::vector<std::string_view>& args) {
        engine::PictureStep picture;
        number(args[0], picture.picture.width);
        number(args[1], picture.picture.height);
        // The product is taken in 64 bits so 16384 × 16384 cannot overflow; the limit is on the
        // pixel count.
        const int64_t count = int64_t{picture.picture.width} * picture.picture.height;
        if (picture.picture.width < 1 || picture.picture.height < 1 || count > kMaxPicturePixels) {
            fail("a picture is 1 to 16384 pixels each way");
        }
        picture.state = state();
        const size_t digits = static_cast<size_t>(count) * 4;
        // Example: 100 × 50 pixels give 20000 digits, so 264 lines: 263 of 76 digits and a last
        // one of 12.
        const size_t lineCount = (digits + kBase64LineLength - 1) / kBase64LineLength;
        // Checks that all pixel lines are present before resizing the pixel buffer.
        if (m_lines.size() - m_at < lineCount) {
            m_at = m_lines.size() + 1;
            fail("the file ends inside the picture's pixels");
        }
        picture.picture.pixels.resize(static_cast<size_t>(count));
        size_t pixel = 0;
        uint32_t bits = 0;
        int held = 0;
        for (size_t l = 0; l < lineCount; ++l) {
            const std::string& line = m_lines[m_at++];
            const size_t expected =
                l + 1 < lineCount ? kBase64LineLength : digits - l * kBase64LineLength;
            if (line.size() != expected) {
                fail("a line of the picture's pixels holds " + std::to_string(expected) +
                     " characters, not " + std::to_string(line.size()));
            }
            for (const char c : line) {
                int v = -1;
                if (c >= 'A' && c <= 'Z') v = c - 'A';
                if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
                if (c >= '0' && c <= '9') v = c - '0' + 52;
                if (c == '+') v = 62;
                if (c == '/') v = 63;
                if (v < 0) fail("the picture's pixels hold \"" + std::string(1, c) + "\"");
                // Four digits make one 24-bit pixel; since 76 and every digit count are multiples
                // of 4, a pixel never straddles two lines.
                bits = (bits << 6) | static_cast<uint32_t>(v);
                if (++held == 4) {
                    picture.picture.pixels[pixel++] = bits & 0xFFFFFFu;
                    bits = 0;
                    held = 0;
                }
            }
        }
        return picture;
    }

    const std::vector<std::string>& m_lines;
    size_t m_at = 0;
};

}  // namespace

// Writes the version line, the window line, then every recorded step in order, the layout
// Reader::read expects.
std::vector<std::string> compositionLines(const Composition& composition) {
    std::vector<std::string> out;
    out.emplace_back(kCompositionVersionLine);
    out.push_back(
        valuesLine("window", composition.window, [](auto& w, auto v) { eachWindow(w, v); }));
    for (const engine::Step& step : composition.record.steps()) writeStep(step, out);
    return out;
}

void writeCompositionFile(const std::string& path, const Composition& composition) {
    writeTextLines(path, compositionLines(composition));
}

CompositionRead readCompositionLines(const std::vector<std::string>& lines) {
    try {
        return {Reader(lines).read(), {}};
    } catch (const Damage& d) {
        return {std::nullopt, "line " + std::to_string(d.line) + ": " + d.what};
    }
}

CompositionRead readCompositionFile(const std::string& path) {
    std::vector<std::string> lines;
    try {
        lines = readTextLines(path);
    } catch (const RuntimeError& e) {
        // A file that cannot be read gives the error's description with no line number.
        return {std::nullopt, e.description()};
    }
    return readCompositionLines(lines);
}

bool looksLikeComposition(const std::string& path) {
    try {
        // Reads only the first line; true for any version behind the prefix, including one that
        // read() would refuse.
        const std::vector<std::string> first = readTextLines(path, 1);
        return !first.empty() && first[0].rfind(kVersionPrefix, 0) == 0;
    } catch (const RuntimeError&) {
        return false;
    }
}

}  // namespace curvana::files
