// The engine's seeded random generator. Game code draws every random number here, so a seed
// gives the same run on every platform. The mapping from the generator's 32-bit outputs to
// ranges is our own (the standard distributions differ between standard libraries).
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static void InitState(std::uint32_t seed) { Gen().seed(seed); }

    // An integer from minInclusive to maxInclusive, both included. Swapped bounds are put in order.
    static int RangeInclusive(int minInclusive, int maxInclusive) {
        if (maxInclusive < minInclusive) std::swap(minInclusive, maxInclusive);
        const std::uint64_t span =
            static_cast<std::uint64_t>(static_cast<std::int64_t>(maxInclusive) - minInclusive) + 1;
        return static_cast<int>(minInclusive + static_cast<std::int64_t>(Below(span)));
    }
    // An integer from minInclusive up to but excluding maxExclusive; minInclusive when empty.
    static int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        return RangeInclusive(minInclusive, maxExclusive - 1);
    }
    // A float in [0, 1).
    static float Value() { return static_cast<float>(Gen()() >> 8) * (1.0f / 16777216.0f); }
    // A float from a to b.
    static float Range(float a, float b) { return a + (b - a) * Value(); }

private:
    static std::mt19937& Gen() {
        static std::mt19937 gen(5489u);
        return gen;
    }
    // Uniform in [0, span) by rejection, span from 1 to 2^32.
    static std::uint64_t Below(std::uint64_t span) {
        if (span >= (std::uint64_t{1} << 32)) return Gen()();
        const std::uint32_t s = static_cast<std::uint32_t>(span);
        const std::uint32_t limit =
            static_cast<std::uint32_t>(0x100000000ULL - (0x100000000ULL % s));
        for (;;) {
            const std::uint32_t r = Gen()();
            if (limit == 0 || r < limit) return r % s;
        }
    }
};

}  // namespace engine
