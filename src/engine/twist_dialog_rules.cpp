/*
 * Converts between the twisting record and the dialog's list and field texts. twistTexts writes
 * the centres cut to two decimals and the factors unchanged. takeTwistTexts reads all twelve
 * fields into a copy, so a throwing read leaves the caller's record as it was. previewTwistChoice
 * sets the effects only for the length of the preview call.
 */
#include "engine/twist_dialog_rules.h"

#include <cmath>

#include "base/numbers.h"

namespace curvana::engine {

std::string twistEntryText(int index) {
    // Negative indexes and those from 35 on also read "No effect".
    if (index <= 0 || index >= kTwistEntryCount) return "No effect";
    return "Effect " + std::to_string(index);
}

float cutToTwoDecimals(float value) {
    // In double precision, so that the single's own value is cut: 0.29f lies a little below
    // 0.29, and its hundredfold stays below 29 only when it is not rounded back to a single.
    const double hundredfold = static_cast<double>(value) * 100.0;
    // NaN and infinities come back unchanged, since floor would give nothing to cut.
    if (!std::isfinite(hundredfold)) return value;
    return static_cast<float>(std::floor(hundredfold) / 100.0);
}

TwistTexts twistTexts(const TwistSettings& twist, char decimalSeparator) {
    TwistTexts t;
    t.centreX = formatSingle(cutToTwoDecimals(twist.XValue), decimalSeparator);
    t.centreY = formatSingle(cutToTwoDecimals(twist.YValue), decimalSeparator);
    for (int i = 0; i < 5; ++i) {
        t.factorX[i] = formatSingle(twist.XFac[i], decimalSeparator);
        t.factorY[i] = formatSingle(twist.YFac[i], decimalSeparator);
    }
    return t;
}

void chooseTwistEffect(TwistSettings& twist, int index, bool keepY) {
    const auto effect = static_cast<int16_t>(index);
    twist.EffectX = effect;
    if (!keepY) twist.EffectY = effect;
}

void previewTwistChoice(TwistSettings& twist, int index, bool keepY,
                        const std::function<void()>& preview) {
    const int16_t effectX = twist.EffectX, effectY = twist.EffectY;
    struct PutBack {
        TwistSettings& twist;
        int16_t x, y;
        // The destructor runs during unwinding too, so a throwing preview still gets both effects
        // back.
        ~PutBack() {
            twist.EffectX = x;
            twist.EffectY = y;
        }
    } putBack{twist, effectX, effectY};
    chooseTwistEffect(twist, index, keepY);
    if (preview) preview();
}

float readTwistField(const std::string& text) {
    // A blank field gives 1 without reading anything.
    if (trimBlanks(text).empty()) return 1.0f;
    std::string pointed = text;
    return CSng(Val(CommaToPoint(pointed)));
}

TwistSettings takeTwistTexts(const TwistSettings& twist, const TwistTexts& texts, int index,
                             bool keepY) {
    TwistSettings taken = twist;
    chooseTwistEffect(taken, index, keepY);
    taken.XValue = readTwistField(texts.centreX);
    taken.YValue = readTwistField(texts.centreY);
    for (int i = 0; i < 5; ++i) {
        taken.XFac[i] = readTwistField(texts.factorX[i]);
        taken.YFac[i] = readTwistField(texts.factorY[i]);
    }
    return taken;
}

}  // namespace curvana::engine
