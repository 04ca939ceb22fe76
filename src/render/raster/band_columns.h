#pragma once
// The columns of a wide line's rows, many rows at a time, with the widest instruction set the
// machine offers.

#include <cstdint>

namespace curvana::render {

// A line's band: for a row at offset v from the first dot's centre, the pixel centres u (from
// that centre) with lo < u < hi, where
//   lo = max(v * alongSlope + alongLo, v * acrossSlope - acrossHalf),
//   hi = min(v * alongSlope + alongHi, v * acrossSlope + acrossHalf),
// lie within half the pen's width of the segment. The columns are those whose centre
// x - ax + e lies strictly between lo and hi, for a line whose columns are all positive (where
// truncation rounds down).
struct LineBand {
    double alongSlope, alongLo, alongHi, acrossSlope, acrossHalf, ax, e;

    // lo and hi of the row at offset v.
    void bounds(double v, double& lo, double& hi) const {
        const double a0 = v * alongSlope + alongLo, c0 = v * acrossSlope - acrossHalf;
        const double a1 = v * alongSlope + alongHi, c1 = v * acrossSlope + acrossHalf;
        lo = a0 < c0 ? c0 : a0;
        hi = c1 < a1 ? c1 : a1;
    }
    // The columns of the row at offset v as bandColumns gives them, one row alone.
    void columns(double v, int missed, int32_t& x0, int32_t& end) const {
        double lo, hi;
        bounds(v, lo, hi);
        if (!(lo < hi)) {
            x0 = missed, end = 0;
            return;
        }
        const double from = lo + ax - e, to = hi + ax - e;
        x0 = static_cast<int32_t>(from) + 1;
        const int32_t t = static_cast<int32_t>(to);
        end = t + (t < to);  // one past the last column centred below hi
    }
};

// How many entries past `count` bandColumns may write.
inline constexpr int kBandColumnsPadding = 8;

// The columns of rows at offsets v0, v0 + 1, ... (count of them, v0 a multiple of a half) into
// x0[i] and end[i]: x0 the first column past lo and end one past the last before hi, or
// x0 = `missed` and end = 0 where the band misses the row (lo >= hi). Each lane takes the
// operations of the scalar rows (WideLineRows::columns) in their order, so each result is the
// same to the bit (and the same as LineBand::columns). The arrays hold count + kBandColumnsPadding
// entries.
//
// Rows middleFirst..middleLast (indices from 0; none when middleFirst > middleLast) must lie
// at least half the pen's width and half a row from each end's row. The lines through the
// ends square to the segment meet the band only within half the width of the ends, so there
// the bounds along the segment lie at least half a column outside the bounds across it: lo and
// hi are the across bounds and the band never misses. Those rows skip the rest. This gives
// the scalar rows' results wherever their along bounds round to within half a column, which
// holds unless a line runs thousands of millions of pixels; there the across bounds are the
// right ones.
void bandColumns(const LineBand& band, double v0, int count, int middleFirst, int middleLast,
                 int missed, int32_t* x0, int32_t* end) noexcept;

}  // namespace curvana::render
