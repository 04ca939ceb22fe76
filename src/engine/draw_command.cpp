/*
 * Parses series texts "start<step<end", predicts what the Draw command will draw, and runs it over
 * the host's fields. Command1_Click picks the first series field, then a Pen size series, then a
 * single figure. ordinarySeries and penSizeSeries record the field's text through pointSeriesText,
 * step through runSeries, and put that text back afterwards. A Pen size series blends the colour
 * settings for each figure against m_remembered, which the click fills first and the catch writes
 * back on failure.
 */
#include "engine/draw_command.h"

#include <cmath>

#include "base/error_message.h"
#include "base/numbers.h"
#include "base/runtime_error.h"
#include "engine/field_rules.h"

namespace curvana::engine {

namespace {

// The channels in the order the blending visits them.
constexpr std::array<Channel ColourSettings::*, 3> kBlendChannels = {
    &ColourSettings::Red, &ColourSettings::Blue, &ColourSettings::Green};

// A series runs 0.0001 beyond its end, so that a value that reaches the end only up to
// rounding (0.1 added ten times) is still drawn.
constexpr double kSeriesSlack = 0.0001;

RuntimeError invalidCallError() {
    return RuntimeError(err::kInvalidCall, "Invalid procedure call or argument");
}

}  // namespace

// Splits at the first two "<": "1<0.5<3" gives start 1, step 0.5, end 3, and everything after the
// second "<" goes to end.
Series parseSeries(std::string_view text) {
    const size_t first = text.find('<');
    if (first == std::string_view::npos) throw invalidCallError();
    const std::string_view rest = text.substr(first + 1);
    const size_t second = rest.find('<');
    if (second == std::string_view::npos) throw invalidCallError();
    Series s;
    s.start = Val(text.substr(0, first));
    s.step = Val(rest.substr(0, second));
    s.end = Val(rest.substr(second + 1));
    return s;
}

// For end 3 and step 0.5 the limit is 3.0001, so a last value that lands just above 3 through
// rounding still passes withinSeries.
double seriesLimit(const Series& series) {
    return series.end + sgn(series.step) * kSeriesSlack;
}

std::string penSizeSeriesText(const std::string& text) {
    return startsWith(text, "-") ? "1<2<" + text.substr(1) : text;
}

// "1<2<5" becomes start 5, end 1, step -2, drawing 5, 3 and 1; "5<2<1" only has its step made
// negative.
Series thickToThin(Series series) {
    if (series.start < series.end) {
        const double oldStart = series.start;
        series.start = series.end;
        series.end = CInt(oldStart);
    }
    series.step = -std::fabs(series.step);
    return series;
}

DrawPlan planDrawCommand(const FieldTexts& texts, int64_t limit) {
    DrawPlan plan;
    // The first field in kSeriesFields order whose text holds a "<" wins, the same choice
    // Command1_Click makes.
    for (Field f : kSeriesFields) {
        if (texts[f].find('<') != std::string::npos) {
            plan.seriesField = f;
            break;
        }
    }
    std::string text;
    if (plan.seriesField) {
        text = texts[*plan.seriesField];
    } else {
        text = penSizeSeriesText(texts[Field::PenSize]);
        if (text.find('<') == std::string::npos) return plan;
        plan.seriesField = Field::PenSize;
    }
    plan.series = parseSeries(CommaToPoint(text));
    if (plan.seriesField == Field::PenSize) {
        plan.series = thickToThin(plan.series);
        // Blending divides by the distance from start to end: the command fails before its
        // first figure.
        if (plan.series.start == plan.series.end) {
            plan.figures = 0;
            return plan;
        }
    }

    // The same walk as the command's loop, without the figures.
    const double end = seriesLimit(plan.series);
    plan.figures = 0;
    for (double v = plan.series.start; withinSeries(plan.series, end, v);) {
        // Counting stops at limit + 1, so the caller learns the limit was passed without walking a
        // long series to its end.
        if (++plan.figures > limit) return plan;
        const double next = v + plan.series.step;
        // The plan assumes every figure is drawn; the command also ends an unmoving series at a
        // figure that fails.
        if (next == v) {
            plan.endless = true;
            return plan;
        }
        v = next;
    }
    return plan;
}

void DrawCommand::Command1_Click() {
    RunState& run = m_host.runState();
    // Taken before anything runs, so the catch and penSizeSeries restore the colours as they were
    // at the click.
    m_remembered = colourValues();
    m_hasSeriesText = false;
    try {
        if (run.AutoPreserve) m_host.Preserve();
        run.stands = false;

        for (Field f : kSeriesFields) {
            if (m_host.fieldText(f).find('<') != std::string::npos) {
                ordinarySeries(f);
                return;
            }
        }

        const std::string typed = m_host.fieldText(Field::PenSize);
        const std::string pen = penSizeSeriesText(typed);
        // A "-n" text is written back in its "1<2<n" form, which pointSeriesText then remembers
        // and the field shows after the series.
        if (pen != typed) m_host.setFieldText(Field::PenSize, pen);
        if (pen.find('<') != std::string::npos) {
            penSizeSeries(pen);
        } else {
            m_host.TegnFigur();
        }
    } catch (const RuntimeError& e) {
        restoreColourValues(m_remembered);
        // Only when a series replaced the field's text; a single figure, or a failure before
        // pointSeriesText, leaves the fields alone.
        if (m_hasSeriesText) m_host.setFieldText(m_seriesField, m_seriesText);
        m_hasSeriesText = false;
        m_host.showMessage(errorOccurredMessage(e));
    }
}

std::string DrawCommand::pointSeriesText(Field field, const std::string& text) {
    m_seriesField = field;
    // Remembered before commas become points, so restoring gives back the text as typed.
    m_seriesText = text;
    m_hasSeriesText = true;
    std::string pointed = text;
    if (pointed.find(',') != std::string::npos) {
        CommaToPoint(pointed);
        m_host.setFieldText(field, pointed);
    }
    return pointed;
}

void DrawCommand::ordinarySeries(Field field) {
    const Series series = parseSeries(pointSeriesText(field, m_host.fieldText(field)));
    runSeries(series, [&](double v) {
        m_host.setFieldText(field, formatDouble(v));
        return m_host.TegnFigur();
    });
    // The flag is cleared only after the text is back, so the catch in Command1_Click does not
    // restore it again.
    m_host.setFieldText(field, m_seriesText);
    m_hasSeriesText = false;
}

void DrawCommand::penSizeSeries(const std::string& text) {
    const Series series = thickToThin(parseSeries(pointSeriesText(Field::PenSize, text)));
    runSeries(series, [&](double v) {
        blend(v, series);
        m_host.setFieldText(Field::PenSize, formatDouble(v));
        return m_host.TegnFigur();
    });
    // The last figure's blended colours are dropped for those remembered at the click.
    restoreColourValues(m_remembered);
    m_host.setFieldText(Field::PenSize, m_seriesText);
    m_hasSeriesText = false;
}

template <class DrawOne>
void DrawCommand::runSeries(const Series& series, DrawOne drawOne) {
    RunState& run = m_host.runState();
    const double limit = seriesLimit(series);
    double v = series.start;
    while (withinSeries(series, limit, v)) {
        const bool drawn = drawOne(v);
        // Stop ends the series after the current figure and clears stands for the next run.
        if (run.stands) {
            run.stands = false;
            return;
        }
        const double next = v + series.step;
        // A drawn figure with an unmoving step is drawn again until Stop; a failed one ends the
        // series.
        if (!drawn && next == v) return;
        v = next;
    }
}

void DrawCommand::blend(double v, const Series& series) {
    // The first (thickest) figure takes the end values, the last one the remembered colours.
    auto blended = [&](double endValue, double remembered) {
        // Linear in v: endValue at v = start, remembered at v = end; start 5, end 1, endValue 200,
        // remembered 100, v 3 gives 2 × 100 / 4 + 100 = 150.
        return checkedQuotient((v - series.end) * (endValue - remembered),
                               series.start - series.end) +
               remembered;
    };
    ColourSettings& settings = m_host.colourSettings();
    // Index i pairs each channel with m_remembered[i] in kBlendChannels' red, blue, green order,
    // the order colourValues and restoreColourValues also use.
    for (size_t i = 0; i < kBlendChannels.size(); ++i) {
        Channel& c = settings.*kBlendChannels[i];
        const BlendValues& r = m_remembered[i];
        c.Minimum = CInt(blended(c.EndMinimum, r.Minimum));
        c.Maximum = CInt(blended(c.EndMaximum, r.Maximum));
        c.Contrast = CSng(blended(c.EndContrast, r.Contrast));
        c.Randomize = CInt(blended(c.EndRandomize, r.Randomize));
    }
}

DrawCommand::ColourValues DrawCommand::colourValues() const {
    ColourValues values{};
    const ColourSettings& settings = m_host.colourSettings();
    for (size_t i = 0; i < kBlendChannels.size(); ++i) {
        const Channel& c = settings.*kBlendChannels[i];
        values[i] = {c.Minimum, c.Maximum, c.Contrast, c.Randomize};
    }
    return values;
}

void DrawCommand::restoreColourValues(const ColourValues& values) {
    ColourSettings& settings = m_host.colourSettings();
    for (size_t i = 0; i < kBlendChannels.size(); ++i) {
        Channel& c = settings.*kBlendChannels[i];
        c.Minimum = values[i].Minimum;
        c.Maximum = values[i].Maximum;
        c.Contrast = values[i].Contrast;
        c.Randomize = values[i].Randomize;
    }
}

}  // namespace curvana::engine
