#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/rigidbody.h"
#include "packages/enemyai/characterai.h"
#include "packages/enemyai/characterdamage.h"
#include "packages/enemyai/charactergun.h"
#include "packages/enemyai/enemytemplates.h"
#include "packages/enemyai/pathwalker.h"
#include "support/testgame.h"
#include "tests/packages/enemyai/enemyaifixtures.h"

using namespace engine;
using namespace enemyai;
using namespace enemyai_test;
using testing_support::TestGame;

// The bot stands at z -5 looking along +z. A player 10 units ahead is seen unless the wall at z 0
// is between them, one 10 behind is not, and one only 2 behind is noticed all the same.
TEST(EnemyAiPerception, SeesThePlayerOnlyInViewAndInLineOfSight) {
    struct Case {
        const char* what;
        bool wallBetween;
        Vec3 playerFeet;
        bool seen;
    };
    const Case cases[] = {
        {"open ground ahead", false, {0, 0, 5}, true},
        {"behind a wall", true, {0, 0, 5}, false},
        {"behind its back", false, {0, 0, -15}, false},
        {"close behind its back", false, {0, 0, -7}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestGame g;
        floorOnly(40, 40);
        if (c.wallBetween) wallAcross(0, -10, 10);
        bake();
        PlayerStub* p = player(c.playerFeet);
        auto* ai = spawn(EnemyTemplates::soldier(), {0, 0, -5})->getComponent<CharacterAI>();
        // It stands still, so only its eyes decide.
        ai->moveSpeed = 0;
        // Turning is stopped as well, or the bot could swing round and bring a player behind it
        // into view.
        ai->turnSpeed = 0;
        g.runFor(0.5);
        EXPECT_EQ(ai->seesTarget(), c.seen);
        // Knowing and seeing are separate: target() stays null for an unseen player while player()
        // is set.
        EXPECT_EQ(ai->target(), c.seen ? &p->object() : nullptr);
        // Seen or not, it knows where the player is.
        EXPECT_EQ(ai->player(), &p->object());
    }
}

// `fieldOfView` is the whole cone: half of it to each side of the bot's facing.
TEST(EnemyAiPerception, TheViewConeIsFieldOfViewWide) {
    struct Case {
        float fieldOfView;
        float degreesOff;
        bool seen;
    };
    const Case cases[] = {
        {90, 38, true}, {90, 52, false}, {90, -38, true}, {90, -52, false}, {140, 62, true}, {140, 78, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cone " << c.fieldOfView << ", " << c.degreesOff << " degrees off");
        TestGame g;
        floorOnly(40, 40);
        bake();
        const float a = c.degreesOff * 3.14159265f / 180.0f;
        PlayerStub* p = player({10 * std::sin(a), 0, -5 + 10 * std::cos(a)});
        auto* ai = spawn(EnemyTemplates::soldier(), {0, 0, -5})->getComponent<CharacterAI>();
        ai->fieldOfView = c.fieldOfView;
        ai->moveSpeed = 0;
        ai->turnSpeed = 0;
        g.runFor(0.5);
        EXPECT_EQ(ai->seesTarget(), c.seen);
        EXPECT_EQ(ai->target(), c.seen ? &p->object() : nullptr);
    }
}

// Distance decides only among opponents. An enemy bot picks the player at 5 over a friendly bot at
// about 10.2, but a friendly bot ignores the player at 3 and takes the enemy at about 10.8.
TEST(EnemyAiPerception, TeamBotsFightTheNearestOfTheOtherSideThePlayerIncluded) {
    enum class Kind { Player, Friendly, Enemy };
    struct Other {
        Kind kind;
        Vec3 feet;
    };
    struct Case {
        const char* what;
        Kind watcher;
        std::vector<Other> others;
        int expected;  // index into others
    };
    const Case cases[] = {
        {"enemy bot, player nearer", Kind::Enemy, {{Kind::Player, {0, 0, 5}}, {Kind::Friendly, {2, 0, 10}}}, 0},
        {"enemy bot, friendly bot nearer", Kind::Enemy, {{Kind::Player, {3, 0, 12}}, {Kind::Friendly, {0, 0, 5}}}, 1},
        {"friendly bot passes the player by",
         Kind::Friendly,
         {{Kind::Player, {0, 0, 3}}, {Kind::Enemy, {4, 0, 10}}},
         1},
        {"friendly bot passes a friend by",
         Kind::Friendly,
         {{Kind::Friendly, {0, 0, 4}}, {Kind::Enemy, {-3, 0, 9}}},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestGame g;
        floorOnly(40, 40);
        bake();
        // Nobody may move, turn or shoot, so the distances in the table still hold when the
        // targets are read.
        auto still = [](SceneObject* o) {
            auto* ai = o->getComponent<CharacterAI>();
            ai->moveSpeed = 0;
            ai->strafeSpeed = 0;
            ai->turnSpeed = 0;
            o->getComponent<CharacterGun>()->setEnabled(false);
            return ai;
        };
        auto bot = [](Kind k, Vec3 feet, float yaw) {
            return spawn(k == Kind::Friendly ? EnemyTemplates::friendlyBot() : EnemyTemplates::enemyBot(), feet, yaw);
        };
        CharacterAI* watcher = still(bot(c.watcher, {}, 0));
        // Filled in the same order as the case's list, so that `expected` can index both.
        std::vector<SceneObject*> others;
        for (const Other& o : c.others) {
            if (o.kind == Kind::Player) {
                others.push_back(&player(o.feet)->object());
            } else {
                // Turned by 180 degrees to face the watcher, which stands at the origin looking
                // along +z.
                others.push_back(bot(o.kind, o.feet, 180));
                still(others.back());
            }
        }
        g.runFor(0.5);
        ASSERT_TRUE(watcher->seesTarget());
        EXPECT_EQ(watcher->target(), others[c.expected]);
    }
}

TEST(EnemyAiMovement, WalksAroundAWallToFindThePlayer) {
    TestGame g;
    floorOnly(40, 40);
    wallAcross(0, -8, 8);
    bake();
    PlayerStub* p = player({0, 0, 6});
    SceneObject* soldier = spawn(EnemyTemplates::soldier(), {0, 0, -6});
    auto* ai = soldier->getComponent<CharacterAI>();
    ASSERT_TRUE(g.runUntil([&] { return ai->seesTarget(); }, 20.0));
    EXPECT_EQ(ai->target(), &p->object());
    // It got its sight line past an end of the wall, not through it.
    Vec3 at = soldier->transform().position();
    // The wall ends at x -8 and 8, so a bot seeing the player must be near or beyond an end, or
    // already past the wall; half a unit of slack allows for looking round the corner.
    EXPECT_TRUE(std::fabs(at.x) > 7.5f || at.z > 0.5f) << at;
}

TEST(EnemyAiMovement, ABotStuckAgainstACrateTakesTheOtherWay) {
    // The detour search draws random points: every seed must find the far gap
    // at once, not after wandering.
    for (unsigned long long seed : {1ull, 2ull, 3ull, 4ull, 5ull}) {
        SCOPED_TRACE(seed);
        TestGame g(seed);
        floorOnly(40, 40);
        // A wall with two gaps; the near one is shut by a crate the mesh knows nothing of.
        wallAcross(0, -20, -1.5f);
        // The gaps run from x -1.5 to 1.5 and from 8.5 to 11.5. The crate is 3.2 wide, so it
        // covers the near gap with 0.1 to spare on each side.
        wallAcross(0, 1.5f, 8.5f);
        wallAcross(0, 11.5f, 20);
        bake();
        SceneObject* crate = box("Crate", {0, 1, 0}, {3.2f, 2, 0.6f});
        // A kinematic body is not moved by contacts, so the bot cannot push its way through.
        crate->addComponent<Rigidbody>()->setKinematic(true);
        player({0, 0, 6});
        SceneObject* soldier = spawn(EnemyTemplates::soldier(), {0, 0, -6});
        auto* ai = soldier->getComponent<CharacterAI>();
        // About 2 s to the crate, a few to notice, 5 round by the far gap.
        ASSERT_TRUE(g.runUntil([&] { return soldier->transform().position().z > 1.0f; }, 10.0))
            << "stuck at " << soldier->transform().position();
        EXPECT_EQ(ai->walker().pathsGivenUp(), 1) << "it learned the crate shuts the near gap the first time";
        // Slightly less than the gap's edge at 8.5, since the bot may already be heading back
        // towards the player at x 0.
        EXPECT_GT(soldier->transform().position().x, 7.0f);  // through the far gap
    }
}

// With no walls about, the bot may pass on either side. The widest crate reaches 6 units each way
// from the straight path, and the bot still has 10 s to get beyond it.
TEST(EnemyAiMovement, ABotStuckAgainstACrateInTheOpenWalksRoundIt) {
    for (float width : {1.0f, 6.0f, 12.0f}) {
        SCOPED_TRACE(width);
        TestGame g;
        floorOnly(60, 60);
        bake();
        SceneObject* crate = box("Crate", {0, 1, 0}, {width, 2, 0.6f});
        crate->addComponent<Rigidbody>()->setKinematic(true);
        player({0, 0, 15});
        SceneObject* soldier = spawn(EnemyTemplates::soldier(), {0, 0, -6});
        EXPECT_TRUE(g.runUntil([&] { return soldier->transform().position().z > 1.0f; }, 10.0))
            << "stuck at " << soldier->transform().position();
    }
}

TEST(EnemyAiCover, AHitBotThatTakesCoverHidesBehindTheNearestBlockAndThenFightsOn) {
    TestGame g;
    floorOnly(60, 60);
    // A chest-high block to the bot's left; a wall-sized one and the floor are no cover.
    box("Crate", {-4, 0.75f, 2}, {2, 1.5f, 2});
    bake();
    SceneObject* bot = spawn(EnemyTemplates::enemyBot(), {0, 0, 0}, 0);
    auto* ai = bot->getComponent<CharacterAI>();
    ai->takesCover = true;
    // With its gun off the bot cannot harm the player, who has to stay in place as its target.
    bot->getComponent<CharacterGun>()->setEnabled(false);
    player({0, 0, 15});
    g.runFor(0.5);
    ASSERT_TRUE(ai->seesTarget());
    EXPECT_FALSE(ai->inCover());

    // A single point of damage is the trigger: until now the bot saw the player and still did not
    // take cover.
    bot->getComponent<CharacterDamage>()->ApplyDamage(1, {}, {0, 1, 15}, nullptr, true, false);
    g.frame();
    ASSERT_TRUE(ai->inCover());
    // Behind the crate as the player sees it: on the far side from the player.
    EXPECT_LT(ai->coverPoint().z, 1.0f);
    EXPECT_NEAR(ai->coverPoint().x, -4.0f, 1.5f);
    g.runFor(2.5);
    const Vec3 at = bot->transform().position();
    // Height is left out, so only the distance along the ground counts.
    EXPECT_LT((Vec3{at.x, 0, at.z} - Vec3{ai->coverPoint().x, 0, ai->coverPoint().z}).magnitude(), 1.2f);
    g.runFor(3.0);
    // About 5.5 s after the hit the bot has left cover again by itself.
    EXPECT_FALSE(ai->inCover());
}

// A look casts rays at the 8 nearest foes in view at most: with 8 hidden
// nearer ones, a foe in the open behind them is not seen on that look; with
// 6 hidden, it is.
TEST(EnemyAiPerception, ALookChecksTheEightNearestFoesInViewAtMost) {
    const struct {
        int hidden;
        bool seesTheOneInTheOpen;
    } cases[] = {{6, true}, {8, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.hidden) + " hidden foes");
        TestGame g;
        floorOnly(40, 40);
        bake();
        auto still = [](SceneObject* o) {
            auto* ai = o->getComponent<CharacterAI>();
            ai->moveSpeed = 0;
            ai->strafeSpeed = 0;
            ai->turnSpeed = 0;
            o->getComponent<CharacterGun>()->setEnabled(false);
            return o;
        };
        CharacterAI* watcher = still(spawn(EnemyTemplates::enemyBot(), {}, 0))->getComponent<CharacterAI>();
        // Each hidden foe stands 6 ahead, just behind a post of its own that hides it from the watcher.
        const float xs[] = {-1.5f, 1.5f, -3.0f, 3.0f, -4.5f, 4.5f, -6.0f, 6.0f};
        for (int i = 0; i < c.hidden; ++i) {
            still(spawn(EnemyTemplates::friendlyBot(), {xs[i], 0, 6}, 180));
            box("Post", {xs[i] * 5.6f / 6.0f, 1.5f, 5.6f}, {1.2f, 3, 0.2f});
        }
        SceneObject* open = still(spawn(EnemyTemplates::friendlyBot(), {0, 0, 10}, 180));
        g.runFor(0.5);
        EXPECT_EQ(watcher->seesTarget(), c.seesTheOneInTheOpen);
        EXPECT_EQ(watcher->target(), c.seesTheOneInTheOpen ? open : nullptr);
    }
}
