// Reads the render world of a scene into draw lists, one list of instances
// per unit mesh. It reads only the engine's visual components and what the
// engine itself holds: cameras, shapes, decals, lights, particle bursts,
// colliders as plain shapes where an object has no shape of its own, the
// environment and the camera effects. No game type is known here: a game
// part is seen only through the visual components it sets.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/objects/scene.h"
#include "engine/ui/colour.h"
#include "engine/visual/environment.h"
#include "render/looks.h"
#include "render/mat4.h"

namespace render {

// The unit meshes the world is listed in (the first kMeshCount), and the
// coarse sphere the front end swaps in where a sphere covers few pixels or
// only casts a shadow.
enum class Mesh { Box, Sphere, Cylinder, Quad, CoarseSphere };
inline constexpr int kMeshCount = 4;
inline constexpr int kDrawnMeshCount = 5;

struct Instance {
    Mat4 model;
    engine::Colour colour;
    float glow = 0;  // 1: unlit, unfogged
    Surface surface = Surface::Plain;
};

// A short-lived or steady point light, at full strength `strength`.
struct PointLight {
    engine::Vec3 position;
    float range = 1;
    engine::Colour colour;
    float strength = 1;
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
    std::vector<PointLight> lights;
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
};

}  // namespace render
