#pragma once
// Limits the address space of a test's child process, so that a large picture cannot be made
// there. Not under AddressSanitizer, which reserves terabytes of address space up front.

#include <sys/resource.h>
#include <unistd.h>

#include <cstddef>
#include <fstream>

namespace curvana::test {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kCanLimitMemory = false;
#else
inline constexpr bool kCanLimitMemory = true;
#endif

// Lets the process take `extraBytes` more address space than it has now; false when the limit
// cannot be set.
inline bool limitAddressSpace(std::size_t extraBytes) {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    if (!(statm >> pages)) return false;
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0) return false;
    limit.rlim_cur = pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) + extraBytes;
    return setrlimit(RLIMIT_AS, &limit) == 0;
}

}  // namespace curvana::test
