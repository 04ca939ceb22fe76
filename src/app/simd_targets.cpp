#include "app/simd_targets.h"

#include <hwy/detect_targets.h>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace curvana::app {

namespace {

#if defined(__x86_64__) || defined(__i386__)

struct Registers {
    unsigned a = 0, b = 0, c = 0, d = 0;
};

Registers cpuid(unsigned leaf, unsigned subleaf) {
    Registers r;
    if (!__get_cpuid_count(leaf, subleaf, &r.a, &r.b, &r.c, &r.d)) return {};
    return r;
}

bool bit(unsigned reg, int n) {
    return ((reg >> n) & 1u) != 0;
}

// The state components the operating system saves on a switch (XCR0).
unsigned savedState() {
    unsigned eax = 0, edx = 0;
    __asm__ volatile("xgetbv" : "=a"(eax), "=d"(edx) : "c"(0));
    return eax;
}

#endif

}  // namespace

int64_t detectSimdTargets() {
    int64_t targets = HWY_EMU128 | HWY_SCALAR;
#if defined(__x86_64__) || defined(__i386__)
    const Registers one = cpuid(1, 0);
    const Registers seven = cpuid(0, 0).a >= 7 ? cpuid(7, 0) : Registers{};
    const Registers extended =
        cpuid(0x80000000u, 0).a >= 0x80000001u ? cpuid(0x80000001u, 0) : Registers{};
    const bool ssse3 = bit(one.d, 25) && bit(one.d, 26) && bit(one.c, 0) && bit(one.c, 9);
    const bool sse4 = ssse3 && bit(one.c, 19) && bit(one.c, 20) && bit(one.c, 1) &&
                      bit(one.c, 25);  // SSE4.1, SSE4.2, CLMUL, AES
    // AVX, AVX2, BMI, BMI2, F16C, FMA, LZCNT, MOVBE.
    const bool avx2 = sse4 && bit(one.c, 28) && bit(seven.b, 5) && bit(seven.b, 3) &&
                      bit(seven.b, 8) && bit(one.c, 29) && bit(one.c, 12) && bit(extended.c, 5) &&
                      bit(one.c, 22);
    // AVX-512 F, VL, DQ, BW.
    const bool avx3 =
        avx2 && bit(seven.b, 16) && bit(seven.b, 31) && bit(seven.b, 17) && bit(seven.b, 30);
    // VNNI, VPCLMULQDQ, VBMI, VBMI2, VAES, VPOPCNTDQ, BITALG, GFNI.
    const bool avx3dl = avx3 && bit(seven.c, 11) && bit(seven.c, 10) && bit(seven.c, 1) &&
                        bit(seven.c, 6) && bit(seven.c, 9) && bit(seven.c, 14) &&
                        bit(seven.c, 12) && bit(seven.c, 8);
    // Registers the operating system does not save must not be used: XMM (bit 1), YMM (2),
    // and the opmask and ZMM registers (5 to 7). Without OSXSAVE there is no XGETBV.
    const unsigned saved = bit(one.c, 27) ? savedState() : 0;
    const bool xmm = bit(saved, 1);
    const bool ymm = xmm && bit(saved, 2);
    const bool zmm = ymm && bit(saved, 5) && bit(saved, 6) && bit(saved, 7);
    if (ssse3 && xmm) targets |= HWY_SSSE3;
    if (sse4 && xmm) targets |= HWY_SSE4;
    if (avx2 && ymm) targets |= HWY_AVX2;
    if (avx3 && zmm) targets |= HWY_AVX3;
    if (avx3dl && zmm) targets |= HWY_AVX3_DL;
#endif
    return targets;
}

}  // namespace curvana::app
