#pragma once
// The twisting effects for a block of points, several points at a time with the widest
// instruction set the machine offers: the effects built from sums, products and sign-keeping
// powers, to the bit as the formulas of twisting.cpp give them. The effects with a sine, a
// logarithm or an exponential are not computed here.

#include <cstdint>

namespace curvana::engine {

struct BatchTwist {
    int effectX = 0, effectY = 0;  // 0: none
    float centreX = 1, centreY = 1;
    float factorX[5] = {}, factorY[5] = {};
    double fractionDenominator = 1;  // q = counter / this
};

// Whether the batch computes the effect of the x list, or of the y list (0, no effect, is
// computed too).
bool twistBatchableX(int effect) noexcept;
bool twistBatchableY(int effect) noexcept;

// Twists the points (x[k], y[k]) of counters first + k · step in place, first x, then y from
// the new x, for all kCurveBlock lanes (those from `count` on hold finite values). False when
// one of the first `count` points fails a statement: the block must then be taken by the
// scalar path.
bool batchTwist(const BatchTwist& twist, float* x, float* y, int32_t first, int32_t step,
                int count) noexcept;

}  // namespace curvana::engine
