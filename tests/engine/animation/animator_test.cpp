/*
 * Checks how an Animator eases its floats, moves between states and plays the clip tied to a
 * state. Parameters are set first and the transitions that read them are taken when a frame runs,
 * so the state tests set, run a frame, then look.
 */
#include "engine/animation/animator.h"

#include <gtest/gtest.h>

#include "engine/animation/clipplayer.h"
#include "engine/objects/sceneobject.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;

// No frame runs here: each setFloat call moves the value itself, by the time step in its last
// argument. The 400 further calls add up to 40 s against a damping time of 2 s, ample for settling
// within 0.001.
TEST(AnimAnimator, DampingMovesAFloatTowardItsTarget) {
    TestGame g;
    auto* a = g.scene().createObject("weapon")->addComponent<Animator>();
    float previous = 0.0f;
    for (int i = 0; i < 10; ++i) {
        a->setFloat("speed", 10.0f, 2.0f, 0.1f);
        float now = a->getFloat("speed");
        EXPECT_GT(now, previous);
        EXPECT_LT(now, 10.0f);
        previous = now;
    }
    // Long enough and it settles on the target; without damping it jumps there.
    for (int i = 0; i < 400; ++i) a->setFloat("speed", 10.0f, 2.0f, 0.1f);
    EXPECT_NEAR(a->getFloat("speed"), 10.0f, 1e-3f);
    a->setFloat("speed", 0.0f, 0.0f, 0.1f);
    EXPECT_FLOAT_EQ(a->getFloat("speed"), 0.0f);
}

TEST(AnimAnimator, TransitionsConsumeTriggersAndTimedStatesMoveOn) {
    TestGame g;
    auto* a = g.scene().createObject("crosshair")->addComponent<Animator>();
    a->addState({"idle"});
    a->addState({"vibrate", 0.25f, "idle"});
    a->addTransition(AnimatorTransition::onTrigger("idle", "vibrate", "vibrate"));
    // The empty source name lets this transition start from whatever state is current; here it
    // leaves idle.
    a->addTransition(AnimatorTransition::onBool("", "select", "equip", true));
    a->play("idle");

    a->setTrigger("vibrate");
    a->setTrigger("detect");  // nothing reads it: it stays set
    g.frame();
    EXPECT_EQ(a->currentState(), "vibrate");
    EXPECT_FALSE(a->isTriggerSet("vibrate"));
    EXPECT_TRUE(a->isTriggerSet("detect"));
    g.runFor(0.25);
    EXPECT_EQ(a->currentState(), "idle");

    a->setBool("equip", true);
    g.frame();
    EXPECT_EQ(a->currentState(), "select");

    a->setTrigger("vibrate");
    a->resetTrigger("vibrate");
    // Counts the calls to setTrigger, so neither the trigger used up by the transition nor the one
    // reset before a frame is taken off.
    EXPECT_EQ(a->triggerCount("vibrate"), 2);
    EXPECT_EQ(a->triggerCount("detect"), 1);
    EXPECT_EQ(a->lastTrigger(), "vibrate");
}

// A walk state plays the walk clip (whose events are the footsteps) while the
// speed float holds it there, and stops it on the way out.
TEST(AnimAnimator, AStatesClipPlaysWhileAFloatTransitionHoldsTheState) {
    TestGame g;
    SceneObject* head = g.scene().createObject("head");
    auto* clips = head->addComponent<ClipPlayer>();
    // Without this the clip could start by itself, and isPlaying would no longer show what the
    // state did.
    clips->playAutomatically = false;
    clips->addClip(AnimationClip("stride", 0.8f, 1.0f, true));
    auto* a = head->addComponent<Animator>();
    a->addState({"Idle"});
    a->addState({"Walk", 0.0f, {}, "stride"});
    a->addTransition(AnimatorTransition::onFloat("Idle", "Walk", "speed", 1.0f, true));
    a->addTransition(AnimatorTransition::onFloat("Walk", "Idle", "speed", 1.0f, false));
    a->play("Idle");
    const struct {
        float speed;
        const char* state;
        bool striding;
    } steps[] = {{0.5f, "Idle", false}, {1.0f, "Idle", false}, {4.0f, "Walk", true},
                 {1.0f, "Walk", true},  {0.2f, "Idle", false}, {6.0f, "Walk", true}};
    // The steps share one animator, so their order matters. Both transitions are strict: a speed
    // of exactly 1 keeps Idle in the second step but keeps Walk in the fourth. The last step
    // checks that the clip starts again after being stopped.
    for (const auto& s : steps) {
        a->setFloat("speed", s.speed);
        g.frame();
        EXPECT_EQ(a->currentState(), s.state) << s.speed;
        EXPECT_EQ(clips->isPlaying("stride"), s.striding) << s.speed;
    }
}
