#pragma once
// Which instruction sets of the batched drawing path this processor runs, as Highway's target
// bits (HWY_SSSE3 ... HWY_AVX3_DL, with HWY_EMU128 and HWY_SCALAR always). The program and the
// windows' library answer Highway's dispatch with it themselves (simd_dispatch.cpp): Highway's
// shared library measures its timer when it is loaded, which cost every render a few
// milliseconds before its first point and uses an instruction that valgrind does not know.

#include <cstdint>

namespace curvana::app {

// One CPUID leaf as the instruction returns it.
struct CpuidRegisters {
    uint32_t eax = 0, ebx = 0, ecx = 0, edx = 0;
};

// What the processor and the operating system say, as read: leaf 0 (the highest basic leaf in
// EAX), leaf 1, leaf 7 subleaf 0, leaf 0x80000000 (the highest extended leaf in EAX) and leaf
// 0x80000001, and XCR0, the state components the operating system saves on a task switch
// (read only when leaf 1 reports OSXSAVE; 0 otherwise). A leaf above the highest one the
// processor reports holds whatever the processor returned and is not trusted.
struct ProcessorFeatures {
    CpuidRegisters leaf0, leaf1, leaf7, extended0, extended1;
    uint64_t savedState = 0;
};

// Highway's target bits for these answers. A target is reported when the processor has every
// feature of its group and of the groups below it, and the operating system saves the
// registers it uses: XMM for SSSE3 and SSE4 (always the case without OSXSAVE, where the
// registers are saved by FXSAVE), XMM and YMM for AVX2, and the opmask and both ZMM halves in
// addition for AVX3 and AVX3_DL. AVX needs OSXSAVE, so without it no AVX target is reported
// and none is chosen whose instructions would fault.
int64_t simdTargetsFor(const ProcessorFeatures& features);

// The answers of this processor (all zero off x86).
ProcessorFeatures readProcessorFeatures();

// simdTargetsFor(readProcessorFeatures()).
int64_t detectSimdTargets();

}  // namespace curvana::app
