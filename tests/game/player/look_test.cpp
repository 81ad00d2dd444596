#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/controls/controls.h"
#include "engine/objects/sceneobject.h"
#include "engine/objects/template.h"
#include "engine/time/time.h"
#include "engine/ui/modaloverlay.h"
#include "game/player/autoaiming.h"
#include "game/player/camerarotate.h"
#include "game/player/playerrotate.h"
#include "game/teammatch/tdmplayershandlerscript.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;

namespace {

// The body turns left and right; the camera under it tilts.
class LookTest : public ::testing::Test {
protected:
    LookTest() {
        body = createObject("Body");
        yaw = body->addComponent<PlayerRotate>();
        camera = createObject("ViewCamera", &body->transform());
        tilt = camera->addComponent<CameraRotate>();
    }

    // Runs frames with an axis held, returning the sum of the smoothed values the controllers saw.
    float drive(const std::string& axis, float value, int frames) {
        g.axis(axis, value);
        float seen = 0;
        for (int i = 0; i < frames; ++i) {
            g.frame();
            seen += Controls::axis(axis);
        }
        g.axis(axis, 0);
        return seen;
    }

    Vec3 bodyForward() const { return body->transform().forward(); }
    Vec3 viewForward() const { return camera->transform().forward(); }

    TestGame g;
    SceneObject* body;
    PlayerRotate* yaw;
    SceneObject* camera;
    CameraRotate* tilt;
};

}  // namespace

