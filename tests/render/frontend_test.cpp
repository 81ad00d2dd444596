// The frame packet the front end makes: which pass each instance lands in,
// and the order the sort keys give inside each pass.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "render/fontatlas.h"
#include "render/frontend.h"

namespace {

using render::Mesh;
using render::PassKind;
using render::Surface;

// Builds a grey instance on the z axis, so its distance from an eye at the origin is simply z.
// Alpha decides the pass: 1 is solid, anything less used here is translucent.
render::Instance at(float z, float alpha, Surface surface = Surface::Plain) {
    render::Instance i;
    i.model = render::Mat4::translation({0, 0, z});
    i.colour = {0.5f, 0.5f, 0.5f, alpha};
    i.surface = surface;
    return i;
}

// A kind alone does not settle the pass, so the view is matched too: the sun's for shadows, the
// world camera's for the rest. The result points into the packet and is null when no pass fits.
const render::PassDesc* passOf(const render::FramePacket& p, PassKind kind) {
    for (const auto& pass : p.passes)
        if (pass.kind == kind &&
            pass.view == (kind == PassKind::Shadow ? render::ViewSlot::Sun : render::ViewSlot::World))
            return &pass;
    return nullptr;
}

// The lists are filled out of order on purpose, so the expected sequences can only come from
// sorting. The solid sphere at 8 m comes after the box at 30 m, which shows that mesh outranks
// distance in the opaque pass; in the translucent pass the sphere at 40 m goes before both boxes.
TEST(RenderFrontEnd, OpaqueFrontToBackByMeshAndSurfaceTranslucentBackToFrontUiLast) {
    std::string why;
    auto atlas = render::FontAtlas::create(why);
    ASSERT_TRUE(atlas) << why;
    render::WorldList w;
    w.camera.valid = true;
    w.camera.eye = {0, 0, 0};
    w.camera.view = render::Mat4::view(w.camera.eye, {});
    w.camera.projection = render::Mat4::perspective(60, 16.0f / 9.0f, 0.3f, 1000);
    w.sunDirection = {0, -1, 0};
    auto& boxes = w.world[static_cast<size_t>(Mesh::Box)];
    auto& spheres = w.world[static_cast<size_t>(Mesh::Sphere)];
    boxes = {at(30, 1, Surface::Wood), at(10, 1, Surface::Brick), at(20, 1, Surface::Wood), at(15, 0.5f), at(5, 0.5f)};
    spheres = {at(25, 1), at(8, 1), at(40, 0.3f)};

    render::FramePacket p;
    // The UI list is empty here, and the packet must still end with a UI pass.
    render::FrontEnd(*atlas).build(w, {}, 640, 360, p);

    struct Seen {
        Mesh mesh;
        float z;
    };
    // Follows a pass to its slice of the shared item array, then each item to its instance, and
    // reads z from the matrix's translation. A missing pass is reported and gives an empty list,
    // so the size checks below stop the test.
    auto items = [&](PassKind kind) {
        std::vector<Seen> out;
        const render::PassDesc* pass = passOf(p, kind);
        EXPECT_NE(pass, nullptr);
        if (!pass) return out;
        for (size_t k = pass->firstItem; k < pass->firstItem + pass->itemCount; ++k)
            out.push_back({p.items[k].mesh, p.instances[p.items[k].instance].model.at(2, 3)});
        return out;
    };
    // Boxes before spheres; among the boxes brick before wood, each near to far.
    const std::vector<Seen> opaque = items(PassKind::Opaque);
    const Seen expectOpaque[] = {{Mesh::Box, 10},
                                 {Mesh::Box, 20},
                                 {Mesh::Box, 30},
                                 {Mesh::Sphere, 8},
                                 {Mesh::Sphere, 25}};
    // Sizes are asserted first because the loop indexes both lists by the same k.
    ASSERT_EQ(opaque.size(), std::size(expectOpaque));
    for (size_t k = 0; k < opaque.size(); ++k) {
        EXPECT_EQ(opaque[k].mesh, expectOpaque[k].mesh) << k;
        EXPECT_FLOAT_EQ(opaque[k].z, expectOpaque[k].z) << k;
    }
    // Far to near, whatever the mesh.
    const std::vector<Seen> translucent = items(PassKind::Translucent);
    const float expectTranslucent[] = {40, 15, 5};
    ASSERT_EQ(translucent.size(), std::size(expectTranslucent));
    for (size_t k = 0; k < translucent.size(); ++k) EXPECT_FLOAT_EQ(translucent[k].z, expectTranslucent[k]) << k;
    // Every solid instance casts a shadow; the UI is drawn last.
    EXPECT_EQ(items(PassKind::Shadow).size(), 5u);
    ASSERT_FALSE(p.passes.empty());
    EXPECT_EQ(p.passes.back().kind, PassKind::Ui);
}

// The eye stands 1 m up with no rotation, facing along positive z. The sun comes in at a slant,
// and its direction is normalised.
render::WorldList lookingDownZ() {
    render::WorldList w;
    w.camera.valid = true;
    w.camera.eye = {0, 1, 0};
    w.camera.view = render::Mat4::view(w.camera.eye, {});
    w.camera.projection = render::Mat4::perspective(60, 16.0f / 9.0f, 0.3f, 1000);
    w.sunDirection = engine::Vec3{0.3f, -1, 0.2f}.normalized();
    return w;
}

// A missing pass counts as 0, so an expected count of 0 also holds when the pass was left out
// altogether.
size_t countIn(const render::FramePacket& p, PassKind kind, Mesh mesh) {
    const render::PassDesc* pass = passOf(p, kind);
    size_t n = 0;
    for (size_t k = pass ? pass->firstItem : 0; pass && k < pass->firstItem + pass->itemCount; ++k)
        n += p.items[k].mesh == mesh ? 1 : 0;
    return n;
}

// The camera keeps just the box at z 10. The sun's view also keeps those at -10 and -3, which
// makes 3 casters: -10 is 35 m from the square's centre and so within its reach. The translucent
// box is behind the eye and does not count among the casters.
TEST(RenderFrontEnd, WhatAViewCannotSeeIsLeftOutOfItsPasses) {
    std::string why;
    auto atlas = render::FontAtlas::create(why);
    ASSERT_TRUE(atlas) << why;
    render::WorldList w = lookingDownZ();
    // Ahead, behind the eye, far off to the side, and behind the eye but
    // inside the sun's square (it casts a shadow the player sees).
    w.world[static_cast<size_t>(Mesh::Box)] = {at(10, 1), at(-10, 1), at(10, 1), at(-3, 1)};
    // Replaces the whole matrix of the third box, so it ends up 300 m to the side at the same
    // depth as the first.
    w.world[static_cast<size_t>(Mesh::Box)][2].model = render::Mat4::translation({300, 0, 10});
    w.world[static_cast<size_t>(Mesh::Box)].push_back(at(-5, 0.5f));  // translucent, behind
    render::FramePacket p;
    render::FrontEnd(*atlas).build(w, {}, 640, 360, p);
    EXPECT_EQ(countIn(p, PassKind::Opaque, Mesh::Box), 1u);
    EXPECT_EQ(countIn(p, PassKind::Translucent, Mesh::Box), 0u);
    // The square reaches 45 m round a centre 25 m ahead: the box 300 m off is out, the rest cast.
    EXPECT_EQ(countIn(p, PassKind::Shadow, Mesh::Box), 3u);
}

// Both instances go in as ordinary spheres, and the front end picks the mesh for each pass. The
// near head is fine for the camera and coarse for the sun, so one instance can be drawn with two
// meshes in one frame.
TEST(RenderFrontEnd, ASphereFarOffOrOnlyCastingTakesTheCoarseSphere) {
    std::string why;
    auto atlas = render::FontAtlas::create(why);
    ASSERT_TRUE(atlas) << why;
    render::WorldList w = lookingDownZ();
    // A head of 0.3 m at 3 m and at 40 m.
    render::Instance nearHead = at(3, 1), farHead = at(40, 1);
    // Scaling goes on the right so it applies before the translation and the head stays at 3 m.
    // The other way round the distance would shrink too, to 0.9 m.
    nearHead.model = nearHead.model * render::Mat4::scaling({0.3f, 0.3f, 0.3f});
    farHead.model = farHead.model * render::Mat4::scaling({0.3f, 0.3f, 0.3f});
    w.world[static_cast<size_t>(Mesh::Sphere)] = {nearHead, farHead};
    render::FramePacket p;
    render::FrontEnd(*atlas).build(w, {}, 640, 360, p);
    EXPECT_EQ(countIn(p, PassKind::Opaque, Mesh::Sphere), 1u);
    EXPECT_EQ(countIn(p, PassKind::Opaque, Mesh::CoarseSphere), 1u);
    EXPECT_EQ(countIn(p, PassKind::Shadow, Mesh::Sphere), 0u);
    EXPECT_EQ(countIn(p, PassKind::Shadow, Mesh::CoarseSphere), 2u);
}

// The world list is left at its defaults, with no camera set up, so this also shows that the UI is
// built without a world to draw.
TEST(RenderFrontEnd, AUiQuadIsCutToItsClipAndOneOutsideItIsDropped) {
    std::string why;
    auto atlas = render::FontAtlas::create(why);
    ASSERT_TRUE(atlas) << why;
    render::UiList ui;
    render::UiItem half;
    half.rect = {100, 100, 100, 50};
    half.clip = {150, 0, 200, 360};  // keeps x 150..350: the right half of the quad
    half.colour = {1, 1, 1, 1};
    render::UiItem gone = half;
    // Keeps the clip copied from the first item, which starts at x 150, while this quad ends at x
    // 50, so nothing of it is left.
    gone.rect = {0, 0, 50, 50};
    ui.items = {half, gone};
    render::FramePacket p;
    render::FrontEnd(*atlas).build(render::WorldList{}, ui, 640, 360, p);
    // A quad is two triangles of three vertices each, so six vertices mean that one quad remained.
    // The count is asserted before the loop reads the array.
    ASSERT_EQ(p.uiVertices.size(), 6u * render::kUiVertexFloats);
    for (size_t v = 0; v < 6; ++v) {
        // The vertices lie in one flat run of floats with x first in each. The quad's 100 to 200
        // cut by the clip's 150 to 350 leaves 150 to 200.
        const float x = p.uiVertices[v * render::kUiVertexFloats];
        EXPECT_GE(x, 150.0f) << v;
        EXPECT_LE(x, 200.0f) << v;
    }
}

}  // namespace
