#include "app/autopilotsight.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/physics/charactermover.h"
#include "engine/physics/physics.h"
#include "engine/reflection/textvalue.h"
#include "engine/visual/shape.h"

namespace app {

namespace {

using engine::SceneObject;
using engine::Vec3;

constexpr float kPi = 3.14159265358979f;
// A soldier's chest stands this far above its feet for a body of 2 m.
constexpr float kChestHeight = 1.25f;
constexpr float kSoldierHeight = 2.0f;
// A box seen within this distance of a remembered one is the same box.
constexpr float kSameSpot = 1.0f;
// A body this much taller than a soldier's stands out as a boss.
constexpr float kBigger = 1.15f;

// The coat's side: the same published number the renderer colours a soldier by.
int sideOf(const SceneObject& o) {
    for (const auto& c : o.components()) {
        if (!c->alive() || std::string_view(c->typeName()) != "CharacterAI") continue;
        const std::optional<engine::Field> f = c->fields().find("faction");
        if (!f) return 0;
        return engine::parseInt(f->get()).value_or(0);
    }
    return 0;
}

bool under(const engine::Transform* t, const SceneObject* root) {
    for (; t; t = t->parent())
        if (&t->object() == root) return true;
    return false;
}

// An ammunition box a player recognises by its look once it has seen one give clips.
bool isAmmoBox(const SceneObject& o) {
    // The clip trigger is looked for first: most objects have none, and the look's cast is
    // then spared (the sight walks every object of the scene each frame).
    const auto& cs = o.components();
    const bool ammo = std::any_of(cs.begin(), cs.end(), [](const auto& c) {
        return c->alive() && std::string_view(c->typeName()) == "TriggerClip";
    });
    return ammo && std::any_of(cs.begin(), cs.end(), [](const auto& c) {
               return c->alive() && dynamic_cast<const engine::Shape*>(c.get()) && c->enabled();
           });
}

}  // namespace

bool AutopilotSight::inCone(const View& view, Vec3 point) {
    const Vec3 to = point - view.eye;
    const float d = to.magnitude();
    if (d < 1e-4f || d > view.range) return false;
    const float cosAngle = engine::dot(to / d, view.forward.normalized());
    // The cone that holds the whole picture: its diagonal half-angle.
    const float halfV = std::tan(view.halfFovDegrees * kPi / 180.0f);
    const float halfDiagonal = std::atan(halfV * std::sqrt(1 + view.aspect * view.aspect));
    return cosAngle >= std::cos(halfDiagonal);
}

bool AutopilotSight::clearLine(Vec3 eye, Vec3 point, const SceneObject* target, const SceneObject* self) {
    const Vec3 to = point - eye;
    const float d = to.magnitude();
    for (const engine::RaycastHit& hit : engine::Physics::raycastAll(eye, to, d)) {
        if (self && under(hit.transform, self)) continue;
        return target && under(hit.transform, target);
    }
    return true;
}

std::vector<SeenEnemy> AutopilotSight::enemies(const engine::Scene& scene, const View& view,
                                               const SceneObject* self) const {
    std::vector<SeenEnemy> out;
    for (const auto& up : scene.objects()) {
        SceneObject& o = *up;
        if (o.isDestroyed() || !o.activeInHierarchy() || &o == self) continue;
        // The coat first: reading type names is cheaper than the mover's cast, and most
        // objects of a scene wear none.
        const int side = sideOf(o);
        if (side == 0 || side == kPlayerSide) continue;
        auto* mover = o.getComponent<engine::CharacterMover>();
        // A switched-off mover is a body lying on the ground.
        if (!mover || !mover->enabled()) continue;
        const float k = mover->height() * o.transform().lossyScale().y / kSoldierHeight;
        const Vec3 chest = o.transform().position() + Vec3{0, kChestHeight * k, 0};
        if (!inCone(view, chest) || !clearLine(view.eye, chest, &o, self)) continue;
        out.push_back({&o, chest, (chest - view.eye).magnitude(), k > kBigger});
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const SeenEnemy& a, const SeenEnemy& b) { return a.distance < b.distance; });
    return out;
}

void AutopilotSight::notePickups(const engine::Scene& scene, const View& view, const SceneObject* self) {
    std::vector<Vec3> present;
    for (const auto& up : scene.objects()) {
        const SceneObject& o = *up;
        if (o.isDestroyed() || !o.activeInHierarchy() || !isAmmoBox(o)) continue;
        const Vec3 at = o.transform().position();
        if (!mapKnown_ || (inCone(view, at) && clearLine(view.eye, at, &o, self))) present.push_back(at);
    }
    mapKnown_ = true;
    // A remembered spot in plain view with no box on it has been taken.
    std::erase_if(pickups_, [&](Vec3 p) {
        if (!inCone(view, p) || !clearLine(view.eye, p, nullptr, self)) return false;
        return std::none_of(present.begin(), present.end(), [&](Vec3 q) { return (q - p).magnitude() < kSameSpot; });
    });
    for (Vec3 p : present)
        if (std::none_of(pickups_.begin(), pickups_.end(), [&](Vec3 q) { return (q - p).magnitude() < kSameSpot; }))
            pickups_.push_back(p);
}

std::optional<Vec3> AutopilotSight::nearestPickup(Vec3 from) const {
    std::optional<Vec3> best;
    for (Vec3 p : pickups_)
        if (!best || (p - from).sqrMagnitude() < (*best - from).sqrMagnitude()) best = p;
    return best;
}

void AutopilotSight::forgetPickup(Vec3 at) {
    std::erase_if(pickups_, [&](Vec3 p) { return (p - at).magnitude() < kSameSpot; });
}

}  // namespace app
