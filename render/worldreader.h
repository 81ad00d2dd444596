// Reads the world of a scene into draw lists, one list of instances per unit
// mesh and pass, so a pass draws each mesh once however many objects there
// are. It reads only: cameras, shapes, colliders as plain shapes where an
// object has no shape of its own, characters as soldiers, tracers, particle
// bursts, explosions, the environment and the camera effects.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/objects/scene.h"
#include "engine/ui/colour.h"
#include "engine/visual/environment.h"
#include "render/looks.h"
#include "render/mat4.h"

namespace render {

enum class Mesh { Box, Sphere, Cylinder, Quad };
inline constexpr int kMeshCount = 4;

struct Instance {
    Mat4 model;
    engine::Colour colour;
    float glow = 0;  // 1: unlit, unfogged
};

using InstanceLists = std::array<std::vector<Instance>, kMeshCount>;

struct CameraView {
    bool valid = false;
    engine::Vec3 eye;
    engine::Quat rotation;
    float fieldOfView = 60;
    float nearClip = 0.3f;
    float farClip = 1000;
    Mat4 view;
    Mat4 projection;
};

struct WorldList {
    CameraView camera;        // the main camera
    CameraView weaponCamera;  // valid when the first-person items get their own pass
    InstanceLists world;
    InstanceLists firstPerson;
    std::string skyName;
    SkyLook sky;
    engine::Vec3 sunDirection;
    float fogStart = 40;
    float fogEnd = 160;
    // 0..1: how much the blur effects darken the world.
    float blurDarkening = 0;

    int instanceCount() const;
};

// Pixel position (origin top left) of a world point seen by `view` on a
// width x height picture; false when it lies behind the camera.
bool projectToPixel(const CameraView& view, engine::Vec3 world, int width, int height, float& px, float& py);

class WorldReader {
public:
    // `now` is the game time (effects are shown for a while after they go off).
    WorldList read(const engine::Scene& scene, float aspect, double now);

private:
    std::string skyNameOf(const engine::Scene& scene, const engine::Environment* env);

    // The component last seen publishing the sky.
    struct SkySource {
        std::weak_ptr<engine::LifeToken> life;
        const engine::Component* component = nullptr;
    };
    SkySource skySource_;
    // When each explosion was first seen, so it can grow and fade.
    struct Seen {
        std::weak_ptr<engine::LifeToken> life;
        double since;
    };
    std::unordered_map<const void*, Seen> explosions_;
};

}  // namespace render
