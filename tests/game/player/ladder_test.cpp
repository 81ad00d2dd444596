#include <gtest/gtest.h>

#include "engine/time/time.h"
#include "game/player/ladder.h"
#include "game/player/playerrotate.h"
#include "game/player/weaponselector.h"
#include "playerfixture.h"

using namespace engine;
using playertest::PlayerFixture;

namespace {

// A trigger volume 10 high standing round the spawn; the ladder's yaw turns its forward.
Ladder* placeLadder(Vec3 bottom, Vec3 top, float yaw) {
    SceneObject* o = createObject("Ladder");
    o->transform().setRotation(Quat::euler(0, yaw, 0));
    o->transform().setPosition({0, 5, 0});
    auto* volume = o->addComponent<BoxCollider>();
    volume->setSize({3, 10, 3});
    volume->setTrigger(true);
    SceneObject* b = createObject("LadderBottom", &o->transform());
    b->transform().setPosition(bottom);
    SceneObject* t = createObject("LadderTop", &o->transform());
    t->transform().setPosition(top);
    auto* ladder = o->addComponent<Ladder>();
    ladder->ladderBottom = &b->transform();
    ladder->ladderTop = &t->transform();
    return ladder;
}

class LadderVolume : public PlayerFixture {};
class LadderClimb : public PlayerFixture {};

}  // namespace

TEST_F(LadderVolume, FeedsThePointOnTheLadderLineAtThePlayersHeight) {
    struct Case {
        const char* what;
        Vec3 bottom, top;
        float yaw, playerY;
        Vec3 wantPoint, wantDirection, wantFacing;
    };
    const float slant = std::sqrt(20.0f);
    const Case cases[] = {
        {"upright", {2, 0, 5}, {2, 4, 5}, 0, 1.5f, {2, 1.5f, 5}, {0, 1, 0}, {0, 0, -1}},
        {"leaning", {0, 0, 0}, {0, 4, 2}, 90, 2.0f, {0, 2, 1}, {0, 4 / slant, 2 / slant}, {-1, 0, 0}},
        {"top on bottom", {1, 1, 1}, {1, 1, 1}, 180, 3.0f, {1, 3, 1}, {0, 0, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ladder* ladder = placeLadder(c.bottom, c.top, c.yaw);
        g.frame();
        body->transform().setPosition({0, c.playerY, 0});
        pc->climbladder = false;
        ladder->onTriggerStay(mover());
        EXPECT_TRUE(pc->climbladder);
        EXPECT_NEAR(distance(pc->ladderposition, c.wantPoint), 0, 1e-4f);
        EXPECT_NEAR(distance(pc->climbdirection, c.wantDirection), 0, 1e-4f);
        EXPECT_NEAR(distance(pc->ladderforward, c.wantFacing), 0, 1e-4f);
        EXPECT_NEAR(angleBetween(pc->ladderRotation, Quat::euler(0, c.yaw, 0)), 0, 1e-3f);

        ladder->onTriggerExit(mover());
        EXPECT_FALSE(pc->climbladder);
        destroy(&ladder->object());
    }
}

TEST_F(LadderVolume, OnlyAnObjectTaggedPlayerIsFed) {
    Ladder* ladder = placeLadder({0, 0, 0}, {0, 4, 0}, 0);
    g.frame();
    body->tag = "Untagged";
    ladder->onTriggerStay(mover());
    EXPECT_FALSE(pc->climbladder);
}

TEST_F(LadderClimb, AJumpStartsTheClimbWithWeaponsHiddenFacingTheLadderAndNoFallDamage) {
    // Placed round the body once it stands: in the volume and off the ground it
    // would hang there. The ladder faces +X, so the climber faces -X; its line
    // stands 0.3 off the body.
    settle();
    placeLadder({0.3f, 0, 0}, {0.3f, 10, 0}, 90);
    // The volume feeds the player from its second physics step on (the first only enters).
    ASSERT_TRUE(g.runUntil([this] { return pc->climbladder; }, 0.1));
    auto* yaw = body->getComponent<PlayerRotate>();
    auto* weapons = body->getComponent<WeaponSelector>();
    EXPECT_FALSE(weapons->hideweapons);

    g.axis("Vertical", 1);
    g.press("Jump");
    g.runFor(2.5);
    EXPECT_NEAR(position().y, 2.5f * pc->climbspeed, 0.3f);
    EXPECT_TRUE(weapons->hideweapons);
    EXPECT_TRUE(yaw->climbing);
    EXPECT_FLOAT_EQ(pc->airTime, 0);
    EXPECT_GT(dot(body->transform().forward(), Vec3{-1, 0, 0}), 0.99f);
    EXPECT_NEAR(Vec3(position().x - 0.3f, 0, position().z).magnitude(), 0, 0.06f);

    // Down again: well over two seconds off the ground, none of it airborne.
    g.axis("Vertical", -1);
    ASSERT_TRUE(g.runUntil([this] { return grounded(); }, 5.0));
    g.runFor(0.2);
    EXPECT_FLOAT_EQ(pc->hitpoints, 1000);
    EXPECT_FALSE(weapons->hideweapons);
    EXPECT_FALSE(yaw->climbing);
}

TEST(LadderCatch, ALongFallCaughtByALadderLandsUnhurt) {
    // 50 units above the ladder's top: over two seconds of falling before the catch.
    playertest::PlayerWorld w(Vec3{0, 60, 0});
    placeLadder({0, 0, 0}, {0, 10, 0}, 0);
    ASSERT_TRUE(w.g.runUntil([&] { return w.pc->climbladder; }, 4.0));
    EXPECT_GT(Time::time(), 2.0);
    w.g.runFor(0.5);
    EXPECT_NEAR(w.pc->moveDirection.y, 0, 1e-3f);  // hanging on
    w.g.axis("Vertical", -1);
    ASSERT_TRUE(w.g.runUntil([&] { return w.grounded(); }, 8.0));
    w.g.runFor(0.2);
    EXPECT_FLOAT_EQ(w.pc->hitpoints, 1000);
}
