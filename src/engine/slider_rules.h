#pragma once
// The conversions between a slider's position and its field's text: the text is position / k,
// the position is the text's leading number times k.

#include <optional>
#include <string>
#include <string_view>

namespace curvana::engine {

struct SliderScale {
    int minimum, maximum, k;
};

// The position a slider takes for a field text: the leading number times k, rounded to the
// nearest whole number with halves to the even neighbour. Nothing when the text is blank, or
// the position falls outside the slider's range or a 16-bit integer; the slider then stays.
std::optional<int> sliderPosition(std::string_view text, const SliderScale& scale);

// The field text a slider position writes: position / k in general format with "." as the
// decimal mark ("1.2", "0.52", "-1", "7").
std::string sliderText(int position, const SliderScale& scale);

}  // namespace curvana::engine
