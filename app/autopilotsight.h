// What the autopilot sees from the player's eye: the soldiers of the other side
// inside the view cone with nothing solid between, and the ammunition boxes it
// has seen so far. A soldier is told by what a player sees of it (a standing
// character body and the coat colour of its side, the same reading the
// renderer draws from), never by hit points or what its AI is doing.
#pragma once
#include <optional>
#include <vector>

#include "engine/math/vec3.h"
#include "engine/objects/ref.h"
#include "engine/objects/scene.h"
#include "engine/objects/sceneobject.h"

namespace app {

struct SeenEnemy {
    engine::Ref<engine::SceneObject> body;
    engine::Vec3 aimPoint;  // the chest, where a player aims
    float distance = 0;
    bool big = false;  // a soldier a head taller than the rest: a boss
};

struct View {
    engine::Vec3 eye;
    engine::Vec3 forward;
    float halfFovDegrees = 30;  // vertical
    float aspect = 16.0f / 9.0f;
    float range = 150;
};

class AutopilotSight {
public:
    // The player's side, as the coats show it.
    static constexpr int kPlayerSide = 1;

    // Every enemy in the view with a clear line from the eye, nearest first.
    // `self` is the player's own body, which the eye looks out of.
    std::vector<SeenEnemy> enemies(const engine::Scene& scene, const View& view, const engine::SceneObject* self) const;
    // Remembers the ammunition boxes in view; forgets one that is seen to be gone.
    // The first call after forgetAll remembers every box of the map, in view or
    // not, as a player who knows the map knows where the boxes lie.
    void notePickups(const engine::Scene& scene, const View& view, const engine::SceneObject* self);
    // The nearest remembered box to `from`.
    std::optional<engine::Vec3> nearestPickup(engine::Vec3 from) const;
    void forgetPickup(engine::Vec3 at);
    void forgetAll() {
        pickups_.clear();
        mapKnown_ = false;
    }

    static bool inCone(const View& view, engine::Vec3 point);
    // Nothing solid between the eye and `point` but the target's own body.
    static bool clearLine(engine::Vec3 eye, engine::Vec3 point, const engine::SceneObject* target,
                          const engine::SceneObject* self);

private:
    std::vector<engine::Vec3> pickups_;
    bool mapKnown_ = false;
};

}  // namespace app
