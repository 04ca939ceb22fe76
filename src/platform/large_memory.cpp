/*
 * Allocates big buffers on Linux as whole 2 MB pages aligned to 2 MB, advised as huge pages.
 */
#include "platform/large_memory.h"

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace curvana::platform {

void* allocateLarge(std::size_t bytes) noexcept {
#ifdef __linux__
    constexpr std::size_t kLargePage = std::size_t{2} << 20;
    // From 512 KB up: 600 KB becomes one 2 MB block. The upper bound keeps the rounding from
    // overflowing.
    if (bytes >= kLargePage / 4 && bytes <= static_cast<std::size_t>(-1) - kLargePage) {
        const std::size_t rounded = (bytes + kLargePage - 1) / kLargePage * kLargePage;
        if (void* memory = std::aligned_alloc(kLargePage, rounded)) {
            madvise(memory, rounded, MADV_HUGEPAGE);  // only advice: ignored where unsupported
            return memory;
        }
    }
#endif
    return std::malloc(bytes == 0 ? 1 : bytes);
}

}  // namespace curvana::platform
