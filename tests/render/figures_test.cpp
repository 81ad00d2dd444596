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
constexpr Vec3 kEye{2.4f, 2.6f, 3.6f};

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

// The pixel is mostly of one channel: the hue of a part, whatever its light.
bool mostly(Pixel p, int Pixel::*channel) {
    const int c = p.*channel;
    const int others = p.r + p.g + p.b - c;
    return c > 40 && c * 2 > others + 40;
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
        look.coat = {0.1f, 0.75f, 0.1f};     // green
        look.trousers = {0.1f, 0.1f, 0.8f};  // blue
        look.skin = {0.85f, 0.15f, 0.1f};    // red
        look.helmet = {0.85f, 0.15f, 0.1f};  // red too: the head reads red under its helmet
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
        // Turned half away from the camera: its front and its left side show, and a fall lies across the view.
        root->transform().setRotation(Quat::euler(0, 80, 0));
        figure = &SoldierFigure::build(*root, 1, 1.0f);
        animator = root->getComponent<Animator>();
        g->runFrames(1);
    }

    // How many of the 5 x 5 pixels round where the point `local` of joint `j`
    // lands show mostly `channel`.
    int around(const ScreenFrame& f, Joint j, Vec3 local, int Pixel::*channel) {
        const Vec3 world = figure->joint(j)->transformPoint(local);
        float x = 0, y = 0;
        EXPECT_TRUE(project(kEye, facing, world, x, y)) << world;
        EXPECT_TRUE(x >= 2 && y >= 2 && x < kWidth - 2 && y < kHeight - 2) << world << " lands off the picture";
        int n = 0;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const int px = std::clamp(static_cast<int>(x) + dx, 0, kWidth - 1);
                const int py = std::clamp(static_cast<int>(y) + dy, 0, kHeight - 1);
                if (mostly(pixelAt(f, px, py), channel)) ++n;
            }
        return n;
    }

    std::unique_ptr<TestGame> g;
    Quat facing;
    SoldierFigure* figure = nullptr;
    Animator* animator = nullptr;
};

TEST_F(SoldierPicture, HeadTorsoAndLegsShowAtTheirJointsInEveryClip) {
    OPEN_OFFSCREEN_OR_SKIP(kWidth, kHeight);
    struct Case {
        const char* clip;
        const char* parameter;  // a bool set for the case, or a clip played at its start
        float metresPerFrame;   // the soldier carried along as its walker would
        int frames;
    };
    const Case cases[] = {
        {"idle", "", 0, 30},         {"walk", "moving", 0.02f, 30}, {"run", "moving", 0.075f, 30},
        {"crouch", "crouch", 0, 30}, {"aim", "aim", 0, 30},         {"fire", "fire", 0, 4},
        {"hit", "hit", 0, 8},        {"death", "death", 0, 60},
    };
    for (const Case& c : cases) {
        stage();
        const std::string parameter = c.parameter;
        if (parameter == "moving" || parameter == "crouch") animator->setBool(parameter, true);
        else if (!parameter.empty()) animator->play(parameter);
        for (int i = 0; i < c.frames; ++i) {
            Transform& t = figure->transform();
            t.setPosition(t.position() - Vec3{0, 0, c.metresPerFrame});
            g->frame();
        }
        ASSERT_EQ(animator->currentState(), c.clip);
        const ScreenFrame f = picture(g->scene());
        // At least a third of the pixels round each part's point show its colour.
        constexpr int kEnough = 8;
        EXPECT_GE(around(f, Joint::Head, {0, 0.2f, 0.1f}, &Pixel::r), kEnough) << c.clip << ": the face";
        EXPECT_GE(around(f, Joint::Torso, {0, 0.2f, 0.14f}, &Pixel::g), kEnough) << c.clip << ": the chest";
        EXPECT_GE(around(f, Joint::ThighRight, {0, -0.22f, 0}, &Pixel::b), kEnough) << c.clip << ": the thigh";
    }
}

}  // namespace