TEST(LookClampAngle, WrapsOneTurnThenClamps) {
    struct Case {
        float angle, min, max, want;
    };
    const Case cases[] = {
        {-400, -360, 360, -40}, {400, -360, 360, 40}, {-10, -70, 70, -10},
        {100, -70, 70, 70},     {-80, -70, 70, -70},  {-800, -360, 360, -360},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(PlayerRotate::ClampAngle(c.angle, c.min, c.max), c.want) << c.angle;
}

TEST_F(LookTest, WithKickbackAtZeroTheYawFollowsTheInputOnly) {
    g.runFrames(1);
    float right = drive("Mouse X", 1.0f, 20);
    EXPECT_NEAR(yaw->rotationX, 6.0f * right, 1e-3f);
    // Turning back left feeds the counter-movement term, which must stay inert too.
    float left = drive("Mouse X", -1.0f, 30);
    EXPECT_NEAR(yaw->rotationX, 6.0f * (right + left), 1e-3f);
    EXPECT_FLOAT_EQ(yaw->totalOffsetX, 0.0f);
    g.runFrames(120);
    // The body has eased onto the accumulated yaw.
    float yawDegrees = std::atan2(bodyForward().x, bodyForward().z) * kRad2Deg;
    EXPECT_NEAR(yawDegrees, yaw->rotationX, 0.1f);
}

TEST_F(LookTest, AimingTurnsAtTheAimSensitivityAndStopsTheSway) {
    g.hold("Aim");
    float seenX = drive("Mouse X", 1.0f, 10);
    float seenY = drive("Mouse Y", 0.5f, 10);
    EXPECT_FLOAT_EQ(yaw->sensitivityX, 2.0f);
    EXPECT_FLOAT_EQ(tilt->sensitivityY, 2.0f);
    EXPECT_NEAR(yaw->rotationX, 2.0f * seenX, 1e-3f);
    // No sway at all while aiming: the tilt is the input alone.
    EXPECT_FLOAT_EQ(tilt->idleSway, 0.0f);
    EXPECT_NEAR(tilt->rotationY, 2.0f * seenY, 1e-4f);
    float held = tilt->rotationY;
    g.runFrames(60);
    EXPECT_FLOAT_EQ(tilt->rotationY, held);

    g.release("Aim");
    g.runFrames(60);
    EXPECT_FLOAT_EQ(yaw->sensitivityX, 6.0f);
    EXPECT_FLOAT_EQ(tilt->sensitivityY, 6.0f);
    EXPECT_FLOAT_EQ(tilt->idleSway, 0.01f);
    EXPECT_NE(tilt->rotationY, held);  // the breathing sway moves the view again
}

TEST_F(LookTest, TiltStaysWithinSeventyDegreesBothWays) {
    const float limit = 70.0f + tilt->idleSway;  // the sway rides on top of the clamped tilt
    for (float dir : {1.0f, -1.0f}) {
        g.axis("Mouse Y", dir);
        for (int i = 0; i < 120; ++i) {
            g.frame();
            ASSERT_LE(std::fabs(tilt->rotationY), limit) << "frame " << i;
        }
        g.axis("Mouse Y", 0);
        g.runFrames(60);
        // Up is up: the view looks up for positive tilt, and no further than the limit.
        float pitchUp = std::asin(viewForward().y) * kRad2Deg;
        EXPECT_NEAR(pitchUp, 70.0f * dir, 0.5f);
    }
}

TEST_F(LookTest, RecoilBeyondTheLimitIsClampedInTheNextFrame) {
    g.hold("Aim");  // no sway, so the clamp is exact
    g.axis("Mouse Y", 1.0f);
    g.runFrames(60);
    g.axis("Mouse Y", 0);
    g.runFrames(10);
    ASSERT_FLOAT_EQ(tilt->rotationY, 70.0f);

    tilt->dorecoil(30.0f);
    EXPECT_NEAR(tilt->rotationY, 70.0f + 30.0f * static_cast<float>(g.frameTime()) * 20.0f, 1e-3f);
    g.frame();
    EXPECT_FLOAT_EQ(tilt->rotationY, 70.0f);

    // Weapons and scripts reach it by name too.
    tilt->rotationY = 0;
    (*tilt->operations().find("dorecoil"))(Value(1.0f));
    EXPECT_NEAR(tilt->rotationY, static_cast<float>(g.frameTime()) * 20.0f, 1e-4f);
}

TEST_F(LookTest, OnALadderTheBodyFacesItAndTheYawRestartsFromThere) {
    drive("Mouse X", 1.0f, 10);
    ASSERT_GT(yaw->rotationX, 1.0f);

    yaw->climbing = true;
    yaw->ladderforward = Vec3{1, 0, 0};
    g.frame();
    EXPECT_FLOAT_EQ(yaw->rotationX, 0.0f);
    const Quat ladder = Quat::lookRotation(Vec3{1, 0, 0}, Vec3::up());
    EXPECT_NEAR(angleBetween(yaw->tRotation, ladder), 0.0f, 1e-3f);
    EXPECT_NEAR(angleBetween(yaw->originalRotation, ladder), 0.0f, 1e-3f);
    g.runFrames(60);
    EXPECT_NEAR(distance(bodyForward(), Vec3{1, 0, 0}), 0.0f, 1e-3f);

    // Off the ladder the yaw counts from the ladder's facing.
    yaw->climbing = false;
    float seen = drive("Mouse X", 0.5f, 5);
    g.runFrames(120);
    float turned = std::atan2(bodyForward().x, bodyForward().z) * kRad2Deg - 90.0f;
    EXPECT_NEAR(turned, 6.0f * seen, 0.1f);
}

TEST_F(LookTest, NeitherControllerTurnsWhileTheAssistanceIsLocked) {
    auto* assist = camera->addComponent<AutoAiming>();
    // Only the lock flag matters here: its own search and look-input release stay out of it.
    assist->setEnabled(false);
    yaw->aim_Assist = assist;
    assist->locked = true;
    g.runFrames(1);
    const Quat bodyBefore = body->transform().localRotation();
    const Quat viewBefore = camera->transform().localRotation();

    drive("Mouse X", 1.0f, 20);
    drive("Mouse Y", 1.0f, 20);
    EXPECT_EQ(body->transform().localRotation(), bodyBefore);
    EXPECT_EQ(camera->transform().localRotation(), viewBefore);
    // The input is still counted: it is what breaks the lock.
    EXPECT_GT(yaw->rotationX, 1.0f);
    EXPECT_GT(tilt->rotationY, 1.0f);

    // Once the assistance is gone both ease onto the counted angles.
    destroy(static_cast<Component*>(assist));
    g.runFrames(1);
    ASSERT_TRUE(yaw->aim_Assist.empty());
    g.runFrames(60);
    EXPECT_GT(angleBetween(body->transform().localRotation(), bodyBefore), 1.0f);
    EXPECT_GT(angleBetween(camera->transform().localRotation(), viewBefore), 1.0f);
}

TEST_F(LookTest, TiltKickbackIsAddedUntilTheMaximumThenStops) {
    g.hold("Aim");
    tilt->offsetY = 1.0f;
    tilt->maxKickback = 2.5f;
    tilt->resetSpeed = 0.0f;
    g.runFrames(10);
    EXPECT_FLOAT_EQ(tilt->totalOffsetY, 3.0f);
    EXPECT_FLOAT_EQ(tilt->offsetY, 0.0f);
    EXPECT_FLOAT_EQ(tilt->rotationY, 3.0f);
}

// The cursor is the look while the player plays and a free pointer otherwise,
// whatever else runs in the scene and however long Escape is held.
TEST(LookCursor, IsCapturedWhilePlayingAndFreeWhenPausedUnderAnOverlayOrWithTheBodyAway) {
    const struct {
        const char* what;
        std::function<void(TestGame&, SceneObject& body)> then;
        bool captured;
    } cases[] = {
        {"playing", [](TestGame&, SceneObject&) {}, true},
        {"Escape held for frames on end", [](TestGame& g, SceneObject&) { g.hold(std::string(kEscapeButton)); }, true},
        {"the team roster kept from the menu",
         [](TestGame&, SceneObject&) { createObject("Roster")->addComponent<TDMPlayersHandlerScript>(); }, true},
        {"paused (time scale 0)", [](TestGame&, SceneObject&) { Time::setTimeScale(0); }, false},
        {"an overlay shown", [](TestGame&, SceneObject&) { createObject("Popup")->addComponent<ModalOverlay>(); },
         false},
        {"an overlay hidden",
         [](TestGame&, SceneObject&) {
             SceneObject* popup = createObject("Popup");
             popup->addComponent<ModalOverlay>();
             popup->setActive(false);
         },
         true},
        {"the body hidden (dead, or behind a result panel)",
         [](TestGame&, SceneObject& body) { body.setActive(false); }, false},
        {"the body gone (the scene left)", [](TestGame&, SceneObject& body) { destroy(&body); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestGame g;
        SceneObject* body = createObject("Body");
        body->addComponent<PlayerRotate>();
        createObject("ViewCamera", &body->transform())->addComponent<CameraRotate>();
        g.frame();
        c.then(g, *body);
        for (int frame = 0; frame < 3; ++frame) {
            g.frame();
            EXPECT_EQ(Controls::cursorLock(), c.captured ? CursorLock::Locked : CursorLock::None) << frame;
            EXPECT_EQ(Controls::cursorVisible(), !c.captured) << frame;
        }
    }
}
