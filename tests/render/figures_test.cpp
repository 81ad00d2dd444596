#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/animation/animator.h"
#include "engine/camera/camera.h"
#include "engine/objects/sceneobject.h"
#include "engine/physics/boxcollider.h"
#include "engine/visual/environment.h"
#include "packages/enemyai/figurelooks.h"
#include "packages/enemyai/soldierfigure.h"
#include "rendersupport.h"
#include "support/testgame.h"

using namespace engine;
using enemyai::Joint;
using enemyai::SoldierFigure;
using render_support::Offscreen;
using render_support::Pixel;
using render_support::pixelAt;
using testing_support::TestGame;

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr float kFieldOfView = 50;
constexpr Vec3 kEye{2.2f, 1.1f, 3.4f};

// Where a world point lands in the picture of a camera at `eye` looking at
// `target`, worked out from the camera's own numbers.
bool project(Vec3 eye, Quat facing, Vec3 world, float& px, float& py) {
    Vec3 p = facing.inverse() * (world - eye);
    if (p.z <= 0.05f) return false;
    const float t = std::tan(kFieldOfView * 0.5f * 3.14159265f / 180.0f);
    const float aspect = static_cast<float>(kWidth) / kHeight;
    px = (p.x / (p.z * t * aspect) * 0.5f + 0.5f) * kWidth;
    py = (0.5f - p.y / (p.z * t) * 0.5f) * kHeight;
    return true;
}

// A soldier of each side's look in plain, far-apart colours, so a pixel
// tells which part it shows whatever the light does to its brightness.
class SoldierPicture : public Offscreen {
protected:
    // A fresh game holding the camera, the ground and one soldier of the player's side.
    void stage() {
        g.reset();
        g = std::make_unique<TestGame>();
        enemyai::FigureLook look;
        look.coat = {0.1f, 0.75f, 0.1f};      // green
        look.trousers = {0.1f, 0.1f, 0.8f};   // blue
        look.skin = {0.85f, 0.15f, 0.1f};     // red
        look.helmet = {0.85f, 0.15f, 0.1f};   // red too: the head reads red under its helmet
        look.boots = {0.1f, 0.1f, 0.8f};
        look.gun = {0.9f, 0.9f, 0.9f};
        enemyai::FigureLooks::current().setSide(1, look);
        Scene& s = g->scene();
        SceneObject* cam = s.createObject("Main Camera");
        cam->tag = Camera::kMainCameraTag;
        facing = Quat::lookRotation((Vec3{0, 0.8f, 0} - kEye).normalized());
        cam->transform().setPositionAndRotation(kEye, facing);
        cam->addComponent<Camera>()->fieldOfView = kFieldOfView;
        s.createObject("Environment")->addComponent<Environment>()->sky = "day sky";
        SceneObject* floor = s.createObject("Floor");
        floor->transform().setPosition({0, -0.5f, 0});
        floor->addComponent<BoxCollider>()->setSize({60, 1, 60});
        SceneObject* root = s.createObject("Soldier");
        root->addComponent<Animator>();
        // Turned towards the camera's side, so its front and both sides of it show.
        root->transform().setRotation(Quat::euler(0, 35, 0));
        figure = &SoldierFigure::build(*root, 1, 1.0f);
        animator = root->getComponent<Animator>();
        g->runFrames(1);
    }

    // The pixel showing the point `local` of joint `j`.
    Pixel at(const ScreenFrame& f, Joint j, Vec3 local) {
        const Vec3 world = figure->joint(j)->transformPoint(local);
        float x = 0, y = 0;
        EXPECT_TRUE(project(kEye, facing, world, x, y)) << world;
        EXPECT_TRUE(x >= 0 && y >= 0 && x < kWidth && y < kHeight) << world << " lands off the picture";
        return pixelAt(f, std::clamp(static_cast<int>(x), 0, kWidth - 1), std::clamp(static_cast<int>(y), 0, kHeight - 1));
    }

    std::unique_ptr<TestGame> g;
    Quat facing;
    SoldierFigure* figure = nullptr;
    Animator* animator = nullptr;
};

bool mostly(Pixel p, int Pixel::*channel) {
    const int c = p.*channel;
    const int others = p.r + p.g + p.b - c;
    return c > 40 && c * 2 > others + 40;
}

TEST_F(SoldierPicture, HeadTorsoAndLegsShowAtTheirJointsInEveryClip) {
    OPEN_OFFSCREEN_OR_SKIP(kWidth, kHeight);
    struct Case {
        const char* clip;
        const char* parameter;  // a bool set for the case, or a clip played at its start
        float metresPerFrame;   // the soldier carried along as its walker would
        int frames;
    };
    const Case cases[] = {
        {"idle", "", 0, 30},        {"walk", "moving", 0.02f, 30}, {"run", "moving", 0.075f, 30},
        {"crouch", "crouch", 0, 30}, {"aim", "aim", 0, 30},        {"fire", "fire", 0, 4},
        {"hit", "hit", 0, 8},       {"death", "death", 0, 60},
    };
    for (const Case& c : cases) {
        stage();
        const std::string parameter = c.parameter;
        if (parameter == "moving" || parameter == "crouch") animator->setBool(parameter, true);
        else if (!parameter.empty()) animator->play(parameter);
        for (int i = 0; i < c.frames; ++i) {
            Transform& t = figure->transform();
            t.setPosition(t.position() + Vec3{0, 0, c.metresPerFrame});
            g->frame();
        }
        ASSERT_EQ(animator->currentState(), c.clip);
        const ScreenFrame f = picture(g->scene());
        const Pixel head = at(f, Joint::Head, {0, 0.2f, 0});
        const Pixel torso = at(f, Joint::Torso, {0, 0.3f, 0.1f});
        const Pixel thigh = at(f, Joint::ThighRight, {0, -0.22f, 0});
        EXPECT_TRUE(mostly(head, &Pixel::r)) << c.clip << ": head " << head;
        EXPECT_TRUE(mostly(torso, &Pixel::g)) << c.clip << ": torso " << torso;
        EXPECT_TRUE(mostly(thigh, &Pixel::b)) << c.clip << ": thigh " << thigh;
    }
}

}  // namespace
