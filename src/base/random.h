#pragma once
// The program's one uniform random generator, values in [0, 1). Seeded from the clock by the
// program and with a fixed seed by tests.

#include <cstdint>

namespace curvana {

class UniformRandom {
public:
    explicit UniformRandom(uint64_t seed = 0x2545F4914F6CDD1DULL) { reseed(seed); }

    void reseed(uint64_t seed) {
        // splitmix64 spreads any seed (0 included) over the whole state.
        uint64_t z = seed + 0x9E3779B97F4A7C15ULL;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        m_state = (z ^ (z >> 31)) | 1;
    }

    // A single in [0, 1): 24 random bits, so the value can never round up to 1.
    float next() {
        m_state ^= m_state >> 12;
        m_state ^= m_state << 25;
        m_state ^= m_state >> 27;
        const uint64_t r = m_state * 0x2545F4914F6CDD1DULL;
        return static_cast<float>(r >> 40) * (1.0f / 16777216.0f);
    }

    // The whole state: a generator set to a state it once had draws the same numbers from
    // there on. A state of 0 would draw only zeros, so it is taken as 1.
    uint64_t state() const { return m_state; }
    void setState(uint64_t state) { m_state = state != 0 ? state : 1; }

private:
    uint64_t m_state = 1;
};

}  // namespace curvana
