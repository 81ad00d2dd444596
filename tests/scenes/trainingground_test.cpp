/*
 * Plays the corridors scene with scripted input and checks how the player's body moves through it.
 * The fixture loads the scene before each test; play() then hands the script's input to the
 * controls, runs a frame and reads the player's state, folding each sample into a Trace. The tests
 * judge that summary together with the player's final state, so a brief event such as a jump still
 * counts after it is over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "app/inputscript.h"
#include "engine/camera/camera.h"
#include "engine/loop/sharedinstances.h"
#include "engine/physics/charactermover.h"
#include "engine/time/time.h"
#include "game/core/gamemanager.h"
#include "game/player/playercontroller.h"
#include "game/player/playerrotate.h"
#include "scenes/trainingground.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;

namespace {

constexpr const char* kDemoScript = "/scripts/demo/corridors.script";

// A script that can't be opened gives an empty text, not an error here; the demo test then fails
// because nothing it expects of the body happens.
std::string readDemoScript() {
    std::ifstream in(std::string(FPS_SOURCE_DIR) + kDemoScript);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// What the body did over a run, sampled every frame.
struct Trace {
    float topSpeed = 0;
    bool ran = false;
    bool crouchedUnderTheCeiling = false;
    bool stoodUnderTheCeiling = false;
    bool climbed = false;
    bool stoodOnTheLedge = false;
    bool jumped = false;
    // -1 means no jump was seen. That value would pass a "sooner than" check, so jumped has to be
    // checked as well.
    double firstJumpAt = -1;
    float lastAirTime = 0;
    float airTimeOfTheLastLanding = 0;
};

class TrainingGround : public ::testing::Test {
protected:
    TrainingGround() { g.loadScene(6, "corridors", buildTrainingGround); }

    PlayerController& player() { return *g.scene().findObjectOfType<PlayerController>(); }

    // Plays the input script for `seconds`, the way the runner feeds it.
    Trace play(const std::string& scriptText, double seconds) {
        app::InputScript script = app::parseInputScript(scriptText);
        EXPECT_TRUE(script.ok());
        app::InputScriptPlayer inputs(script.commands);
        Trace t;
        PlayerController& pc = player();
        // Adding 0.5 rounds to the nearest frame: with frames of 1/30 s, 20 s gives about 600.5,
        // cut to 600, where a quotient of 599.99 alone would lose a frame.
        const int frames = static_cast<int>(seconds / g.frameTime() + 0.5);
        for (int f = 0; f < frames; ++f) {
            // Input goes in before the frame that should see it, timed from the start of this play
            // and not by the game's clock. Script calls are dropped by the empty callback.
            inputs.advance(
                f * g.frameTime(), g.engine().controls(), [](const app::ScriptCall&) {}, [] {});
            g.frame();
            const Vec3 p = pc.transform().position();
            const Vec3 v = pc.controller->velocity();
            // Height is left out, so a fast fall can't pass for running.
            t.topSpeed = std::max(t.topSpeed, Vec3{v.x, 0, v.z}.magnitude());
            t.ran |= pc.running;
            const bool underCeiling = p.z > trainingground::kLowCeilingStartZ && p.z < trainingground::kLowCeilingEndZ;
            if (underCeiling) {
                t.crouchedUnderTheCeiling |= pc.crouching;
                t.stoodUnderTheCeiling |= !pc.crouching;
            }
            // Has to come before jumped is updated, or the first jump's time would never be
            // stored.
            if (pc.moveDirection.y == pc.jumpHeight && !t.jumped) t.firstJumpAt = Time::time();
            t.jumped |= pc.moveDirection.y == pc.jumpHeight;
            t.climbed |= pc.climbladder && !pc.controller->isGrounded() && p.y > 1;
            t.stoodOnTheLedge |= pc.controller->isGrounded() && std::fabs(p.y - trainingground::kLedgeHeight) < 0.1f;
            if (pc.airTime > 0) t.lastAirTime = pc.airTime;
            // A landing is the first grounded frame with airTime back at 0 after some time in the
            // air. Clearing lastAirTime keeps the following grounded frames from counting it
            // again; a later landing replaces the stored time.
            if (pc.prevGrounded && pc.airTime == 0 && t.lastAirTime > 0) {
                t.airTimeOfTheLastLanding = t.lastAirTime;
                t.lastAirTime = 0;
            }
        }
        return t;
    }

    TestGame g;
};

}  // namespace

TEST_F(TrainingGround, HoldsOnePlayerRigAndTheGameplayManager) {
    g.runFrames(2);
    EXPECT_EQ(g.scene().findObjectsOfType<PlayerController>().size(), 1u);
    ASSERT_TRUE(engine::Shared::get<GameManager>());
    EXPECT_EQ(engine::Shared::get<GameManager>()->playerRotateManager.get(), player().rotatescript.get());
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_EQ(&Camera::main()->transform(), player().mycamera.get());
    EXPECT_EQ(g.log().errorCount(), 0);
}

TEST_F(TrainingGround, AJumpHeldFromTheStartComesAsSoonAsTheFirstWaitIsOver) {
    PlayerController& pc = player();
    g.hold("Jump");
    double firstJump = -1;
    for (int f = 0; f < 120 && firstJump < 0; ++f) {
        g.frame();
        if (pc.moveDirection.y == pc.jumpHeight) firstJump = Time::time();
    }
    // The body stands on the floor from its first frame, so no airborne frame
    // puts the jump off by a whole interval.
    EXPECT_GT(firstJump, 1.2);
    // The jump may come at most one frame after the 1.2 s wait; the 1e-6 only absorbs rounding. If
    // no jump comes within 120 frames, firstJump stays -1 and the lower bound fails.
    EXPECT_LE(firstJump, 1.2 + g.frameTime() + 1e-6);
}

TEST_F(TrainingGround, TheDemoScriptWalksRunsJumpsCrouchesClimbsAndTheLedgeFallHurts) {
    Trace t = play(readDemoScript(), 20.0);
    PlayerController& pc = player();
    EXPECT_TRUE(t.ran);
    EXPECT_GT(t.topSpeed, pc.runspeed - 0.1f);
    EXPECT_TRUE(t.jumped);
    EXPECT_LT(t.firstJumpAt, trainingground::kStepStartZ / pc.normalspeed);  // the hop before the step
    // The Crouch press under the ceiling is refused: crouched all the way through.
    EXPECT_TRUE(t.crouchedUnderTheCeiling);
    EXPECT_FALSE(t.stoodUnderTheCeiling);
    EXPECT_TRUE(t.climbed);
    EXPECT_TRUE(t.stoodOnTheLedge);
    // Down in the pit, hurt by the fall off the ledge and nothing else.
    EXPECT_NEAR(pc.transform().position().y, trainingground::kPitFloorY, 0.1f);
    EXPECT_GT(t.airTimeOfTheLastLanding, 2.0f);
    // The fall into the pit must be the last landing of the run, as its air time sets the expected
    // loss. With 2.5 s in the air and a falldamage of 10, 1000 - 2.5 * 10 * 2 leaves 950.
    EXPECT_NEAR(pc.hitpoints, 1000 - t.airTimeOfTheLastLanding * pc.falldamage * 2, 0.01f);
    EXPECT_EQ(g.log().errorCount(), 0);
}
