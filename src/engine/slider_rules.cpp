/*
 * Converts between slider positions and field texts, with the text standing for the position
 * divided by k.
 */
#include "engine/slider_rules.h"

#include "base/numbers.h"
#include "base/runtime_error.h"

namespace curvana::engine {

// Example: "0.52" with k 100 gives 52, returned only when it lies within minimum and maximum.
std::optional<int> sliderPosition(std::string_view text, const SliderScale& scale) {
    if (trimBlanks(text).empty()) return std::nullopt;
    int16_t position = 0;
    try {
        if (!tryCInt(Val(text) * scale.k, position)) return std::nullopt;
    } catch (const RuntimeError&) {
        return std::nullopt;  // a number beyond the double range
    }
    if (position < scale.minimum || position > scale.maximum) return std::nullopt;
    return position;
}

std::string sliderText(int position, const SliderScale& scale) {
    std::string text = formatDouble(double(position) / scale.k);
    return CommaToPoint(text);
}

}  // namespace curvana::engine
