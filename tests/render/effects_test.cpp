// The game's effects as the renderer finds them in the scene: tracers,
// decals, muzzle flashes, bursts and explosions, each shown for its moment.
#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/camera/particleemitter.h"
#include "engine/objects/sceneobject.h"
#include "game/player/impactdecal.h"
#include "game/player/tracerline.h"
#include "game/weapons/explosionforce.h"
#include "render/worldreader.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;

namespace {

class RenderEffects : public ::testing::Test {
protected:
    RenderEffects() {
        SceneObject* cam = g.scene().createObject("Main Camera");
        cam->tag = Camera::kMainCameraTag;
        cam->addComponent<Camera>();
    }
    render::WorldList read(double now) { return reader.read(g.scene(), 16.0f / 9.0f, now); }
    static size_t glowing(const render::WorldList& w, render::Mesh m) {
        size_t n = 0;
        for (const auto& i : w.world[static_cast<size_t>(m)]) n += i.glow > 0;
        return n;
    }

    TestGame g;
    render::WorldReader reader;
};

TEST_F(RenderEffects, ATracerIsAGlowingLineFromItsStartToItsEnd) {
    auto* tracer = g.scene().createObject("Tracer")->addComponent<TracerLine>();
    tracer->setPosition(0, {0, 1, 0});
    tracer->setPosition(1, {0, 1, 10});
    render::WorldList w = read(0);
    const auto& boxes = w.world[static_cast<size_t>(render::Mesh::Box)];
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_GT(boxes[0].glow, 0);
    // The unit box is stretched to the line's length and sits at its middle.
    Vec3 start = boxes[0].model.transformPoint({0, 0, -0.5f});
    Vec3 end = boxes[0].model.transformPoint({0, 0, 0.5f});
    EXPECT_NEAR(distance(start, {0, 1, 0}), 0, 1e-4);
    EXPECT_NEAR(distance(end, {0, 1, 10}), 0, 1e-4);
}

TEST_F(RenderEffects, ADecalLiesOnItsSurfaceFacingOut) {
    SceneObject* hole = g.scene().createObject("Impact concrete");
    hole->transform().setPosition({2, 1, 5});
    hole->transform().setRotation(Quat::fromTo(Vec3::up(), Vec3::back()));  // on a wall facing the camera
    auto* decal = hole->addComponent<ImpactDecal>();
    decal->size = 0.3f;
    decal->surface = "concrete";
    render::WorldList w = read(0);
    const auto& quads = w.world[static_cast<size_t>(render::Mesh::Quad)];
    ASSERT_EQ(quads.size(), 1u);
    Vec3 centre = quads[0].model.transformPoint({0, 0, 0});
    Vec3 corner = quads[0].model.transformPoint({0.5f, 0.5f, 0});
    EXPECT_NEAR(centre.z, 5 - 0.01f, 1e-3) << "lifted off the wall toward its outside";
    EXPECT_NEAR(corner.z, centre.z, 1e-3) << "flat on the wall";
    EXPECT_NEAR(distance(corner, centre), 0.3f * 0.7071f, 1e-3);
}

TEST_F(RenderEffects, FlashesBurstsAndExplosionsShowForTheirMomentOnly) {
    SceneObject* muzzle = g.scene().createObject("Muzzle");
    muzzle->transform().setPosition({0, 1, 2});
    auto* flash = muzzle->addComponent<ParticleEmitter>();
    SceneObject* sparks = g.scene().createObject("Sparks");
    auto* burst = sparks->addComponent<ParticleEmitter>();
    g.frame();
    const double t0 = g.engine().time().time;
    flash->emit(1);
    burst->emit(5);
    SceneObject* boom = g.scene().createObject("Explosion");
    boom->transform().setPosition({0, 0, 20});
    boom->addComponent<ExplosionForce>();

    struct Case {
        double after;
        size_t flashSpheres;  // the muzzle flash's ball, the explosion's two
        size_t burstBoxes;    // five sparks, two flash streaks
    } cases[] = {
        {0.0, 1 + 2, 5 + 2},
        {0.2, 0 + 2, 5},
        {0.6, 0 + 2, 0},
        {1.0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("after " + std::to_string(c.after) + " s");
        render::WorldList w = read(t0 + c.after);
        EXPECT_EQ(glowing(w, render::Mesh::Sphere), c.flashSpheres);
        EXPECT_EQ(glowing(w, render::Mesh::Box), c.burstBoxes);
    }
}

}  // namespace
