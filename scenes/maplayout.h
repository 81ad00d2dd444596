// The buildings, walls, ramps, crates and low cover of a map, as the designer
// lays them out in content/maps.json: one list of pieces per map, each a box
// standing on the ground (or on `y`) or a ramp, with the material it is made
// of. The scene builders place them as static scenery, so the navigation
// mesh, the physics and the soldiers' search for cover all see them.
#pragma once
#include <string>
#include <vector>

#include "engine/math/vec3.h"
#include "engine/objects/scene.h"
#include "engine/objects/transform.h"

namespace maplayout {

// The layouts of content/maps.json by their keys.
inline constexpr const char* kCampaignMaps[2] = {"campaign1", "campaign2"};
inline constexpr const char* kYards[3] = {"yard1", "yard2", "yard3"};

// The way a ramp rises, on the map's axes.
enum class Rise { PlusX, MinusX, PlusZ, MinusZ };

struct Piece {
    std::string name;
    std::string material;
    // Centre of the footprint and its edges along x and z, the height and the
    // height it stands on.
    float x = 0, z = 0, w = 1, d = 1, h = 1, y = 0;
    // A ramp climbs `h` over its footprint in the `rise` direction.
    bool ramp = false;
    Rise rise = Rise::PlusZ;
};
using Layout = std::vector<Piece>;

// The layout `key`; a map with no layout, or a piece that cannot stand
// (no name, a size not above 0), is reported and left out.
Layout read(const std::string& key);

// The same pieces turned a quarter turn about the centre, their places drawn
// in by `spread`: x, z goes to -z * spread, x * spread.
Layout quarterTurned(const Layout& layout, float spread);

// The space a piece takes, `origin` being the map's centre.
struct Box {
    engine::Vec3 min, max;
    bool contains(engine::Vec3 p, float margin) const {
        return p.x > min.x - margin && p.x < max.x + margin && p.y > min.y - margin && p.y < max.y + margin &&
               p.z > min.z - margin && p.z < max.z + margin;
    }
};
Box bounds(const Piece& piece, engine::Vec3 origin);

// Builds every piece under `parent`, the layout's centre at `origin`.
void place(engine::Scene& scene, const Layout& layout, engine::Vec3 origin, engine::Transform* parent);

}  // namespace maplayout
