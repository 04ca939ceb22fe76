#include "engine/figure_preparation.h"

#include <cmath>
#include <cstdlib>

#include "base/numbers.h"
#include "base/runtime_error.h"
#include "engine/field_rules.h"

namespace curvana::engine {

namespace {

double finiteOrOverflow(double v) {
    if (!std::isfinite(v)) throw overflowError();
    return v;
}

// Stores a prepared double in a field of the record's type: singles are rounded (and overflow
// beyond their range), doubles are kept.
void store(double& target, double v) {
    target = v;
}
void store(float& target, double v) {
    target = CSng(v);
}

// An X/Y pair read by the tidy rule: X falls back on `defaultX`, Y on the X value.
template <class T>
void readTidyPair(const FieldTexts& texts, Field fx, Field fy, double defaultX, T& x, T& y) {
    store(x, tidyValue(texts[fx], defaultX));
    store(y, tidyValue(texts[fy], x));
}

// The powers; an empty field takes the value named in the row.
void readPowers(const FieldTexts& texts, FigureParameters& p) {
    auto read = [&](Field f, float whenEmpty) {
        return texts[f].empty() ? whenEmpty : powerValue(texts[f]);
    };
    p.Power1X = read(Field::Power1X, 1.0f);
    p.Power2X = read(Field::Power2X, p.Power1X);
    p.Power1Y = read(Field::Power1Y, p.Power1X);
    p.Power2Y = read(Field::Power2Y, p.Power2X);
}

void readPenStyleValue(const FieldTexts& texts, FigureParameters& p) {
    const std::optional<int32_t> value = penStyleValue(texts[Field::PenStyleValue]);
    if (!value) {
        // No number: the shape sizes stay as they were.
        p.PenStyleValue = p.PenStyleValueY = 1;
        return;
    }
    p.PenStyleValue = p.PenStyleValueY = *value;
    if (*value < 0) {
        p.ShapeDivisorLarge = 75;
        p.ShapeDivisorMedium = 150;
        p.ShapeDivisorSmall = 300;
        // The x copy drives the angles; the large pen styles want it positive.
        if (p.Penstyle < -32) p.PenStyleValue = CLng(std::fabs(static_cast<double>(*value)));
    } else {
        p.ShapeDivisorLarge = 50;
        p.ShapeDivisorMedium = 100;
        p.ShapeDivisorSmall = 200;
    }
}

// Rotations and stretches. A rate in a rotation text zeroes that axis' rotation phase; so does
// a rate in a stretch text, which leaves the stretch phase as read.
void readAngles(const FieldTexts& texts, bool ribbon, FigureParameters& p) {
    p.RotationRateX = p.RotationRateY = p.StretchRateX = p.StretchRateY = 1.0f;

    const AngleRule rx = angleRule(texts[Field::RotationX]);
    p.RotationX = rx.angle;
    if (rx.isRate) {
        p.RotationRateX = rx.rate;
        p.RotationX = 0;
    }
    const AngleRule sx = stretchRule(texts[Field::StretchX], ribbon);
    p.StretchX = sx.angle;
    if (sx.isRate) {
        p.StretchRateX = sx.rate;
        p.RotationX = 0;
    }
    const AngleRule ry = angleRule(texts[Field::RotationY]);
    p.RotationY = ry.angle;
    if (ry.isRate) {
        p.RotationRateY = ry.rate;
        p.RotationY = 0;
    }
    const AngleRule sy = stretchRule(texts[Field::StretchY], ribbon);
    p.StretchY = sy.angle;
    if (sy.isRate) {
        p.StretchRateY = sy.rate;
        p.RotationY = 0;
    }
    if (texts[Field::RotationY].empty() && !startsWith(texts[Field::RotationX], "-")) {
        p.RotationY = p.RotationX;
    }
}

}  // namespace

std::optional<std::string> applyRotationPlusRule(FieldTexts& texts) {
    std::optional<std::string> replaced =
        rotationPlusText(texts[Field::RotationX], texts[Field::FrequencyX]);
    if (!replaced) return std::nullopt;
    std::swap(*replaced, texts[Field::RotationX]);
    return replaced;
}

SurfaceSettings preparePen(FieldTexts& texts, const PenSelection& pens, FigureParameters& p) {
    SurfaceSettings s;
    p.PenMode = pens.penMode;
    if (pens.penMode < 0) {
        p.PenModeSpecial = CInt(std::fabs(static_cast<double>(pens.penMode)));
        s.DrawMode = 13;
    } else {
        p.PenModeSpecial = 0;
        s.DrawMode = pens.penMode;
    }
    p.Penstyle = pens.penstyle;
    p.Pattern = pens.pattern;
    s.FillStyle = pens.pattern;
    p.PenSize = drawWidthValue(texts[Field::PenSize]);
    s.DrawWidth = p.PenSize;
    p.StepSize = stepSizeValue(texts[Field::StepSize]);
    const TimesRange times = timesRule(texts[Field::Times]);
    p.Times = times.times;
    p.TimesFrom = times.from;
    return s;
}

void readFigureFields(const FieldTexts& texts, const OptionBoxes& options, double parameterHeight,
                      FigureParameters& p) {
    auto amplitude = [&](Field f) {
        std::string t = texts[f];
        firstCommaToPoint(t);
        return fractionValue(t);
    };
    p.AmplitudeX = amplitude(Field::AmplitudeX);
    p.FrequencyDivisorX = frequencyDivisor(texts[Field::FrequencyX], options.Flower);
    p.AmplitudeY = amplitude(Field::AmplitudeY);
    p.FrequencyDivisorY = CSng(frequencyDivisor(texts[Field::FrequencyY], options.Flower));

    readPowers(texts, p);

    p.RadiusX = tidyValue(texts[Field::RadiusX], 1.0);
    p.RadiusY = texts[Field::RadiusY].empty() ? p.RadiusX : tidyValue(texts[Field::RadiusY], 1.0);

    // An offset of 1 moves the figure by half the parameter window's height, less its frame.
    p.OffsetX = finiteOrOverflow(tidyValue(texts[Field::OffsetX], 0) * (parameterHeight - 560) / 2);
    p.OffsetY = finiteOrOverflow(tidyValue(texts[Field::OffsetY], 0) * (parameterHeight - 900) / 2);

    readTidyPair(texts, Field::SpiralFixedX, Field::SpiralFixedY, 1.0, p.SpiralFixedX,
                 p.SpiralFixedY);
    readTidyPair(texts, Field::SpiralMoveX, Field::SpiralMoveY, 1.0, p.SpiralMoveX, p.SpiralMoveY);
    readTidyPair(texts, Field::VortaX, Field::VortaY, 0.0, p.VortaX, p.VortaY);
    readTidyPair(texts, Field::VortaPowerX, Field::VortaPowerY, 1.0, p.VortaPowerX, p.VortaPowerY);
    readTidyPair(texts, Field::CombineX, Field::CombineY, 0.0, p.CombineX, p.CombineY);

    readPenStyleValue(texts, p);
    readAngles(texts, options.Ribbon, p);
}

void completeFigure(FigureParameters& p, double drawWidth, double drawHeight, const RunState& run,
                    UniformRandom& random) {
    if (p.AmplitudeY == 0) p.AmplitudeY = p.AmplitudeX;
    if (p.FrequencyDivisorY == 0) p.FrequencyDivisorY = CSng(p.FrequencyDivisorX);

    // No frequency: a random figure, as autorun draws it from its cleared fields.
    if (p.FrequencyDivisorX == 0 || p.FrequencyDivisorY == 0) {
        p.AmplitudeX = 2.0f * random.next() - 1.0f;
        p.AmplitudeY = p.AmplitudeX;
        const float divisor = std::floor(random.next() * 100.0f - 50.0f) * 10.0f;
        p.FrequencyDivisorX = divisor;
        p.FrequencyDivisorY = divisor;
    }

    // The divisor divides the counter; frequencies above about 333 333 are capped.
    constexpr double kLeastDivisor = 0.003;
    if (std::fabs(p.FrequencyDivisorX) < kLeastDivisor) p.FrequencyDivisorX = kLeastDivisor;
    if (std::fabs(p.FrequencyDivisorY) < kLeastDivisor) p.FrequencyDivisorY = kLeastDivisor;

    // The figure's box of 2 * (|amplitude| + 1) curve units spans 6000 / 6528 of the window
    // side, times the part of the window used for drawing.
    p.ScaleX = CLng(3000 / (std::fabs(p.AmplitudeX) + 1) * drawWidth / 6528 * run.DrawPartX);
    p.ScaleY = CLng(3000 / (std::fabs(p.AmplitudeY) + 1) * drawHeight / 6528 * run.DrawPartY);
    p.SweepScale = 1;
    p.BoxX = std::fabs(p.AmplitudeX) + 1;
    p.BoxY = CSng(std::fabs(p.AmplitudeY) + 1);

    // A radius other than 1 scales the figure about its centre.
    p.OffsetX = finiteOrOverflow((1 - p.RadiusX) * p.BoxX * p.ScaleX + p.OffsetX);
    p.OffsetY = finiteOrOverflow((1 - p.RadiusY) * p.BoxY * p.ScaleY + p.OffsetY);
}

}  // namespace curvana::engine
