#pragma once
// Which instruction sets of the batched drawing path this processor runs, as Highway's target
// bits (HWY_SSSE3 ... HWY_AVX3_DL, with HWY_EMU128 and HWY_SCALAR always). The program answers
// Highway's dispatch with it itself (simd_dispatch.cpp): Highway's shared library measures its
// timer when it is loaded, which cost every render a few milliseconds before its first point.

#include <cstdint>

namespace curvana::app {

// Each target is reported only when the processor has every feature of its group and the
// operating system saves the registers it uses, so a target is never chosen whose
// instructions could fault.
int64_t detectSimdTargets();

}  // namespace curvana::app
