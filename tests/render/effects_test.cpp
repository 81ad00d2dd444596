// The game's effects as the renderer finds them in the render world: the
// tracer, impact and explosion templates' visual components, muzzle flashes
// and bursts, each shown for its moment.
#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/camera/particleemitter.h"
#include "engine/objects/sceneobject.h"
#include "engine/objects/template.h"
#include "game/player/tracerline.h"
#include "render/worldreader.h"
#include "scenes/effecttemplates.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;

namespace {

// The reader finds its camera by the main camera tag, so the constructor sets one up before any
// test reads the world.
class RenderEffects : public ::testing::Test {
protected:
    RenderEffects() {
        SceneObject* cam = g.scene().createObject("Main Camera");
        cam->tag = Camera::kMainCameraTag;
        cam->addComponent<Camera>();
    }
    // The time is passed in apart from the game's clock, so a test can look at a later moment
    // without running frames up to it.
    render::WorldList read(double now) { return reader.read(g.scene(), 16.0f / 9.0f, now); }
    // Counts the instances of one mesh that have glow above zero; each comparison adds 0 or 1.
    static size_t glowing(const render::WorldList& w, render::Mesh m) {
        size_t n = 0;
        for (const auto& i : w.world[static_cast<size_t>(m)]) n += i.glow > 0;
        return n;
    }

    TestGame g;
    render::WorldReader reader;
};

// The line runs 10 m along z at height 1, so the box's middle belongs at (0, 1, 5). Its local z of
// -0.5 must map to the first point and 0.5 to the second, which checks length, place and direction
// together.
TEST_F(RenderEffects, ATracerIsAGlowingLineFromItsStartToItsEnd) {
    auto* tracer = instantiate(effecttemplates::tracer())->getComponent<TracerLine>();
    ASSERT_NE(tracer, nullptr);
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

// The rotation turns the effect's up axis to world back, so the wall's outside is toward negative
// z. That is why the mark's centre is expected at 4.99 for a wall at 5.
TEST_F(RenderEffects, AnImpactLeavesAMarkLyingOnItsSurfaceFacingOut) {
    struct Case {
        const char* surface;
        bool red;  // blood keeps its colour; a hole is dark whatever it is in
    } cases[] = {{"concrete", false}, {"blood", true}};
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.surface);
        // On a wall facing the camera.
        SceneObject* hole =
            instantiate(effecttemplates::impact(c.surface), {x, 1, 5}, Quat::fromTo(Vec3::up(), Vec3::back()));
        render::WorldList w = read(0);
        const render::Instance* mark = nullptr;
        // Finds the mark by its x, the translation in the matrix's last column. The pointer refers
        // into w, so it must not be used beyond this pass of the loop.
        for (const auto& q : w.world[static_cast<size_t>(render::Mesh::Quad)])
            if (std::fabs(q.model.at(0, 3) - x) < 1e-3f) mark = &q;
        ASSERT_NE(mark, nullptr);
        Vec3 centre = mark->model.transformPoint({0, 0, 0});
        Vec3 corner = mark->model.transformPoint({0.5f, 0.5f, 0});
        EXPECT_NEAR(centre.z, 5 - 0.01f, 1e-3) << "lifted off the wall toward its outside";
        EXPECT_NEAR(corner.z, centre.z, 1e-3) << "flat on the wall";
        // From the centre to a corner is half the diagonal: 0.2 x 0.7071 = 0.141 m.
        EXPECT_NEAR(distance(corner, centre), 0.2f * 0.7071f, 1e-3) << "a 0.2 m square";
        // Red has to beat three times green by a further 0.1, so a near-black mark does not count
        // as red: 0.05 against 0.05 x 3 + 0.1 = 0.25 fails.
        EXPECT_EQ(mark->colour.r > 3 * mark->colour.g + 0.1f, c.red);
        EXPECT_LT(mark->colour.a, 1.0f) << "drawn with the translucent marks";
        destroy(hole);
        g.runFrames(1);
        // Each case has its own x, 2 m on, so the search above cannot pick up the mark of the case
        // before.
        x += 2;
    }
}

// One emitter is marked as a flash and one is left as an ordinary burst, which lets the cases show
// that they end at different times: the flash is gone by 0.2 s while the sparks last past it.
TEST_F(RenderEffects, FlashesAndBurstsShowForTheirMomentOnly) {
    SceneObject* muzzle = g.scene().createObject("Barrel end");
    muzzle->transform().setPosition({0, 1, 2});
    auto* flash = muzzle->addComponent<ParticleEmitter>();
    flash->flash = true;
    SceneObject* sparks = g.scene().createObject("Sparks");
    auto* burst = sparks->addComponent<ParticleEmitter>();
    g.frame();
    // Taken after the frame and with no frame before the two emits, so the offsets in the cases
    // count from the moment of emission.
    const double t0 = g.engine().time().time;
    flash->emit(1);
    burst->emit(5);

    struct Case {
        double after;
        size_t flashSpheres;  // the muzzle flash's ball
        size_t burstBoxes;    // five sparks, two flash streaks
        size_t lights;        // the flash lights its surroundings
    } cases[] = {
        {0.0, 1, 5 + 2, 1},
        {0.2, 0, 5, 0},
        {0.6, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("after " + std::to_string(c.after) + " s");
        render::WorldList w = read(t0 + c.after);
        EXPECT_EQ(glowing(w, render::Mesh::Sphere), c.flashSpheres);
        EXPECT_EQ(glowing(w, render::Mesh::Box), c.burstBoxes);
        EXPECT_EQ(w.lights.size(), c.lights);
    }
}

// Strength must fall strictly from one reading to the next. The huge starting value lets the first
// reading pass, and each later one is held against its predecessor.
TEST_F(RenderEffects, AnExplosionLightsItsSurroundingsAndFades) {
    g.frame();
    const double t0 = g.engine().time().time;
    instantiate(effecttemplates::explosion(), {0, 0, 20});
    float before = 1e9f;
    for (double after : {0.0, 0.2, 0.5}) {
        SCOPED_TRACE("after " + std::to_string(after) + " s");
        render::WorldList w = read(t0 + after);
        ASSERT_EQ(w.lights.size(), 1u);
        EXPECT_NEAR(distance(w.lights[0].position, {0, 0, 20}), 0, 1e-4);
        EXPECT_LT(w.lights[0].strength, before) << "dimmer than a moment before";
        before = w.lights[0].strength;
    }
    EXPECT_TRUE(read(t0 + 1.0).lights.empty()) << "gone after its moment";
}

}  // namespace
