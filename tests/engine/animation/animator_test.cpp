/*
 * Drives an Animator on a scene object in a small test game and checks its parameters and its
 * state machine. Damped floats move with each setFloat call, while transitions and timed states
 * advance when the game runs frames.
 */
#include "engine/animation/animator.h"

#include <gtest/gtest.h>

#include "engine/objects/sceneobject.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;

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
    // A damping of zero takes the value to its target in a single call.
    a->setFloat("speed", 0.0f, 0.0f, 0.1f);
    EXPECT_FLOAT_EQ(a->getFloat("speed"), 0.0f);
}

TEST(AnimAnimator, TransitionsConsumeTriggersAndTimedStatesMoveOn) {
    TestGame g;
    auto* a = g.scene().createObject("crosshair")->addComponent<Animator>();
    a->addState({"idle"});
    a->addState({"vibrate", 0.25f, "idle"});
    a->addTransition(AnimatorTransition::onTrigger("idle", "vibrate", "vibrate"));
    // The empty source state lets this transition start from `idle` without naming it.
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

    // The trigger is cleared before any frame, yet it still counts: the one consumed earlier and
    // this one make 2, and it stays the last trigger.
    a->setTrigger("vibrate");
    a->resetTrigger("vibrate");
    EXPECT_EQ(a->triggerCount("vibrate"), 2);
    EXPECT_EQ(a->triggerCount("detect"), 1);
    EXPECT_EQ(a->lastTrigger(), "vibrate");
}
