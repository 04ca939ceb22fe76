#pragma once
// Number texts of the points CSV, written fast. The text of a float or double is the shortest
// that reads back to the same value, byte for byte the text of std::to_chars without a format
// argument: the fewest digits, the one nearest the value among those, and the fixed form
// ("7144.005341887474", "0.001") unless the exponent form ("1.5497208e-06", "1e+05") is
// shorter. Integers are written like std::to_chars writes them.
//
// The common magnitudes (2^-36 to 2^53 for doubles, 2^-65 to 2^24 for floats) are
// converted with exact integer arithmetic; everything else (0, -0, NaN, infinities,
// subnormals, very small and very large magnitudes) goes to std::to_chars.

#include <cstddef>
#include <cstdint>

namespace curvana::files {

// Room that `out` must have for any one number. The digits are put down several at a time,
// so characters behind a short text, within this room, may be overwritten.
inline constexpr std::size_t kMaxShortestChars = 32;

// Writes the shortest text that reads back to `value` at `out`, which has room for
// kMaxShortestChars characters, and returns the end of the text.
char* writeShortest(char* out, double value) noexcept;
char* writeShortest(char* out, float value) noexcept;

// Writes `value` in decimal ("-2147483648", "0", "42") at `out`, which has room for
// kMaxShortestChars characters, and returns the end of the text.
char* writeInteger(char* out, int32_t value) noexcept;

}  // namespace curvana::files
