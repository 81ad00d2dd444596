// Walks a character along the navigation mesh towards a goal. It re-plans as
// the goal moves, and it watches its own progress: a walker that stops making
// way (pressed against something the mesh does not know, such as a crate or
// another character) remembers the ground that thing covers as blocked, gives
// up its path and takes the shortest detour whose onward route avoids it.
// Without a mesh it walks straight at the goal.
#pragma once
#include <optional>
#include <vector>

#include "engine/math/vec3.h"

namespace engine {
class Transform;
}

namespace enemyai {

class PathWalker {
public:
    // The character it walks: its own parts never count as what blocks it.
    // Without a body a blocked spot is remembered as a small square ahead.
    void setBody(const engine::Transform* body, float radius);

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
    // Ground a walker cannot cross, as a box on the floor plane.
    struct Blocked {
        float minX, minZ, maxX, maxZ;
        double until;
        bool covers(engine::Vec3 p) const { return p.x >= minX && p.x <= maxX && p.z >= minZ && p.z <= maxZ; }
    };

    void plan(engine::Vec3 position, bool avoidBlocked);
    void giveUp(engine::Vec3 position);
    std::vector<Blocked> whatBlocks(engine::Vec3 position) const;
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
    const engine::Transform* body_ = nullptr;
    float bodyRadius_ = 0.4f;

    // Progress over the current window.
    bool walking_ = false;
    float speed_ = 0;
    engine::Vec3 windowStart_{};
    float windowTime_ = 0;
    float windowWanted_ = 0;
    engine::Vec3 lastHeading_{0, 0, 1};
};

}  // namespace enemyai
