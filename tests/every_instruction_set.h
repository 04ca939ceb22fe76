#pragma once
// Runs a test body once for every instruction set that the machine offers and the vector code
// was built for (each rounds and converts in its own instructions), then returns to the best.

#include <gtest/gtest.h>
#include <hwy/targets.h>

#include <cstdint>
#include <functional>

namespace curvana::testing {

inline void onEveryInstructionSet(const std::function<void()>& body) {
    for (const int64_t target : hwy::SupportedAndGeneratedTargets()) {
        hwy::SetSupportedTargetsForTest(target);
        SCOPED_TRACE(hwy::TargetName(target));
        body();
    }
    hwy::SetSupportedTargetsForTest(0);
}

}  // namespace curvana::testing
