#pragma once
// The vector half of the curve's batched path: from the cosines and sines of a block of
// points, the terms, the coordinates (stored as singles) and the window positions of one axis,
// computed several points at a time with the widest instruction set the machine offers.
//
// Every operation is an exactly rounded IEEE operation (products, sums, square roots and the
// rounding to single), taken in the same order as the scalar formula, so each lane gives the
// scalar result to the bit. Powers other than 1, 0.5, 1.5, 2 and 3 are not handled here.

#include <cstdint>

namespace curvana::engine {

// Points per block of the batched path; a multiple of every vector width.
inline constexpr int kCurveBlock = 256;

// The sign-keeping powers the batch computes exactly: |p|^e with e one of these.
enum class BatchPower : uint8_t { One, Half, OneAndHalf, Two, Three };

struct BatchAxis {
    BatchPower power1 = BatchPower::One, power2 = BatchPower::One;
    bool signed1 = true, signed2 = true;  // the power keeps the sign (exponent above 0)
    double inner = 1, outer = 1;
    bool productForm = false;
    double spiralFixed = 1;
    bool mirror = false;
    double origin = 0, scaleMove = 0, box = 0;
};

// The coordinates and window positions of kCurveBlock points of one axis from the cosines or
// sines of their two angles. Lanes from `count` on are computed from whatever the inputs hold
// there and must hold finite values. False when any of the first `count` points fails a
// statement (a non-finite value, a single out of range): the block must then be taken by the
// scalar path.
bool batchAxis(const BatchAxis& axis, const double* firstTrig, const double* secondTrig,
               float* coordinate, double* window, int count) noexcept;

}  // namespace curvana::engine
