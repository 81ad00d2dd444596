/*
 * Turns raw 32-bit draws into numbers, ranges and points, and forwards the Rand facade to the
 * running engine's source.
 */
#include "engine/rand/rand.h"

#include "engine/loop/engine.h"

namespace engine {

float RandomSource::value() { return static_cast<float>(next() / 4294967295.0); }

int RandomSource::range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened to 64 bits so that extreme limits cannot overflow. For -2 to 3 the span is 5, and a
    // draw of 13 gives 1.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(next() % span));
}

float RandomSource::range(float min, float maxInclusive) { return min + (maxInclusive - min) * value(); }

Vec3 RandomSource::insideUnitSphere() {
    // Points in the cube's corners are thrown away and redrawn, which keeps the rest evenly
    // spread.
    for (;;) {
        Vec3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vec3 RandomSource::onUnitSphere() {
    for (;;) {
        Vec3 p = insideUnitSphere();
        // Points within 0.01 of the centre are redrawn, as their direction is poorly defined.
        if (p.sqrMagnitude() > 1e-4f) return p.normalized();
    }
}

namespace {
RandomSource& source() {
    // Serves calls made while no engine runs; seeding then reaches this one.
    static RandomSource fallback;
    Engine* e = Engine::running();
    return e ? e->rand() : fallback;
}
}  // namespace

float Rand::value() { return source().value(); }
int Rand::range(int min, int maxExclusive) { return source().range(min, maxExclusive); }
float Rand::range(float min, float maxInclusive) { return source().range(min, maxInclusive); }
Vec3 Rand::insideUnitSphere() { return source().insideUnitSphere(); }
Vec3 Rand::onUnitSphere() { return source().onUnitSphere(); }
void Rand::seed(std::uint64_t s) { source().reseed(s); }

}  // namespace engine
