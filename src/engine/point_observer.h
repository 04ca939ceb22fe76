#pragma once
// An optional listener to every point of a full drawing, for tools that record a figure
// (a batch renderer writing one row per point, tests).

#include <cstdint>

#include "base/run_state.h"

namespace curvana::engine {

struct PointRecord {
    int32_t counter;
    float x, y;    // curve units, after mixing and mirrors
    double X, Y;   // window twips, before the conversion to 16-bit integers
    Rgb colour;    // CurrentColour after the colour function
    bool plotted;  // the plotter was called and succeeded
};

class PointObserver {
public:
    virtual ~PointObserver() = default;
    // A full drawing starts; its points follow.
    virtual void onDrawingStart() {}
    virtual void onPoint(const PointRecord& point) = 0;
};

}  // namespace curvana::engine
