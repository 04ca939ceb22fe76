#pragma once
// The Draw command: draws the figure the fields describe, or a family of figures when a field
// holds a series "start<step<end". The first field (in kSeriesFields order) whose text holds a
// "<" runs the series: its text is set to each value in turn and a full figure is drawn for
// it; afterwards the field gets its series text back. Failing that, a Pen size series draws
// from the thickest pen to the thinnest and blends the colours from their series end values
// (thickest figure) to the current ones (thinnest); a Pen size of "-n" means "1<2<n".
//
// Stopping: `stands` (set by the Stop button while a figure is being drawn) is checked after
// each figure and ends the series. A step of 0, or one too small to move the value, draws the
// same figure until Stop is pressed. The loop itself never lets window events run: the host's
// TegnFigur does (the drawing run yields at its progress checks and once at its end), which is
// how a Stop press reaches `stands`. A figure that fails is not drawn again with the same
// value, so a series that cannot move ends at its first failed figure instead of repeating it.
//
// Failure: a run-time error of the command itself (a series text with fewer than two "<", a
// Pen size series whose start and end are equal, an overflow while blending) puts the twelve
// colour values back, gives the series field its text back, and shows "An error has
// occurred", CR LF, the description. A failed figure is reported by preparation and the series
// goes on with its next value.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/colour_settings.h"
#include "base/fields.h"
#include "base/run_state.h"

namespace curvana::engine {

// The fields that may hold a series, in the order they are searched.
inline constexpr std::array<Field, 27> kSeriesFields = {
    Field::AmplitudeX,   Field::FrequencyX,   Field::AmplitudeY,  Field::FrequencyY,
    Field::Power1X,      Field::Power2X,      Field::RotationX,   Field::StretchX,
    Field::RotationY,    Field::StretchY,     Field::RadiusX,     Field::RadiusY,
    Field::Power1Y,      Field::Power2Y,      Field::OffsetX,     Field::OffsetY,
    Field::SpiralFixedX, Field::SpiralFixedY, Field::SpiralMoveX, Field::SpiralMoveY,
    Field::VortaX,       Field::VortaY,       Field::VortaPowerX, Field::VortaPowerY,
    Field::CombineX,     Field::CombineY,     Field::StepSize,
};

struct Series {
    double start = 0;
    double step = 0;
    double end = 0;
};

// Reads "start<step<end" ("." as decimal point). A text with fewer than two "<" throws
// RuntimeError 5.
Series parseSeries(std::string_view text);

// The value a series runs to: 0.0001 beyond its end in the direction of its step.
double seriesLimit(const Series& series);
// Whether a series value still lies within the limit.
inline bool withinSeries(const Series& series, double limit, double v) {
    return series.step >= 0 ? v <= limit : v >= limit;
}
// A Pen size text of "-n" stands for the series "1<2<n"; other texts stand for themselves.
std::string penSizeSeriesText(const std::string& text);
// A Pen size series runs from its larger value down to its smaller one: start and end are
// exchanged when the start is below the end (the new end rounded to a whole number) and the
// step is made negative. Throws RuntimeError 6 when that rounding overflows.
Series thickToThin(Series series);

// What one Draw command on these field texts would draw, worked out without drawing.
struct DrawPlan {
    // The series field (PenSize for a Pen size series); none for a single figure.
    std::optional<Field> seriesField;
    Series series;  // as the command runs it
    // The number of figures, counted up to limit + 1 at most.
    int64_t figures = 1;
    // A series whose value never moves (a step of 0, or one too small for its start): the
    // command repeats its figure until Stop is pressed.
    bool endless = false;
};
// Throws RuntimeError for a series text the command itself refuses (fewer than two "<"); a
// Pen size series from a value to the same value, which the command refuses at its first
// figure, has no figures.
DrawPlan planDrawCommand(const FieldTexts& texts, int64_t limit);

// What the Draw command needs from the parameter window.
class DrawCommandHost {
public:
    virtual ~DrawCommandHost() = default;

    virtual std::string fieldText(Field field) const = 0;
    // Sets a field's text; the window runs the field's change reaction as for any change.
    virtual void setFieldText(Field field, const std::string& text) = 0;
    // Prepares and draws one full figure (TegnFigur with IsPreview false); false when the
    // figure failed. Lets pending window events run while drawing.
    virtual bool TegnFigur() = 0;
    // The Preserve command.
    virtual void Preserve() = 0;
    virtual void showMessage(const std::string& text) = 0;
    virtual ColourSettings& colourSettings() = 0;
    virtual RunState& runState() = 0;
};

class DrawCommand {
public:
    explicit DrawCommand(DrawCommandHost& host) : m_host(host) {}

    // The Draw button's click; also run by start-up and by the Autorun button.
    void Command1_Click();

private:
    // The four colour values a Pen size series blends, per channel in blending order (red,
    // blue, green).
    struct BlendValues {
        int16_t Minimum;
        int16_t Maximum;
        float Contrast;
        int16_t Randomize;
    };
    using ColourValues = std::array<BlendValues, 3>;

    void ordinarySeries(Field field);
    void penSizeSeries(const std::string& text);
    // Draws one figure per value of the series; drawOne(v) returns whether the figure was drawn.
    template <class DrawOne>
    void runSeries(const Series& series, DrawOne drawOne);
    // Remembers a field's text and replaces its commas by points in the field itself.
    std::string pointSeriesText(Field field, const std::string& text);
    void blend(double v, const Series& series);

    ColourValues colourValues() const;
    void restoreColourValues(const ColourValues& values);

    DrawCommandHost& m_host;
    ColourValues m_remembered{};
    // The field whose text the command replaced, and that text, while a series runs.
    bool m_hasSeriesText = false;
    Field m_seriesField = Field::AmplitudeX;
    std::string m_seriesText;
};

}  // namespace curvana::engine
