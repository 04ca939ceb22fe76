#pragma once
// Memory for big buffers (pictures, blocks of points), which the kernel may back with 2 MB
// pages: filling such a buffer for the first time then costs one page fault for every 2 MB
// instead of one for every 4 KB, which on a virtual machine adds up to many milliseconds.

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <type_traits>

namespace curvana::platform {

// At least `bytes` bytes, not cleared, to be released with std::free; null when there is no
// memory. A buffer from a quarter of a large page up is rounded up to whole large pages.
void* allocateLarge(std::size_t bytes) noexcept;

struct FreeMemory {
    void operator()(void* p) const noexcept { std::free(p); }
};

// An array of `count` elements of a type that needs no construction, not cleared.
template <class T>
std::unique_ptr<T[], FreeMemory> makeLargeArray(std::size_t count) {
    static_assert(std::is_trivially_default_constructible_v<T> &&
                  std::is_trivially_destructible_v<T>);
    if (count > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_alloc();
    void* memory = allocateLarge(count * sizeof(T));
    if (memory == nullptr) throw std::bad_alloc();
    return std::unique_ptr<T[], FreeMemory>(static_cast<T*>(memory));
}

}  // namespace curvana::platform
