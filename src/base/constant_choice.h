#pragma once
// A value known only at run time, handed to code as a compile-time constant: the batched loops
// take a setting that holds for a whole block (an exponent's form, a ramp's shape) this way, so
// that each is compiled once for every value and tests none inside.

#include <type_traits>

namespace curvana {

// Calls body(std::integral_constant<E, v>()) for the one v of kValues that equals value;
// nothing when none does.
template <auto... kValues, class E, class Body>
void withConstant(E value, const Body& body) {
    static_assert((std::is_same_v<decltype(kValues), E> && ...));
    (void)((value == kValues && (body(std::integral_constant<E, kValues>()), true)) || ...);
}

}  // namespace curvana
