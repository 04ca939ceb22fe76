// The program's own answer to Highway's dispatch must be Highway's: the same instruction sets
// on this processor.

#include "app/simd_targets.h"

#include <gtest/gtest.h>
#include <hwy/targets.h>

namespace curvana::app {
namespace {

TEST(SimdTargets, AreHighwaysOnThisProcessor) {
    // This test links Highway's own library, whose answer is the reference.
    EXPECT_EQ(detectSimdTargets(), hwy::SupportedTargets());
    EXPECT_NE(detectSimdTargets() & HWY_STATIC_TARGET, 0);
}

}  // namespace
}  // namespace curvana::app
