#include "engine/navigation/navgeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/objects/scene.h"
#include "engine/physics/boxcollider.h"
#include "engine/physics/capsulecollider.h"
#include "engine/physics/charactermover.h"
#include "engine/physics/finite.h"
#include "engine/physics/meshcollider.h"
#include "engine/physics/spherecollider.h"

namespace engine {

namespace {
// Round shapes are baked as this many rings and segments: plenty for a walker's scale.
constexpr int kRings = 8;
constexpr int kSegments = 12;
constexpr float kPi = 3.14159265358979f;
// A box turned by less than about a degree still counts as square to the axes.
constexpr float kSquareTolerance = 1.03f;

// Takes absolute values, so a mirrored (negative) scale still gives a positive size.
float largest(Vec3 s) { return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}); }
}  // namespace

NavGeometry NavGeometry::fromScene(const Scene& scene) {
    NavGeometry g;
    for (Collider* c : scene.findObjectsOfType<Collider>()) {
        if (!c->isActiveAndEnabled() || c->isTrigger() || dynamic_cast<CharacterMover*>(c)) continue;
        // A collider with a rigid body can move after the bake, which would leave ground in the
        // mesh where nothing stands.
        if (c->attachedRigidbody()) continue;
        // The parts of a walking character move with it: they are not ground.
        if (c->getComponentInParent<CharacterMover>()) continue;
        g.addCollider(*c);
    }
    return g;
}

void NavGeometry::addTriangle(Vec3 a, Vec3 b, Vec3 c) {
    // One NaN or endless corner would stretch the bake's bounds past any grid.
    if (!isFinite(a) || !isFinite(b) || !isFinite(c)) return;
    // Corners are not shared between triangles, so the indices simply count up: the second
    // triangle gets 3, 4 and 5.
    int base = vertexCount();
    for (Vec3 v : {a, b, c}) {
        vertices_.push_back(v.x);
        vertices_.push_back(v.y);
        vertices_.push_back(v.z);
    }
    triangles_.insert(triangles_.end(), {base, base + 1, base + 2});
}

void NavGeometry::addOutward(Vec3 a, Vec3 b, Vec3 c, Vec3 inside) {
    // The normal is compared with the direction from the inside point to the triangle's middle. A
    // negative dot product means it faces inward, and swapping two corners reverses it. Recast
    // judges slope by this normal, so a floor wound the wrong way would not count as walkable.
    Vec3 n = cross(b - a, c - a);
    if (dot(n, (a + b + c) / 3.0f - inside) < 0) std::swap(b, c);
    addTriangle(a, b, c);
}

void NavGeometry::addSolid(const Vec3 (&corner)[8]) {
    Vec3 lo = corner[0], hi = corner[0];
    for (const Vec3& p : corner) {
        if (!isFinite(p)) return;
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    // Square to the axes when its own edges span the same space as its bounds;
    // a turned box (a ramp) keeps only its faces.
    const float edgeX = distance(corner[0], corner[1]), edgeY = distance(corner[0], corner[2]),
                edgeZ = distance(corner[0], corner[4]);
    const Vec3 span = hi - lo;
    const float boxVolume = edgeX * edgeY * edgeZ, boundsVolume = span.x * span.y * span.z;
    if (!(boundsVolume > 0) || boundsVolume > boxVolume * kSquareTolerance) return;
    solids_.push_back({lo, hi});
}

void NavGeometry::addCollider(const Collider& c) {
    const Transform& t = c.transform();
    if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        Vec3 h = box->size() * 0.5f;
        Vec3 corner[8];
        for (int i = 0; i < 8; ++i) {
            Vec3 local{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
            corner[i] = t.transformPoint(c.center() + local);
        }
        Vec3 inside = t.transformPoint(c.center());
        addSolid(corner);
        // Two triangles per face; corners indexed by their x, y, z bits.
        const int faces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
        for (const auto& f : faces) {
            addOutward(corner[f[0]], corner[f[1]], corner[f[2]], inside);
            addOutward(corner[f[0]], corner[f[2]], corner[f[3]], inside);
        }
    } else if (auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
        addRoundShape(t.transformPoint(c.center()), t.up(), sphere->radius() * largest(t.lossyScale()), 0);
    } else if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) {
        Vec3 s = t.lossyScale();
        Vec3 axisLocal = capsule->direction() == CapsuleAxis::X   ? Vec3::right()
                         : capsule->direction() == CapsuleAxis::Y ? Vec3::up()
                                                                  : Vec3::forward();
        float along = std::fabs(dot(s, axisLocal));
        float r = capsule->radius() * largest(s - scale(s, axisLocal));
        float halfBody = std::max(0.0f, capsule->height() * along * 0.5f - r);
        addRoundShape(t.transformPoint(c.center()), t.rotation() * axisLocal, r, halfBody);
    } else if (auto* mesh = dynamic_cast<const MeshCollider*>(&c)) {
        if (!mesh->mesh()) return;
        const auto& v = mesh->mesh()->vertices;
        const auto& idx = mesh->mesh()->indices;
        const int n = static_cast<int>(v.size());
        for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
            int a = idx[i], b = idx[i + 1], d = idx[i + 2];
            if (a < 0 || b < 0 || d < 0 || a >= n || b >= n || d >= n) continue;
            addTriangle(t.transformPoint(v[a]), t.transformPoint(v[b]), t.transformPoint(v[d]));
        }
    }
}

void NavGeometry::addRoundShape(Vec3 centre, Vec3 axis, float radius, float halfBody) {
    if (radius <= 0) return;
    axis = axis.normalized();
    // Crossing with an almost parallel vector gives nearly zero, which has no usable direction, so
    // a steep axis is crossed with right instead of up.
    Vec3 side =
        std::fabs(axis.y) < 0.9f ? cross(axis, Vec3::up()).normalized() : cross(axis, Vec3::right()).normalized();
    Vec3 other = cross(axis, side);
    // Rings from pole to pole; the upper half is lifted and the lower half
    // lowered by half the body, and the two copies of the equator make the body.
    std::vector<std::pair<int, float>> levels;  // ring, shift along the axis
    // With 8 rings this gives 0 to 4 raised and 4 to 8 lowered: ten levels, nine bands.
    for (int ring = 0; ring <= kRings / 2; ++ring) levels.push_back({ring, halfBody});
    for (int ring = kRings / 2; ring <= kRings; ++ring) levels.push_back({ring, -halfBody});
    auto point = [&](std::pair<int, float> level, int seg) {
        float theta = kPi * level.first / kRings;
        float phi = 2 * kPi * seg / kSegments;
        Vec3 around = (side * std::cos(phi) + other * std::sin(phi)) * (radius * std::sin(theta));
        return centre + axis * (radius * std::cos(theta) + level.second) + around;
    };
    for (std::size_t l = 0; l + 1 < levels.size(); ++l) {
        bool poleAbove = levels[l].first == 0, poleBelow = levels[l + 1].first == kRings;
        // Without a body the two equators coincide, and the band between them would be flat
        // triangles of no area.
        if (levels[l].first == levels[l + 1].first && halfBody <= 0) continue;
        for (int seg = 0; seg < kSegments; ++seg) {
            Vec3 a = point(levels[l], seg), b = point(levels[l], seg + 1);
            Vec3 c = point(levels[l + 1], seg), d = point(levels[l + 1], seg + 1);
            // At a pole all points of the ring fall together, so one of the two triangles has no
            // area and is left out.
            if (!poleAbove) addOutward(a, b, d, centre);
            if (!poleBelow) addOutward(a, d, c, centre);
        }
    }
}

}  // namespace engine
