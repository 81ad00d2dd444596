// Walks a character along the navigation mesh towards a goal. It re-plans as
// the goal moves, and it watches its own progress: a walker that stops making
// way (pressed against something the mesh does not know, such as a crate or
// another character) remembers the spot as blocked, gives up its path and
// takes a detour whose onward route avoids the spot. Without a mesh it walks
// straight at the goal.
#pragma once
#include <optional>
#include <vector>

#include "engine/math/vec3.h"

namespace enemyai {

class PathWalker {
public:
    // The horizontal velocity to walk at this frame, towards `goal`.
    engine::Vec3 steer(engine::Vec3 position, engine::Vec3 goal, float speed, float dt);
    // After the move, with where the character ended up.
    void moved(engine::Vec3 position, float dt);
    // Holding ground (strafing, idle, dead): no progress is expected.
    void stop();

    bool arrived() const { return arrived_; }
    bool onDetour() const { return detour_.has_value(); }
    int pathsGivenUp() const { return givenUp_; }
    const std::vector<engine::Vec3>& corners() const { return corners_; }

private:
    struct Blocked {
        engine::Vec3 point;
        double until;
    };

    void plan(engine::Vec3 position, bool avoidBlocked);
    void giveUp(engine::Vec3 position);
    std::optional<engine::Vec3> findDetour(engine::Vec3 position);
    bool crossesBlocked(const std::vector<engine::Vec3>& corners, engine::Vec3 start) const;
    void forgetOldBlocks();
    void restartWindow(engine::Vec3 position);
    engine::Vec3 heading(engine::Vec3 position) const;

    engine::Vec3 goal_{};
    std::vector<engine::Vec3> corners_;
    std::size_t corner_ = 0;
    bool planned_ = false;
    bool arrived_ = false;
    float sincePlan_ = 0;

    std::optional<engine::Vec3> detour_;
    float detourLeft_ = 0;
    std::vector<Blocked> blocked_;
    int givenUp_ = 0;

    // Progress over the current window.
    bool walking_ = false;
    float speed_ = 0;
    engine::Vec3 windowStart_{};
    float windowTime_ = 0;
    float windowWanted_ = 0;
    engine::Vec3 lastHeading_{0, 0, 1};
};

}  // namespace enemyai
