/*
 * Turns rows of the "maps" content table into pieces of scenery, each a solid box or a ramp, and
 * builds them in a scene. Reading checks each row and yields a plain list, so a layout can be
 * turned or measured before anything exists in the scene. Placing then gives each piece one object
 * with a collider and a shape of equal size. Piece positions are offsets from an origin that the
 * caller supplies at the end.
 */
#include "scenes/maplayout.h"

#include <algorithm>
#include <cmath>

#include "engine/math/quat.h"
#include "engine/objects/sceneobject.h"
#include "engine/physics/boxcollider.h"
#include "engine/visual/shape.h"
#include "scenes/contenttable.h"

using namespace engine;

namespace maplayout {

namespace {

// A ramp is a slab this thick whose top face runs from the ground at its foot
// to its height at its head.
constexpr float kRampThickness = 0.4f;
// The bullets' impact tag of metal scenery.
constexpr const char* kMetalTag = "metal";
// A map holds few pieces; a table asking for more is a mistake, not a map.
constexpr size_t kMostPieces = 200;

struct RiseName {
    const char* name;
    Rise rise;
};
constexpr RiseName kRises[] = {{"+x", Rise::PlusX}, {"-x", Rise::MinusX}, {"+z", Rise::PlusZ}, {"-z", Rise::MinusZ}};

Vec3 riseDirection(Rise r) {
    switch (r) {
        case Rise::PlusX: return {1, 0, 0};
        case Rise::MinusX: return {-1, 0, 0};
        case Rise::PlusZ: return {0, 0, 1};
        case Rise::MinusZ: return {0, 0, -1};
    }
    return {0, 0, 1};
}

bool alongX(Rise r) { return r == Rise::PlusX || r == Rise::MinusX; }

// Fills p and returns whether it can be used. A missing w, d or h reads as 0 and so fails the size
// check. Without a "rise" the piece is a box; an unknown rise drops the piece instead of making it
// a box.
bool readPiece(const ContentTable& row, Piece& p) {
    p.name = row.text("name", "");
    p.material = row.text("material", "");
    p.x = row.number("x", 0);
    p.z = row.number("z", 0);
    p.w = row.number("w", 0);
    p.d = row.number("d", 0);
    p.h = row.number("h", 0);
    p.y = row.number("y", 0);
    if (p.name.empty()) {
        row.report("a piece needs a name; it is left out");
        return false;
    }
    if (!(p.w > 0 && p.d > 0 && p.h > 0)) {
        row.report("piece \"" + p.name + "\" needs w, d and h above 0; it is left out");
        return false;
    }
    if (!row.has("rise")) return true;
    const std::string rise = row.text("rise", "");
    for (const RiseName& r : kRises)
        if (rise == r.name) {
            p.ramp = true;
            p.rise = r.rise;
            return true;
        }
    row.report("ramp \"" + p.name + "\" rises \"" + rise + "\", not +x, -x, +z or -z; it is left out");
    return false;
}

Rise turned(Rise r) {
    // x, z goes to -z, x: +x becomes +z, +z becomes -x.
    switch (r) {
        case Rise::PlusX: return Rise::PlusZ;
        case Rise::PlusZ: return Rise::MinusX;
        case Rise::MinusX: return Rise::MinusZ;
        case Rise::MinusZ: return Rise::PlusX;
    }
    return r;
}

// The slab's local z runs up the slope. With w 4, d 2, h 3 and a rise of +x, the slope vector is
// (4, 3, 0), so the slab is 5 long and 2 across.
void placeRamp(const Piece& p, Vec3 origin, SceneObject* o) {
    const float run = alongX(p.rise) ? p.w : p.d;
    const float across = alongX(p.rise) ? p.d : p.w;
    const Vec3 up = riseDirection(p.rise) * run + Vec3{0, p.h, 0};
    const Quat q = Quat::lookRotation(up.normalized());
    const Vec3 topMiddle = origin + Vec3{p.x, p.y + p.h * 0.5f, p.z};
    // Sinks the centre by half the thickness along the slab's own normal, so the top face, not the
    // middle, runs from foot to head.
    o->transform().setPosition(topMiddle - (q * Vec3::up()) * (kRampThickness * 0.5f));
    o->transform().setRotation(q);
    const Vec3 size{across, kRampThickness, up.magnitude()};
    o->addComponent<BoxCollider>()->setSize(size);
    o->addComponent<Shape>()->size = size;
}

}  // namespace

Layout read(const std::string& key) {
    Layout out;
    const ContentTable maps = ContentTable::named("maps");
    const ContentTable map = maps.at(key);
    if (!map.present()) {
        if (maps.present()) maps.report("holds no map \"" + key + "\"; it is left bare");
        return out;
    }
    const std::vector<ContentTable> rows = map.rows();
    if (rows.size() > kMostPieces)
        map.report("holds " + std::to_string(rows.size()) + " pieces; the first " + std::to_string(kMostPieces) +
                   " are used");
    for (const ContentTable& row : rows) {
        // The cap counts accepted pieces, so a rejected row takes no place.
        if (out.size() == kMostPieces) break;
        Piece p;
        if (readPiece(row, p)) out.push_back(std::move(p));
    }
    return out;
}

// Spread scales only the offsets, never the sizes or heights: x 10, z 2 at spread 1.5 becomes x
// -3, z 15.
Layout quarterTurned(const Layout& layout, float spread) {
    Layout out = layout;
    for (Piece& p : out) {
        const float x = p.x;
        p.x = -p.z * spread;
        p.z = x * spread;
        // Width and depth swap because a quarter turn exchanges the two axes.
        std::swap(p.w, p.d);
        p.rise = turned(p.rise);
    }
    return out;
}

// x and z mark the piece's middle but y its underside: y 1 with h 3 spans 1 to 4.
Box bounds(const Piece& p, Vec3 origin) {
    const Vec3 c = origin + Vec3{p.x, p.y, p.z};
    // A ramp's slab dips under the ground at its foot; what stands above it is its wedge.
    return {c - Vec3{p.w * 0.5f, 0, p.d * 0.5f}, c + Vec3{p.w * 0.5f, p.h, p.d * 0.5f}};
}

void place(Scene& scene, const Layout& layout, Vec3 origin, Transform* parent) {
    for (const Piece& p : layout) {
        SceneObject* o = scene.createObject(p.name, parent);
        if (p.material == "Metal") o->tag = kMetalTag;
        if (p.ramp) {
            placeRamp(p, origin, o);
        } else {
            const Box b = bounds(p, origin);
            o->transform().setPosition((b.min + b.max) * 0.5f);
            o->addComponent<BoxCollider>()->setSize(b.max - b.min);
            o->addComponent<Shape>()->size = b.max - b.min;
        }
        // Both branches must have added the Shape by here.
        o->getComponent<Shape>()->material = p.material;
    }
}

}  // namespace maplayout
