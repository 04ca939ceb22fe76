#pragma once
// What the drawing run derives from the window positions of a block of points, several points
// at a time with the widest instruction set the machine offers: the place in the window scaled
// to -1..1 that the colour function reads, and the whole twips that the plotter takes. Each
// gives the point-by-point result to the bit.

#include <cstdint>

namespace curvana::engine {

// cx[k] = psingle(X[k] * inverseWidth * 2 - 1) and cy[k] the same of Y[k] with inverseHeight,
// for k < count. False when any of them is NaN (the colour must then be taken point by point).
bool colourPlaces(const double* X, const double* Y, int count, double inverseWidth,
                  double inverseHeight, float* cx, float* cy) noexcept;

// x[k] and y[k] as tryCInt gives them from X[k] and Y[k], for k < count. False when any of
// them does not fit 16 bits; x and y then hold unspecified values.
bool wholeTwips(const double* X, const double* Y, int count, int16_t* x, int16_t* y) noexcept;

}  // namespace curvana::engine
