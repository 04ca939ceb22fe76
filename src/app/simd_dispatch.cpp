// Highway's dispatch asks two functions which instruction sets to use. The program defines
// them itself, so it needs nothing else of Highway's shared library and does not load it
// (with its timer measurement at load time). Linked into the executable only.

#include <hwy/targets.h>

#include "app/simd_targets.h"

namespace hwy {

ChosenTarget& GetChosenTarget() {
    static ChosenTarget chosen;
    return chosen;
}

int64_t SupportedTargets() {
    const int64_t targets = curvana::app::detectSimdTargets();
    return targets == 0 ? HWY_STATIC_TARGET : targets;
}

}  // namespace hwy
