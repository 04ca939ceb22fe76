// The program's answer to Highway's dispatch, from processors described by their CPUID flags
// and the state the operating system saves. The expected targets follow Highway 1.0.3's
// groups: SSSE3 = SSE SSE2 SSE3 SSSE3; SSE4 adds SSE4.1 SSE4.2 PCLMULQDQ AES; AVX2 adds AVX
// AVX2 BMI1 BMI2 F16C FMA LZCNT; AVX3 adds AVX-512 F VL DQ BW; AVX3_DL adds VNNI VPCLMULQDQ
// VBMI VBMI2 VAES VPOPCNTDQ BITALG (not GFNI; MOVBE is in no group). On this processor the
// answer must also be the one of Highway's library.

#include <gtest/gtest.h>
#include <hwy/targets.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/simd/simd_targets.h"

namespace curvana::app {
namespace {

// A CPUID flag where the processor manuals place it.
struct Flag {
    // Leaf1C/Leaf1D are ECX/EDX of CPUID leaf 1, Leaf7B/Leaf7C are EBX/ECX of leaf 7, and
    // Extended1C is ECX of leaf 0x80000001; `bit` is 0 to 31 within that register.
    enum Where { Leaf1C, Leaf1D, Leaf7B, Leaf7C, Extended1C } where;
    int bit;
};

constexpr Flag SSE{Flag::Leaf1D, 25}, SSE2{Flag::Leaf1D, 26}, SSE3{Flag::Leaf1C, 0},
    SSSE3{Flag::Leaf1C, 9}, SSE41{Flag::Leaf1C, 19}, SSE42{Flag::Leaf1C, 20},
    PCLMUL{Flag::Leaf1C, 1}, AES{Flag::Leaf1C, 25}, POPCNT{Flag::Leaf1C, 23},
    MOVBE{Flag::Leaf1C, 22}, OSXSAVE{Flag::Leaf1C, 27}, AVX{Flag::Leaf1C, 28},
    F16C{Flag::Leaf1C, 29}, FMA{Flag::Leaf1C, 12}, LZCNT{Flag::Extended1C, 5},
    AVX2{Flag::Leaf7B, 5}, BMI1{Flag::Leaf7B, 3}, BMI2{Flag::Leaf7B, 8}, AVX512F{Flag::Leaf7B, 16},
    AVX512DQ{Flag::Leaf7B, 17}, AVX512PF{Flag::Leaf7B, 26}, AVX512ER{Flag::Leaf7B, 27},
    AVX512CD{Flag::Leaf7B, 28}, AVX512BW{Flag::Leaf7B, 30}, AVX512VL{Flag::Leaf7B, 31},
    VBMI{Flag::Leaf7C, 1}, VBMI2{Flag::Leaf7C, 6}, GFNI{Flag::Leaf7C, 8}, VAES{Flag::Leaf7C, 9},
    VPCLMULQDQ{Flag::Leaf7C, 10}, VNNI{Flag::Leaf7C, 11}, BITALG{Flag::Leaf7C, 12},
    VPOPCNTDQ{Flag::Leaf7C, 14};

using Flags = std::vector<Flag>;

// Takes `a` by value and appends `b`, so each processor list below extends its predecessor without
// changing it.
Flags operator+(Flags a, const Flags& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Drops every flag matching both register and bit; a flag not in the list leaves the list
// unchanged.
Flags without(const Flags& flags, const Flag& gone) {
    Flags kept;
    for (const Flag& f : flags) {
        if (f.where != gone.where || f.bit != gone.bit) kept.push_back(f);
    }
    return kept;
}

// XCR0 state components.
constexpr uint64_t kX87 = 1, kXmm = 2, kYmm = 4, kOpmask = 0x20, kZmmHigh256 = 0x40,
                   kZmm16To31 = 0x80;
// kSavesYmm is 0x7 (x87, XMM, YMM), the state AVX needs saved.
constexpr uint64_t kSavesYmm = kX87 | kXmm | kYmm;
// kSavesZmm is 0xE7: the YMM state plus opmask and both ZMM components, all needed for AVX-512.
constexpr uint64_t kSavesZmm = kSavesYmm | kOpmask | kZmmHigh256 | kZmm16To31;

// Processors of the x86 line, each with the flags of the one before.
const Flags kMerom = {SSE, SSE2, SSE3, SSSE3};
const Flags kNehalem = kMerom + Flags{SSE41, SSE42, POPCNT};
const Flags kWestmere = kNehalem + Flags{PCLMUL, AES};
const Flags kSandyBridge = kWestmere + Flags{OSXSAVE, AVX};
const Flags kHaswell = kSandyBridge + Flags{F16C, FMA, MOVBE, AVX2, BMI1, BMI2, LZCNT};
const Flags kSkylakeX = kHaswell + Flags{AVX512F, AVX512DQ, AVX512CD, AVX512BW, AVX512VL};
// Knights Landing branches from Haswell with AVX-512 F and CD but no VL, DQ or BW, so it must stop
// at AVX2.
const Flags kKnightsLanding = kHaswell + Flags{AVX512F, AVX512CD, AVX512ER, AVX512PF};
const Flags kIceLake =
    kSkylakeX + Flags{VBMI, VBMI2, GFNI, VAES, VPCLMULQDQ, VNNI, BITALG, VPOPCNTDQ};

// EMU128 and SCALAR are in every answer, even for a processor with no flags at all.
constexpr int64_t kNone = HWY_EMU128 | HWY_SCALAR;
// Each constant adds one target to the one before, since a target is only expected with all of
// those below it.
constexpr int64_t kUpToSsse3 = kNone | HWY_SSSE3;
constexpr int64_t kUpToSse4 = kUpToSsse3 | HWY_SSE4;
constexpr int64_t kUpToAvx2 = kUpToSse4 | HWY_AVX2;
constexpr int64_t kUpToAvx3 = kUpToAvx2 | HWY_AVX3;
constexpr int64_t kUpToAvx3Dl = kUpToAvx3 | HWY_AVX3_DL;

// The default highest leaves, 0x16 and 0x80000008, make leaves 7 and 0x80000001 count as present;
// each flag sets one bit in its register, and all other bits stay zero.
ProcessorFeatures processor(const Flags& flags, uint64_t xcr0, uint32_t highestLeaf = 0x16,
                            uint32_t highestExtendedLeaf = 0x80000008u) {
    ProcessorFeatures p;
    p.leaf0.eax = highestLeaf;
    p.extended0.eax = highestExtendedLeaf;
    p.savedState = xcr0;
    for (const Flag& f : flags) {
        uint32_t& reg = f.where == Flag::Leaf1C   ? p.leaf1.ecx
                        : f.where == Flag::Leaf1D ? p.leaf1.edx
                        : f.where == Flag::Leaf7B ? p.leaf7.ebx
                        : f.where == Flag::Leaf7C ? p.leaf7.ecx
                                                  : p.extended1.ecx;
        reg |= 1u << f.bit;
    }
    return p;
}

// t & -t isolates the lowest set bit and t &= t - 1 clears it: for 0b1100 the names come for
// 0b0100, then 0b1000, each followed by a space.
std::string targetNames(int64_t targets) {
    std::string names;
    for (int64_t t = targets; t != 0; t &= t - 1) {
        names += hwy::TargetName(t & -t);
        names += ' ';
    }
    return names;
}

TEST(SimdTargets, FollowTheProcessorAndTheSavedState) {
    struct Case {
        const char* name;
        Flags flags;
        uint64_t xcr0;
        int64_t expected;
        uint32_t highestLeaf = 0x16;
        uint32_t highestExtendedLeaf = 0x80000008u;
    };
    // The cases include xcr0 given but OSXSAVE cleared, so XCR0 is not read and AVX2 is lost; a
    // highest leaf of 6, which hides leaf 7; and a highest extended leaf of 0x80000000, which
    // hides LZCNT, so AVX2 is lost as well.
    const Case cases[] = {
        {"no flags at all", {}, 0, kNone},
        {"SSE2 only", {SSE, SSE2}, 0, kNone},
        {"SSE3 without SSSE3", {SSE, SSE2, SSE3}, 0, kNone},
        {"SSSE3 without SSE2", {SSE, SSE3, SSSE3}, 0, kNone},
        {"Merom: SSSE3", kMerom, 0, kUpToSsse3},
        {"Nehalem: SSE4.2 without PCLMULQDQ and AES", kNehalem, 0, kUpToSsse3},
        {"Westmere: SSE4 group, no OSXSAVE (FXSAVE saves XMM)", kWestmere, 0, kUpToSse4},
        {"Westmere with OSXSAVE", kWestmere + Flags{OSXSAVE}, kX87 | kXmm, kUpToSse4},
        {"OSXSAVE, but XMM not saved", kWestmere + Flags{OSXSAVE}, kX87, kNone},
        {"Sandy Bridge: AVX without AVX2", kSandyBridge, kSavesYmm, kUpToSse4},
        {"Haswell: AVX2 group", kHaswell, kSavesYmm, kUpToAvx2},
        {"Haswell, YMM not saved", kHaswell, kX87 | kXmm, kUpToSse4},
        {"Haswell, YMM saved but XMM not", kHaswell, kX87 | kYmm, kNone},
        {"Haswell without OSXSAVE: XCR0 not read", without(kHaswell, OSXSAVE), kSavesYmm,
         kUpToSse4},
        {"Haswell without MOVBE", without(kHaswell, MOVBE), kSavesYmm, kUpToAvx2},
        {"Haswell without AES: no SSE4, so nothing above", without(kHaswell, AES), kSavesYmm,
         kUpToSsse3},
        {"Haswell, leaf 7 above the highest leaf", kHaswell, kSavesYmm, kUpToSse4, 6},
        {"Haswell, leaf 0x80000001 above the highest extended leaf", kHaswell, kSavesYmm, kUpToSse4,
         0x16, 0x80000000u},
        {"Skylake-X: AVX-512 F VL DQ BW", kSkylakeX, kSavesZmm, kUpToAvx3},
        {"Skylake-X, ZMM not saved", kSkylakeX, kSavesYmm, kUpToAvx2},
        {"Skylake-X, opmask not saved", kSkylakeX, kSavesZmm & ~kOpmask, kUpToAvx2},
        {"Skylake-X, upper halves of ZMM0-15 not saved", kSkylakeX, kSavesZmm & ~kZmmHigh256,
         kUpToAvx2},
        {"Skylake-X, ZMM16-31 not saved", kSkylakeX, kSavesZmm & ~kZmm16To31, kUpToAvx2},
        {"Knights Landing: AVX-512 F without VL DQ BW", kKnightsLanding, kSavesZmm, kUpToAvx2},
        {"Ice Lake: AVX3_DL group", kIceLake, kSavesZmm, kUpToAvx3Dl},
        {"Ice Lake without GFNI", without(kIceLake, GFNI), kSavesZmm, kUpToAvx3Dl},
        {"Ice Lake, ZMM not saved", kIceLake, kSavesYmm, kUpToAvx2},
        {"Ice Lake without BITALG", without(kIceLake, BITALG), kSavesZmm, kUpToAvx3},
        {"AVX3_DL flags without AVX512BW", without(kIceLake, AVX512BW), kSavesZmm, kUpToAvx2},
        {"AVX-512 without AVX2", without(kSkylakeX, AVX2), kSavesZmm, kUpToSse4},
    };
    // Each case prints its name and both target lists, so a failure shows which targets were
    // gained or lost.
    for (const Case& c : cases) {
        const int64_t got =
            simdTargetsFor(processor(c.flags, c.xcr0, c.highestLeaf, c.highestExtendedLeaf));
        EXPECT_EQ(got, c.expected)
            << c.name << ": got " << targetNames(got) << "expected " << targetNames(c.expected);
    }
}

TEST(SimdTargets, EachFlagOfAGroupIsNeeded) {
    // Ice Lake without one flag of a target's group has every target below it and none from
    // it upwards.
    struct Group {
        int64_t below;
        Flags flags;
    };
    const Group groups[] = {
        {kNone, {SSE, SSE2, SSE3, SSSE3}},
        {kUpToSsse3, {SSE41, SSE42, PCLMUL, AES}},
        {kUpToSse4, {AVX, AVX2, BMI1, BMI2, F16C, FMA, LZCNT}},
        {kUpToAvx2, {AVX512F, AVX512VL, AVX512DQ, AVX512BW}},
        {kUpToAvx3, {VNNI, VPCLMULQDQ, VBMI, VBMI2, VAES, VPOPCNTDQ, BITALG}},
    };
    for (const Group& g : groups) {
        for (const Flag& f : g.flags) {
            // XCR0 saves everything here, so only the missing flag can lower the answer.
            const int64_t got = simdTargetsFor(processor(without(kIceLake, f), kSavesZmm));
            // f.where prints as the enum's integer, giving register.bit to identify the flag.
            EXPECT_EQ(got, g.below)
                << "without flag " << f.where << "." << f.bit << ": got " << targetNames(got);
        }
    }
}

TEST(SimdTargets, AreHighwaysOnThisProcessor) {
    // This test links Highway's own library, whose answer is the reference.
    EXPECT_EQ(detectSimdTargets(), hwy::SupportedTargets());
    // HWY_STATIC_TARGET, the target the build itself assumes, must be among the targets detected.
    EXPECT_NE(detectSimdTargets() & HWY_STATIC_TARGET, 0);
}

}  // namespace
}  // namespace curvana::app
