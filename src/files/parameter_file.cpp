/*
 * Turns a parameter file's 89 lines into a list of load actions, and turns a figure's content back
 * into those lines. A table of rows gives each line a kind, a target and a written form. lineText
 * walks the table for writing, and the Reader walks it for reading, turning each line into
 * PutFieldText, StoreSetting, SelectEntry and similar actions that the caller applies later in
 * list order. Plain values reach their homes through slotOf, which both writing (settingValue) and
 * applying (storeSetting) use; fitTo checks a read number against the slot's type before any
 * action is made. Short files stop at fixed group borders, and some borders add actions of their
 * own.
 */
#include "files/parameter_file.h"

#include <array>

#include "base/numbers.h"
#include "base/runtime_error.h"
#include "files/text_file.h"

namespace curvana::files {

namespace {

using curvana::Field;

// ---------------------------------------------------------------------------------------------
// The homes of the plain values

using Slot = std::variant<int16_t*, int32_t*, float*, bool*>;

// Maps each setting to the member of `t` that holds it. The pointer's alternative in Slot is what
// gives the setting its type for fitting, writing and storing. A new Setting needs a case here, or
// it falls through to the final return.
Slot slotOf(Setting s, SettingTargets t) {
    ColourSettings& c = t.colours;
    TwistSettings& w = t.twist;
    switch (s) {
        case Setting::CurrentColour:
            return &t.CurrentColour;
        case Setting::RedMinimum:
            return &c.Red.Minimum;
        case Setting::RedMaximum:
            return &c.Red.Maximum;
        case Setting::RedContrast:
            return &c.Red.Contrast;
        case Setting::RedRandomize:
            return &c.Red.Randomize;
        case Setting::RedEffect:
            return &c.Red.Effect;
        case Setting::GreenMinimum:
            return &c.Green.Minimum;
        case Setting::GreenMaximum:
            return &c.Green.Maximum;
        case Setting::GreenContrast:
            return &c.Green.Contrast;
        case Setting::GreenRandomize:
            return &c.Green.Randomize;
        case Setting::GreenEffect:
            return &c.Green.Effect;
        case Setting::BlueMinimum:
            return &c.Blue.Minimum;
        case Setting::BlueMaximum:
            return &c.Blue.Maximum;
        case Setting::BlueContrast:
            return &c.Blue.Contrast;
        case Setting::BlueRandomize:
            return &c.Blue.Randomize;
        case Setting::BlueEffect:
            return &c.Blue.Effect;
        case Setting::ReverseX:
            return &c.ReverseX;
        case Setting::ReverseY:
            return &c.ReverseY;
        case Setting::ColourRotate:
            return &c.Rotate;
        case Setting::EffectX:
            return &w.EffectX;
        case Setting::EffectY:
            return &w.EffectY;
        case Setting::XValue:
            return &w.XValue;
        case Setting::YValue:
            return &w.YValue;
        case Setting::XFac1:
            return &w.XFac[0];
        case Setting::YFac1:
            return &w.YFac[0];
        case Setting::XFac2:
            return &w.XFac[1];
        case Setting::YFac2:
            return &w.YFac[1];
        case Setting::XFac3:
            return &w.XFac[2];
        case Setting::YFac3:
            return &w.YFac[2];
        case Setting::XFac4:
            return &w.XFac[3];
        case Setting::YFac4:
            return &w.YFac[3];
        case Setting::XFac5:
            return &w.XFac[4];
        case Setting::YFac5:
            return &w.YFac[4];
        case Setting::RedEndMinimum:
            return &c.Red.EndMinimum;
        case Setting::RedEndMaximum:
            return &c.Red.EndMaximum;
        case Setting::RedEndContrast:
            return &c.Red.EndContrast;
        case Setting::RedEndRandomize:
            return &c.Red.EndRandomize;
        case Setting::GreenEndMinimum:
            return &c.Green.EndMinimum;
        case Setting::GreenEndMaximum:
            return &c.Green.EndMaximum;
        case Setting::GreenEndContrast:
            return &c.Green.EndContrast;
        case Setting::GreenEndRandomize:
            return &c.Green.EndRandomize;
        case Setting::BlueEndMinimum:
            return &c.Blue.EndMinimum;
        case Setting::BlueEndMaximum:
            return &c.Blue.EndMaximum;
        case Setting::BlueEndContrast:
            return &c.Blue.EndContrast;
        case Setting::BlueEndRandomize:
            return &c.Blue.EndRandomize;
        case Setting::Xstep:
            return &c.Xstep;
        case Setting::Ystep:
            return &c.Ystep;
        case Setting::Width:
            return &c.Width;
    }
    return &t.CurrentColour;  // not reached: every setting is listed above
}

// The slot of a setting in throw-away homes: only its type matters.
Slot typeOf(Setting s) {
    // These homes live only for this call. The returned pointer must never be followed; only its
    // alternative is inspected.
    Rgb colour = 0;
    ColourSettings colours;
    TwistSettings twist;
    return slotOf(s, {colour, colours, twist});
}

// The usual visitor helper: one object whose call operator is overloaded by each lambda given, so
// std::visit picks the lambda by the slot's pointer type.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// The number rounded or narrowed to the type of the setting; nothing when it does not fit.
std::optional<double> fitTo(Setting s, double v) {
    // A number that the setting's type cannot hold gives nothing, and the line then leaves that
    // setting as it is. The fitted number goes back into a double so that StoreSetting can carry a
    // value of any type.
    return std::visit(Overloaded{
                          [v](int16_t*) -> std::optional<double> {
                              int16_t r;
                              if (!tryCInt(v, r)) return std::nullopt;
                              return r;
                          },
                          [v](int32_t*) -> std::optional<double> {
                              int32_t r;
                              if (!tryCLng(v, r)) return std::nullopt;
                              return r;
                          },
                          [v](float*) -> std::optional<double> {
                              // A NaN from psingle is taken as a number that does not fit, so the
                              // setting stays as it is.
                              const float f = psingle(v);
                              if (std::isnan(f)) return std::nullopt;
                              return f;
                          },
                          [v](bool*) -> std::optional<double> { return v != 0 ? 1.0 : 0.0; },
                      },
                      typeOf(s));
}

// ---------------------------------------------------------------------------------------------
// The lines

enum class Kind {
    CheckedField,   // field text with the load check
    PlainField,     // field text without it
    Value,          // a plain value
    Background,     // BackgroundColour and the drawing window's background
    List,           // a list position
    Ink,            // the drawing window's FillColor
    MirrorMinimum,  // a channel's Minimum and mirror flag
    Box,            // an option box
    BothEffects,    // EffectX and EffectY
};

// How a line's value is written. FieldText is a field's text with commas turned to points, RawText
// is the field's text as it stands, Integer is a truncated whole number, General is a float with
// "." as the point, and Spaced goes through formatSpaced. Reading does not look at the form.
enum class Form { FieldText, RawText, Integer, General, Spaced };

struct Row {
    Kind kind;
    // Holds the enum value cast to int; the kind says which enum to cast it back to. Background,
    // Ink and BothEffects rows leave it 0 and never read it.
    int target;  // Field, Setting, PenList or OptionBox, as the kind says
    Form form;
};

// Rows made here put their text with checkedText set, so the applier runs the load check on it.
constexpr Row checked(Field f) {
    return {Kind::CheckedField, static_cast<int>(f), Form::FieldText};
}
constexpr Row plain(Field f, Form form) {
    return {Kind::PlainField, static_cast<int>(f), form};
}
constexpr Row value(Setting s, Form form) {
    return {Kind::Value, static_cast<int>(s), form};
}
constexpr Row list(PenList l) {
    return {Kind::List, static_cast<int>(l), Form::Integer};
}
constexpr Row box(OptionBox b) {
    return {Kind::Box, static_cast<int>(b), Form::Integer};
}
constexpr Row mirrorMinimum(Setting minimum) {
    return {Kind::MirrorMinimum, static_cast<int>(minimum), Form::Integer};
}
constexpr Row spaced(Setting s) {
    return value(s, Form::Spaced);
}

// Line n of the file is kRows[n - 1].
// clang-format off
constexpr std::array<Row, kParameterLineCount> kRows = {
    /*  1 */ checked(Field::AmplitudeX),
    /*  2 */ checked(Field::FrequencyX),
    /*  3 */ checked(Field::AmplitudeY),
    /*  4 */ checked(Field::FrequencyY),
    /*  5 */ checked(Field::Power1X),
    /*  6 */ checked(Field::Power2X),
    /*  7 */ checked(Field::Power1Y),
    /*  8 */ checked(Field::Power2Y),
    /*  9 */ checked(Field::RotationX),
    /* 10 */ checked(Field::StretchX),
    /* 11 */ checked(Field::RotationY),
    /* 12 */ checked(Field::StretchY),
    /* 13 */ spaced(Setting::CurrentColour),
    /* 14 */ Row{Kind::Background, 0, Form::Spaced},
    /* 15 */ checked(Field::RadiusX),
    /* 16 */ checked(Field::RadiusY),
    /* 17 */ checked(Field::OffsetX),
    /* 18 */ checked(Field::OffsetY),
    /* 19 */ checked(Field::PenSize),
    /* 20 */ checked(Field::StepSize),
    /* 21 */ checked(Field::Times),
    /* 22 */ checked(Field::SpiralFixedX),
    /* 23 */ checked(Field::SpiralFixedY),
    /* 24 */ checked(Field::SpiralMoveX),
    /* 25 */ checked(Field::SpiralMoveY),
    /* 26 */ plain(Field::PenStyleValue, Form::FieldText),
    /* 27 */ list(PenList::PenMode),
    /* 28 */ list(PenList::Penstyle),
    /* 29 */ mirrorMinimum(Setting::RedMinimum),
    /* 30 */ value(Setting::RedMaximum, Form::Integer),
    /* 31 */ value(Setting::RedContrast, Form::General),
    /* 32 */ value(Setting::RedRandomize, Form::Integer),
    /* 33 */ value(Setting::RedEffect, Form::Integer),
    /* 34 */ mirrorMinimum(Setting::GreenMinimum),
    /* 35 */ value(Setting::GreenMaximum, Form::Integer),
    /* 36 */ value(Setting::GreenContrast, Form::General),
    /* 37 */ value(Setting::GreenRandomize, Form::Integer),
    /* 38 */ value(Setting::GreenEffect, Form::Integer),
    /* 39 */ mirrorMinimum(Setting::BlueMinimum),
    /* 40 */ value(Setting::BlueMaximum, Form::Integer),
    /* 41 */ value(Setting::BlueContrast, Form::General),
    /* 42 */ value(Setting::BlueRandomize, Form::Integer),
    /* 43 */ value(Setting::BlueEffect, Form::Integer),
    /* 44 */ list(PenList::Pattern),
    /* 45 */ Row{Kind::Ink, 0, Form::Integer},
    /* 46 */ plain(Field::VortaX, Form::RawText),
    /* 47 */ plain(Field::VortaY, Form::RawText),
    /* 48 */ plain(Field::VortaPowerX, Form::RawText),
    /* 49 */ plain(Field::VortaPowerY, Form::RawText),
    /* 50 */ plain(Field::CombineX, Form::RawText),
    /* 51 */ plain(Field::CombineY, Form::RawText),
    /* 52 */ box(OptionBox::AltPower),
    /* 53 */ box(OptionBox::AltSpiral),
    /* 54 */ box(OptionBox::CentreMirror),
    /* 55 */ box(OptionBox::XMirror),
    /* 56 */ box(OptionBox::YMirror),
    /* 57 */ box(OptionBox::Ribbon),
    /* 58 */ box(OptionBox::Squeeze),
    /* 59 */ box(OptionBox::Rotate),
    /* 60 */ box(OptionBox::Propeller),
    /* 61 */ box(OptionBox::Flower),
    /* 62 */ Row{Kind::BothEffects, 0, Form::Spaced},
    /* 63 */ spaced(Setting::XValue),        spaced(Setting::YValue),
    /* 65 */ spaced(Setting::XFac1),         spaced(Setting::YFac1),
    /* 67 */ spaced(Setting::XFac2),         spaced(Setting::YFac2),
    /* 69 */ spaced(Setting::XFac3),         spaced(Setting::YFac3),
    /* 71 */ spaced(Setting::XFac4),         spaced(Setting::YFac4),
    /* 73 */ spaced(Setting::XFac5),         spaced(Setting::YFac5),
    /* 75 */ spaced(Setting::RedEndMinimum),   spaced(Setting::RedEndMaximum),
    /* 77 */ spaced(Setting::RedEndContrast),  spaced(Setting::RedEndRandomize),
    /* 79 */ spaced(Setting::GreenEndMinimum), spaced(Setting::GreenEndMaximum),
    /* 81 */ spaced(Setting::GreenEndContrast), spaced(Setting::GreenEndRandomize),
    /* 83 */ spaced(Setting::BlueEndMinimum),  spaced(Setting::BlueEndMaximum),
    /* 85 */ spaced(Setting::BlueEndContrast), spaced(Setting::BlueEndRandomize),
    /* 87 */ spaced(Setting::Xstep),
    /* 88 */ spaced(Setting::Ystep),
    /* 89 */ spaced(Setting::Width),
};
// clang-format on

const Row& rowOf(int line) {
    // Takes line numbers 1 to kParameterLineCount; readParameterLines only ever asks for those.
    return kRows[static_cast<size_t>(line - 1)];
}

// The mirror flag that shares a line with a channel's Minimum.
Setting mirrorFlagOf(Setting minimum) {
    switch (minimum) {
        case Setting::RedMinimum:
            return Setting::ReverseX;
        case Setting::GreenMinimum:
            return Setting::ReverseY;
        // Blue's Minimum pairs with ColourRotate. Any setting other than RedMinimum and
        // GreenMinimum gets this flag, and the rows only pass BlueMinimum here.
        default:
            return Setting::ColourRotate;
    }
}

// Indexed by an OptionBox's value, so this order must follow OptionBox's order; the row for
// OptionBox::Flower picks the last entry.
constexpr std::array<bool OptionBoxes::*, 10> kBoxMembers = {
    &OptionBoxes::AltPower, &OptionBoxes::AltSpiral, &OptionBoxes::CentreMirror,
    &OptionBoxes::XMirror,  &OptionBoxes::YMirror,   &OptionBoxes::Ribbon,
    &OptionBoxes::Squeeze,  &OptionBoxes::Rotate,    &OptionBoxes::Propeller,
    &OptionBoxes::Flower,
};

// ---------------------------------------------------------------------------------------------
// Writing

std::string integerText(double v) {
    // The cast truncates toward zero: 2.9 is written as "2" and -2.9 as "-2".
    return std::to_string(static_cast<int64_t>(v));
}

std::string valueText(Setting s, double v, Form form) {
    // Spaced writes floats and whole numbers differently, so the setting's type is looked up from
    // its slot rather than from the value.
    const bool isSingle = std::holds_alternative<float*>(typeOf(s));
    switch (form) {
        case Form::General:
            return formatSingle(static_cast<float>(v), '.');
        case Form::Spaced:
            return isSingle ? formatSpaced(static_cast<float>(v))
                            : formatSpaced(static_cast<int64_t>(v));
        default:
            return integerText(v);
    }
}

std::string lineText(const Row& row, const ParameterFileContent& c, SettingTargets values) {
    switch (row.kind) {
        case Kind::CheckedField:
        case Kind::PlainField: {
            std::string text = c.fields.text[static_cast<size_t>(row.target)];
            if (row.form == Form::FieldText) CommaToPoint(text);
            return text;
        }
        case Kind::Value: {
            const auto s = static_cast<Setting>(row.target);
            return valueText(s, settingValue(s, values), row.form);
        }
        case Kind::Background:
            return formatSpaced(static_cast<int64_t>(c.BackgroundColour));
        case Kind::List: {
            // Indexed by the row's PenList value, so PenMode, Penstyle and Pattern must stay the
            // first three values of PenList, in this order.
            const int32_t positions[] = {c.PenModeIndex, c.PenstyleIndex, c.PatternIndex};
            return std::to_string(positions[row.target]);
        }
        case Kind::Ink:
            return std::to_string(c.InkColour);
        case Kind::MirrorMinimum: {
            const auto minimum = static_cast<Setting>(row.target);
            const bool mirrored = settingValue(mirrorFlagOf(minimum), values) != 0;
            // A Minimum of 10 with its flag set is written as 10 - 256 = -246, and without the
            // flag as 10. The reader undoes this.
            return integerText(settingValue(minimum, values) - (mirrored ? 256 : 0));
        }
        case Kind::Box:
            // Boxes are written only as "1" or "0", although reading also accepts 2.
            return c.boxes.*kBoxMembers[static_cast<size_t>(row.target)] ? "1" : "0";
        case Kind::BothEffects:
            return formatSpaced(static_cast<int64_t>(c.twist.EffectX));
    }
    return {};
}

// ---------------------------------------------------------------------------------------------
// Reading

// The number at the start of the text; nothing when it lies beyond any number.
std::optional<double> numberOf(std::string_view text) {
    try {
        // Val reads the number at the start of the text. A RuntimeError from it turns into
        // nothing, so that line is skipped rather than failing the whole read.
        return Val(text);
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
}

std::optional<int32_t> longOf(std::string_view text) {
    const std::optional<double> v = numberOf(text);
    int32_t r;
    // Accepts only numbers that tryCLng can put into an int32_t; text that Val rejects gives
    // nothing as well.
    if (!v || !tryCLng(*v, r)) return std::nullopt;
    return r;
}

class Reader {
public:
    explicit Reader(const std::vector<std::string>& lines) : m_lines(lines) {}

    // readParameterLines uses this to decide where a short file stops.
    bool atEnd() const { return m_next >= m_lines.size(); }

    // The next line; past the end, the text of the last line read stays in use.
    const std::string& next() {
        // Past the end, the last line's text repeats. A file that ends inside a group feeds its
        // last line to every remaining line of that group, and a file with no lines feeds empty
        // texts.
        if (!atEnd()) m_current = m_lines[m_next++];
        return m_current;
    }

    // Reads lines first..last into their targets.
    void group(int first, int last) {
        // Each line is applied as soon as it is read, so the actions keep the file's line order.
        for (int line = first; line <= last; ++line) apply(rowOf(line), next());
    }

    void apply(const Row& row, const std::string& text) {
        switch (row.kind) {
            case Kind::CheckedField:
            case Kind::PlainField:
                put(static_cast<Field>(row.target), text, row.kind == Kind::CheckedField);
                break;
            case Kind::Value:
                if (const auto v = numberOf(text)) store(static_cast<Setting>(row.target), *v);
                break;
            case Kind::Background: {
                // A Background line always makes an action, even when its text holds no usable
                // number (colour empty). Value, List and Ink lines make nothing in that case.
                const std::optional<int32_t> colour = longOf(text);
                m_actions.emplace_back(SyncBackground{colour});
                break;
            }
            case Kind::List:
                if (const auto p = longOf(text)) {
                    m_actions.emplace_back(SelectEntry{static_cast<PenList>(row.target), *p});
                }
                break;
            case Kind::Ink:
                if (const auto colour = longOf(text)) m_actions.emplace_back(SetInkColour{*colour});
                break;
            case Kind::MirrorMinimum:
                if (const auto v = numberOf(text)) {
                    // One item: a Minimum that does not fit leaves the mirror flag as it is too.
                    const auto minimum = static_cast<Setting>(row.target);
                    // Example: -246 becomes -246 + 256 = 10 with the flag set, while 10 stays 10
                    // with the flag cleared. The flag's action comes before the Minimum's.
                    if (const auto fitted = fitTo(minimum, *v < 0 ? *v + 256 : *v)) {
                        store(mirrorFlagOf(minimum), *v < 0 ? 1 : 0);
                        m_actions.emplace_back(StoreSetting{minimum, *fitted});
                    }
                }
                break;
            case Kind::Box: {
                const std::optional<double> v = numberOf(text);
                int16_t state;
                // Only 0, 1 and 2 are accepted, and only 1 ticks the box; 2 clears it just as 0
                // does. Any other number leaves the box unchanged.
                if (v && tryCInt(*v, state) && state >= 0 && state <= 2) {
                    m_actions.emplace_back(
                        SetOptionBox{static_cast<OptionBox>(row.target), state == 1});
                }
                break;
            }
            case Kind::BothEffects:
                if (const auto v = numberOf(text)) {
                    store(Setting::EffectX, *v);
                    store(Setting::EffectY, *v);
                }
                break;
        }
    }

    void put(Field f, std::string text, bool checkedText) {
        m_actions.emplace_back(PutFieldText{f, std::move(text), checkedText});
    }

    void store(Setting s, double v) {
        if (const auto fitted = fitTo(s, v)) m_actions.emplace_back(StoreSetting{s, *fitted});
    }

    void select(PenList l, int32_t position) { m_actions.emplace_back(SelectEntry{l, position}); }

    void note(const std::string& text) {
        // A text made only of blanks makes no note.
        if (!trimBlanks(text).empty()) m_actions.emplace_back(ShowNote{text});
    }

    // Moves the actions out, which leaves the Reader's list in a valid but unspecified state, so
    // this is the last call on a Reader.
    std::vector<LoadAction> take() { return std::move(m_actions); }

private:
    const std::vector<std::string>& m_lines;
    size_t m_next = 0;
    std::string m_current;
    std::vector<LoadAction> m_actions;
};

// The fields that a file of 14 lines empties, in this order.
constexpr Field kLaterFields[] = {
    Field::RadiusX,      Field::RadiusY,       Field::OffsetX,     Field::OffsetY,
    Field::PenSize,      Field::StepSize,      Field::Times,       Field::SpiralFixedX,
    Field::SpiralFixedY, Field::SpiralMoveX,   Field::SpiralMoveY, Field::VortaX,
    Field::VortaY,       Field::VortaPowerX,   Field::VortaPowerY, Field::CombineX,
    Field::CombineY,     Field::PenStyleValue,
};
// The fields that a file ending at line 21 or 22 empties.
constexpr Field kSpiralFields[] = {
    Field::SpiralFixedX, Field::SpiralFixedY,  Field::SpiralMoveX,
    Field::SpiralMoveY,  Field::PenStyleValue,
};

// The groups after line 28, each read only when the file goes on.
struct Group {
    // Inclusive line numbers of the group's first and last line.
    int first, last;
};
// These are the borders at which a longer file may stop. After the group that ends at 61,
// readParameterLines also clears the twisting effects.
constexpr Group kLaterGroups[] = {{29, 43}, {44, 45}, {46, 58}, {59, 61},
                                  {62, 74}, {75, 86}, {87, 89}};

}  // namespace

// ---------------------------------------------------------------------------------------------

void storeSetting(const StoreSetting& action, SettingTargets targets) {
    // StoreSetting actions made by this file's reader carry values that have already passed fitTo
    // for their setting, so these casts only narrow values that are in range.
    std::visit(Overloaded{
                   [&](int16_t* p) { *p = static_cast<int16_t>(action.value); },
                   [&](int32_t* p) { *p = static_cast<int32_t>(action.value); },
                   [&](float* p) { *p = static_cast<float>(action.value); },
                   [&](bool* p) { *p = action.value != 0; },
               },
               slotOf(action.setting, targets));
}

double settingValue(Setting setting, SettingTargets targets) {
    // Every slot type converts to a double exactly, and a bool reads as 0 or 1.
    return std::visit([](auto* p) { return static_cast<double>(*p); }, slotOf(setting, targets));
}

std::vector<std::string> parameterFileLines(const ParameterFileContent& content) {
    // settingValue needs homes it may point into; a copy of the content's values serves.
    Rgb colour = content.CurrentColour;
    ColourSettings colours = content.colours;
    TwistSettings twist = content.twist;
    const SettingTargets values{colour, colours, twist};

    std::vector<std::string> lines;
    lines.reserve(kRows.size());
    // One line per row, in table order, so line n is always kRows[n - 1]'s text and the result
    // always has kParameterLineCount lines.
    for (const Row& row : kRows) lines.push_back(lineText(row, content, values));
    return lines;
}

std::vector<LoadAction> readParameterLines(const std::vector<std::string>& lines) {
    Reader r(lines);
    r.group(1, 14);
    if (r.atEnd()) {
        for (Field f : kLaterFields) r.put(f, "", false);
        return r.take();
    }
    r.group(15, 21);
    const std::string line22 = r.next();
    if (r.atEnd()) {
        for (Field f : kSpiralFields) r.put(f, "", false);
        r.select(PenList::PenMode, 0);
        r.select(PenList::Penstyle, 0);
        return r.take();
    }
    r.apply(rowOf(22), line22);
    r.group(23, 28);
    // Each later group is read only while lines remain. A file that ends between groups returns
    // what has been read so far, with no resets added.
    for (const Group& g : kLaterGroups) {
        if (r.atEnd()) return r.take();
        r.group(g.first, g.last);
        if (g.last == 61) {
            // A file that holds the boxes of lines 59 to 61 starts without twisting effects;
            // a longer file sets them again from line 62.
            r.store(Setting::EffectX, 0);
            r.store(Setting::EffectY, 0);
        }
    }
    // A line after the last row becomes a ShowNote action unless it is blank; nothing beyond that
    // line is read here.
    if (!r.atEnd()) r.note(r.next());
    return r.take();
}

void writeParameterFile(const std::string& path, const ParameterFileContent& content) {
    writeTextLines(path, parameterFileLines(content));
}

std::vector<LoadAction> readParameterFile(const std::string& path) {
    try {
        return readParameterLines(readTextLines(path, kParameterNoteLine));
    } catch (const RuntimeError&) {
        // Any RuntimeError while reading gives an empty list, so a file that cannot be read
        // changes nothing.
        return {};
    }
}

LoadCheck loadCheck(std::string_view text) {
    LoadCheck check;
    // A '<' or '/' anywhere in the text marks a sliders conflict, and a '<' also raises the
    // auto-clean question. A text with '<' sets both flags, while one with only '/' sets just the
    // first.
    check.slidersConflict = text.find_first_of("</") != std::string_view::npos;
    check.autoCleanQuestion = text.find('<') != std::string_view::npos;
    return check;
}

}  // namespace curvana::files
