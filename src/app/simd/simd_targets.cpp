#include "app/simd/simd_targets.h"

#include <hwy/detect_targets.h>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace curvana::app {

namespace {

enum class Register { Leaf1C, Leaf1D, Leaf7B, Leaf7C, Extended1C };

// A feature flag: one bit of one CPUID register.
struct Feature {
    int64_t target;  // the lowest target whose group needs it
    Register reg;
    int bit;
};

// The feature groups of Highway's x86 targets; each target also needs the groups below it.
constexpr Feature kFeatures[] = {
    {HWY_SSSE3, Register::Leaf1D, 25},    // SSE
    {HWY_SSSE3, Register::Leaf1D, 26},    // SSE2
    {HWY_SSSE3, Register::Leaf1C, 0},     // SSE3
    {HWY_SSSE3, Register::Leaf1C, 9},     // SSSE3
    {HWY_SSE4, Register::Leaf1C, 19},     // SSE4.1
    {HWY_SSE4, Register::Leaf1C, 20},     // SSE4.2
    {HWY_SSE4, Register::Leaf1C, 1},      // PCLMULQDQ
    {HWY_SSE4, Register::Leaf1C, 25},     // AES
    {HWY_AVX2, Register::Leaf1C, 28},     // AVX
    {HWY_AVX2, Register::Leaf7B, 5},      // AVX2
    {HWY_AVX2, Register::Leaf7B, 3},      // BMI1
    {HWY_AVX2, Register::Leaf7B, 8},      // BMI2
    {HWY_AVX2, Register::Leaf1C, 29},     // F16C
    {HWY_AVX2, Register::Leaf1C, 12},     // FMA
    {HWY_AVX2, Register::Extended1C, 5},  // LZCNT
    {HWY_AVX3, Register::Leaf7B, 16},     // AVX512F
    {HWY_AVX3, Register::Leaf7B, 31},     // AVX512VL
    {HWY_AVX3, Register::Leaf7B, 17},     // AVX512DQ
    {HWY_AVX3, Register::Leaf7B, 30},     // AVX512BW
    {HWY_AVX3_DL, Register::Leaf7C, 11},  // AVX512VNNI
    {HWY_AVX3_DL, Register::Leaf7C, 10},  // VPCLMULQDQ
    {HWY_AVX3_DL, Register::Leaf7C, 1},   // AVX512VBMI
    {HWY_AVX3_DL, Register::Leaf7C, 6},   // AVX512VBMI2
    {HWY_AVX3_DL, Register::Leaf7C, 9},   // VAES
    {HWY_AVX3_DL, Register::Leaf7C, 14},  // AVX512VPOPCNTDQ
    {HWY_AVX3_DL, Register::Leaf7C, 12},  // AVX512BITALG
};

// State components of XCR0.
constexpr uint64_t kXmm = 1u << 1;
constexpr uint64_t kYmm = 1u << 2;
constexpr uint64_t kZmm = (1u << 5) | (1u << 6) | (1u << 7);  // opmask, ZMM0-15 upper, ZMM16-31

struct Target {
    int64_t bit;
    uint64_t state;  // the registers the operating system must save
};

// From the lowest to the highest target.
constexpr Target kTargets[] = {
    {HWY_SSSE3, kXmm},
    {HWY_SSE4, kXmm},
    {HWY_AVX2, kXmm | kYmm},
    {HWY_AVX3, kXmm | kYmm | kZmm},
    {HWY_AVX3_DL, kXmm | kYmm | kZmm},
};

constexpr int kOsxsaveBit = 27;  // of leaf 1 ECX

bool bit(uint32_t reg, int n) {
    return ((reg >> n) & 1u) != 0;
}

}  // namespace

int64_t simdTargetsFor(const ProcessorFeatures& features) {
    // Leaves above the highest one reported are not trusted.
    const CpuidRegisters leaf7 = features.leaf0.eax >= 7 ? features.leaf7 : CpuidRegisters{};
    const CpuidRegisters extended1 =
        features.extended0.eax >= 0x80000001u ? features.extended1 : CpuidRegisters{};
    const auto has = [&](const Feature& f) {
        switch (f.reg) {
            case Register::Leaf1C:
                return bit(features.leaf1.ecx, f.bit);
            case Register::Leaf1D:
                return bit(features.leaf1.edx, f.bit);
            case Register::Leaf7B:
                return bit(leaf7.ebx, f.bit);
            case Register::Leaf7C:
                return bit(leaf7.ecx, f.bit);
            case Register::Extended1C:
                return bit(extended1.ecx, f.bit);
        }
        return false;
    };
    // Without OSXSAVE the operating system saves the XMM registers only (FXSAVE).
    const uint64_t saved = bit(features.leaf1.ecx, kOsxsaveBit) ? features.savedState : kXmm;

    int64_t targets = HWY_EMU128 | HWY_SCALAR;
    bool group = true;  // every feature of the targets so far
    for (const Target& target : kTargets) {
        for (const Feature& f : kFeatures) {
            if (f.target == target.bit) group = group && has(f);
        }
        if (group && (saved & target.state) == target.state) targets |= target.bit;
    }
    return targets;
}

ProcessorFeatures readProcessorFeatures() {
    ProcessorFeatures f;
#if defined(__x86_64__) || defined(__i386__)
    const auto read = [](unsigned leaf, CpuidRegisters& r) {
        __cpuid_count(leaf, 0, r.eax, r.ebx, r.ecx, r.edx);
    };
    if (__get_cpuid_max(0, nullptr) == 0) return f;  // no CPUID
    read(0, f.leaf0);
    read(1, f.leaf1);
    read(7, f.leaf7);
    read(0x80000000u, f.extended0);
    read(0x80000001u, f.extended1);
    // XGETBV faults unless the operating system enabled it (OSXSAVE).
    if (bit(f.leaf1.ecx, kOsxsaveBit)) {
        uint32_t low = 0, high = 0;
        __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
        f.savedState = (uint64_t{high} << 32) | low;
    }
#endif
    return f;
}

int64_t detectSimdTargets() {
    return simdTargetsFor(readProcessorFeatures());
}

}  // namespace curvana::app
