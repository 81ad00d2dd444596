// Walking over the navigation mesh as a player who knows the map: a path to
// a goal, followed corner by corner, turned into the movement stick's two
// axes for the way the body faces; and places worth walking to (somewhere
// else on the map, a spot out of an enemy's sight).
#pragma once
#include <optional>
#include <vector>

#include "engine/math/vec3.h"
#include "engine/rand/rand.h"

namespace app {

struct StickAxes {
    float horizontal = 0, vertical = 0;
};

class AutopilotMoves {
public:
    // Plans a path from `from` to `goal`; false when the mesh has none.
    bool goTo(engine::Vec3 from, engine::Vec3 goal);
    bool walking() const { return next_ < corners_.size(); }
    void stop() { corners_.clear(), next_ = 0; }
    std::optional<engine::Vec3> goal() const;
    // The stick for this frame from the body's place and facing.
    StickAxes step(engine::Vec3 at, engine::Vec3 bodyForward);
    // The heading of the walk from `at`, when walking.
    std::optional<engine::Vec3> heading(engine::Vec3 at) const;

    // A walkable place some way off, for walking the map with no one in sight.
    static std::optional<engine::Vec3> somewhere(engine::Vec3 from, engine::RandomSource& random);
    // A walkable place near `from` that `enemyEye` cannot see.
    static std::optional<engine::Vec3> cover(engine::Vec3 from, engine::Vec3 enemyEye, engine::RandomSource& random);

private:
    std::vector<engine::Vec3> corners_;
    std::size_t next_ = 0;
};

// The stick that walks the body facing `bodyForward` along `direction`.
StickAxes stickFor(engine::Vec3 direction, engine::Vec3 bodyForward);

}  // namespace app
