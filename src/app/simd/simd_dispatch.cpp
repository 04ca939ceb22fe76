// Highway's dispatch asks two functions which instruction sets to use. The program and the
// windows' library each define them themselves, so neither needs anything else of Highway's
// shared library nor loads it (with its timer measurement at load time, whose RDTSCP valgrind
// does not know). Linked whole into the executable and into the windows' library, where it
// stays hidden; never into the tests, which use Highway's own answer as the reference.

#include <hwy/targets.h>

#include "app/simd/simd_targets.h"

namespace hwy {

ChosenTarget& GetChosenTarget() {
    static ChosenTarget chosen;
    return chosen;
}

int64_t SupportedTargets() {
    return curvana::app::detectSimdTargets();
}

}  // namespace hwy
