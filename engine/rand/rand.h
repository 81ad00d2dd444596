// The one seeded generator of a running game. The distributions are our own
// arithmetic over the standard Mersenne twister, so a seed gives the same
// numbers on every machine.
#pragma once
#include <cstdint>
#include <random>

#include "engine/math/vec3.h"

namespace engine {

class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed = 0) { reseed(seed); }
    void reseed(std::uint64_t seed) { gen_.seed(static_cast<std::mt19937::result_type>(seed ^ (seed >> 32))); }

    float value();                         // [0, 1]
    int range(int min, int maxExclusive);  // min when the range is empty
    float range(float min, float maxInclusive);
    Vec3 insideUnitSphere();
    Vec3 onUnitSphere();

private:
    std::uint32_t next() { return static_cast<std::uint32_t>(gen_()); }
    std::mt19937 gen_;
};

// Facade to the running engine's generator.
struct Rand {
    static float value();
    static int range(int min, int maxExclusive);
    static float range(float min, float maxInclusive);
    static Vec3 insideUnitSphere();
    static Vec3 onUnitSphere();
    static void seed(std::uint64_t s);
};

}  // namespace engine
