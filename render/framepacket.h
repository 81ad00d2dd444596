// One frame as data: the instances to draw, a sort-keyed draw item for each,
// the passes that draw them (which items, from which view, with which depth
// and blending) and the UI's vertices, already laid out. The front end makes
// it from the render world and the UI; the back end only consumes it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/ui/colour.h"
#include "render/looks.h"
#include "render/mat4.h"
#include "render/worldreader.h"

namespace render {

enum class PassKind {
    Shadow,       // depth from the sun, into the shadow map
    Opaque,       // front to back, depth written
    Sky,          // where nothing opaque was drawn
    Translucent,  // back to front, blended, depth tested but not written
    Ui,           // the canvases over everything
};

enum class ViewSlot { World, Held, Sun };
inline constexpr int kViewSlots = 3;

struct PassDesc {
    PassKind kind = PassKind::Opaque;
    ViewSlot view = ViewSlot::World;
    // The held items' pass starts from a clear depth so nothing in the world cuts into them.
    bool clearDepth = false;
    std::size_t firstItem = 0;
    std::size_t itemCount = 0;
};

struct DrawItem {
    std::uint64_t key = 0;
    Mesh mesh = Mesh::Box;
    std::uint32_t instance = 0;
};

struct PassView {
    Mat4 viewProjection;
    engine::Vec3 eye;
    engine::Quat rotation;
    float fieldOfView = 60;
    float aspect = 1;
};

struct FramePacket {
    int width = 1;
    int height = 1;
    bool world = false;  // false: a screen of UI only, on the plain background
    engine::Colour background;
    PassView views[kViewSlots];
    // World to shadow-map texture space (x, y and depth in 0..1).
    Mat4 shadowMatrix;
    SkyLook sky;
    engine::Vec3 sunDirection;
    float fogStart = 40;
    float fogEnd = 160;
    std::vector<PointLight> lights;  // at most kMaxPointLights, the nearest the eye
    std::vector<Instance> instances;
    std::vector<DrawItem> items;
    std::vector<PassDesc> passes;
    // x y, u v, r g b a per vertex, six vertices a quad, already cut to its clip.
    std::vector<float> uiVertices;
    // The glyph atlas when it changed since it was last uploaded.
    const std::vector<std::uint8_t>* atlasUpload = nullptr;
    int uiQuads = 0;
    int glyphs = 0;
};

inline constexpr int kUiVertexFloats = 8;
// The shadow map's side, in texels.
inline constexpr int kShadowMapTexels = 512;

}  // namespace render
