#pragma once
// The vector half of the curve's batched path: from the cosines and sines of a block of
// points, the terms, the coordinates (stored as singles) and the window positions of one axis,
// computed several points at a time with the widest instruction set the machine offers.
//
// Every operation is an exactly rounded IEEE operation (products, sums, square roots and the
// rounding to single), taken in the same order as the scalar formula, and every power gives
// SignedPower's single to the bit, so each lane gives the scalar result to the bit.

#include <cstdint>

namespace curvana::engine {

// Points per block of the batched path; a multiple of every vector width.
inline constexpr int kCurveBlock = 256;

struct BatchAxis {
    float power1 = 1, power2 = 1;  // the exponents of SignedPower
    double inner = 1, outer = 1;
    bool productForm = false;
    double spiralFixed = 1;
    bool mirror = false;
    double origin = 0, scaleMove = 0, box = 0;
    // False: batchAxis leaves the coordinates unmirrored and the window positions to
    // batchPlace, for a step (the twisting) that comes in between.
    bool place = true;
};

// The coordinates and window positions of kCurveBlock points of one axis from the cosines or
// sines of their two angles. Lanes from `count` on are computed from whatever the inputs hold
// there and must hold finite values. False when any of the first `count` points fails a
// statement (a non-finite value, a single out of range): the block must then be taken by the
// scalar path.
bool batchAxis(const BatchAxis& axis, const double* firstTrig, const double* secondTrig,
               float* coordinate, double* window, int count) noexcept;

// SignedPower(p[k], q) of kCurveBlock singles, as every power of the batch takes it (the
// singles must not be NaN).
void batchSignedPower(const float* p, float q, float* out) noexcept;

// The mirrored coordinates and the window positions of kCurveBlock points from their
// coordinates (in place), for an axis that batchAxis did not place. False as batchAxis.
bool batchPlace(const BatchAxis& axis, float* coordinate, double* window, int count) noexcept;

}  // namespace curvana::engine
