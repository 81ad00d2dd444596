/*
 * Checks what a bot's gun does with a shot: whom it hits, whom it spares, and what the victim is
 * told. Some tests leave the AI on and wait for the bot to see the player and fire; the others
 * switch it off and call fireAt() themselves. A bullet lands within that call, so its outcome and
 * damage can be read straight after it, while a boss's rocket has to fly for some frames first.
 * The player stub logs the calls it receives in order, and the adapter stub keeps the attacker and
 * the hit records a bot is given.
 */
#include <gtest/gtest.h>

#include "packages/enemyai/characterai.h"
#include "packages/enemyai/characterdamage.h"
#include "packages/enemyai/charactergun.h"
#include "packages/enemyai/difficulty.h"
#include "packages/enemyai/enemyprojectile.h"
#include "packages/enemyai/enemytemplates.h"
#include "support/testgame.h"
#include "tests/packages/enemyai/enemyaifixtures.h"

using namespace engine;
using namespace enemyai;
using namespace enemyai_test;
using testing_support::TestGame;
using Calls = std::vector<std::string>;

namespace {

// A character of `t` that shoots only when told, straight.
SceneObject* marksman(const Template& t, Vec3 feet, float yaw = 0) {
    SceneObject* s = spawn(t, feet, yaw);
    // With the AI off, the shots a test counts are the ones it fires through fireAt().
    s->getComponent<CharacterAI>()->setEnabled(false);
    s->getComponent<Difficulty>()->aimError = 0;
    return s;
}

Vec3 chest(SceneObject& o) { return o.transform().position() + Vec3{0, 1, 0}; }

}  // namespace

TEST(EnemyAiShots, ASoldiersShotReportsItsAttackerBeforeTheDamage) {
    TestGame g;
    floorOnly(30, 30);
    bake();
    PlayerStub* p = player({0, 0, 6});
    // Not a marksman: the AI has to stay on here, since the soldier must find the player and
    // decide to fire by itself.
    SceneObject* soldier = spawn(EnemyTemplates::soldier(), {0, 0, 0});
    soldier->getComponent<Difficulty>()->aimError = 0;
    auto* gun = soldier->getComponent<CharacterGun>();
    gun->attacker = std::make_shared<NamedAttacker>("Raider", 7);
    // The stub logs damage as a whole number, so the expected text is built from the truncated
    // value.
    const int damage = static_cast<int>(soldier->getComponent<Difficulty>()->damage);

    // Left to itself it sees the player, waits its reaction time and fires.
    ASSERT_TRUE(g.runUntil([&] { return !p->calls.empty(); }, 3.0));
    // The new game's clock started at zero, so the time now is also how long the soldier waited at
    // least.
    EXPECT_GE(g.engine().time().time, soldier->getComponent<Difficulty>()->reactionTime);
    // The whole list is compared, so the attacker's report must come first and no second shot may
    // have landed yet.
    EXPECT_EQ(p->calls, (Calls{"KilledBy Raider 7", "Damage " + std::to_string(damage)}));
}

TEST(EnemyAiShots, TheGunFiresAtItsRateAndOnlyWithinItsRange) {
    struct Case {
        const char* what;
        float range;
        float playerDistance;
        bool fires;
    };
    const Case cases[] = {
        {"in range", 60, 6, true},
        {"out of range", 5, 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestGame g;
        floorOnly(30, 30);
        bake();
        PlayerStub* p = player({0, 0, c.playerDistance});
        SceneObject* soldier = spawn(EnemyTemplates::soldier(), {0, 0, 0});
        auto* ai = soldier->getComponent<CharacterAI>();
        // Standing still keeps the distance as set; otherwise the soldier could walk from 8 units
        // away into its range of 5.
        ai->moveSpeed = 0;
        ai->strafeSpeed = 0;
        auto* gun = soldier->getComponent<CharacterGun>();
        gun->range = c.range;
        const float rate = 4;
        soldier->getComponent<Difficulty>()->fireRate = rate;
        if (!c.fires) {
            g.runFor(3.0);
            // It does see the player, so the missing shots are due to the range and not to its
            // eyes.
            EXPECT_TRUE(ai->seesTarget());
            EXPECT_EQ(gun->shotsFired, 0);
            EXPECT_TRUE(p->calls.empty());
            continue;
        }
        ASSERT_TRUE(g.runUntil([&] { return gun->shotsFired > 0; }, 3.0));
        g.runFor(1.0);
        // The first shot only starts the count. At a rate of 4, the second that follows should
        // bring 4 more, give or take one for where the frames fall.
        EXPECT_NEAR(gun->shotsFired - 1, rate, 1.0);
    }
}

// Fires 40 shots at a player 25 units away. None may miss with no error or an error of 0.5, and
// fewer than 20 may hit with an error of 15.
TEST(EnemyAiShots, AimErrorStraysShotsOffAFarTarget) {
    struct Case {
        float aimError;
        bool allHit;
    };
    const Case cases[] = {{0, true}, {0.5f, true}, {15, false}};
    constexpr int kShots = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aimError);
        TestGame g;
        floorOnly(80, 80);
        PlayerStub* p = player({0, 0, 25});
        SceneObject* soldier = marksman(EnemyTemplates::soldier(), {0, 0, 0});
        // Must come after marksman(), which sets the error to zero.
        soldier->getComponent<Difficulty>()->aimError = c.aimError;
        auto* gun = soldier->getComponent<CharacterGun>();
        int hits = 0;
        for (int i = 0; i < kShots; ++i) {
            // No frame runs between these calls, so the gun's fire rate does not hold back the 40
            // shots.
            gun->fireAt(chest(p->object()));
            // The gun keeps only its latest outcome, so it is read after every shot.
            if (gun->lastOutcome == ShotOutcome::Player) ++hits;
        }
        if (c.allHit) EXPECT_EQ(hits, kShots);
        else EXPECT_LT(hits, kShots / 2);
    }
}

// Tries the four pairings of sides. A shot at the shooter's own side ends as Friend and costs
// nothing; one at the other side costs the shooter's full damage and tells the victim who fired.
TEST(EnemyAiShots, FriendsAreNotHurtAndFoesLearnWhoShotThem) {
    struct Case {
        const char* what;
        bool shooterOnPlayersSide;
        bool targetOnPlayersSide;
        ShotOutcome outcome;
    };
    const Case cases[] = {
        {"friendly bot at a friendly bot", true, true, ShotOutcome::Friend},
        {"friendly bot at an enemy bot", true, false, ShotOutcome::Character},
        {"enemy bot at an enemy bot", false, false, ShotOutcome::Friend},
        {"enemy bot at a friendly bot", false, true, ShotOutcome::Character},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestGame g;
        floorOnly(30, 30);
        auto kind = [](bool players) { return players ? EnemyTemplates::friendlyBot() : EnemyTemplates::enemyBot(); };
        SceneObject* shooter = marksman(kind(c.shooterOnPlayersSide), {0, 0, 0});
        // Turned by 180 degrees, so it faces the shooter.
        SceneObject* target = marksman(kind(c.targetOnPlayersSide), {0, 0, 6}, 180);
        auto* memory = target->addComponent<BotAdapterStub>();
        auto* gun = shooter->getComponent<CharacterGun>();
        auto attacker = std::make_shared<NamedAttacker>("", 3);
        gun->attacker = attacker;
        auto* health = target->getComponent<CharacterDamage>();
        const float before = health->hitPoints;

        gun->fireAt(chest(*target));
        EXPECT_EQ(gun->lastOutcome, c.outcome);
        bool hurt = c.outcome == ShotOutcome::Character;
        EXPECT_FLOAT_EQ(before - health->hitPoints, hurt ? shooter->getComponent<Difficulty>()->damage : 0.0f);
        // Compares pointers: the victim must hold the very attacker object set on the gun, or none
        // if it was spared.
        EXPECT_EQ(memory->otherInfo, hurt ? attacker : nullptr);
    }
}

TEST(EnemyAiShots, EachHitReportsOneRecordAndTheOneThatTakesTheLastHitPointsIsTheKill) {
    TestGame g;
    floorOnly(30, 30);
    SceneObject* shooter = marksman(EnemyTemplates::enemyBot(), {0, 0, 0});
    SceneObject* target = marksman(EnemyTemplates::friendlyBot(), {0, 0, 6}, 180);
    auto* adapter = target->addComponent<BotAdapterStub>();
    auto* gun = shooter->getComponent<CharacterGun>();
    auto attacker = std::make_shared<NamedAttacker>("Rex", 3);
    gun->attacker = attacker;
    gun->weapon = 7;
    auto* health = target->getComponent<CharacterDamage>();
    // One hit point left after the first shot: the second one kills.
    health->hitPoints = shooter->getComponent<Difficulty>()->damage + 1;

    // With a damage of 4, for example, the target starts at 5: the body shot leaves 1 and the head
    // shot takes the rest.
    gun->fireAt(chest(*target));
    gun->fireAt(target->transform().position() + Vec3{0, 1.75f, 0});
    // Stops the test here if a record is missing, as the loop below indexes both.
    ASSERT_EQ(adapter->hits.size(), 2u);
    const struct {
        const char* part;
        bool headShot, kill;
    } expected[] = {{"Body", false, false}, {"NeckHead", true, true}};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(expected[i].part);
        const enemyai::HitRecord& hit = adapter->hits[i];
        EXPECT_EQ(hit.attacker, attacker);
        EXPECT_EQ(hit.victim, target);
        EXPECT_EQ(hit.weapon, 7);
        ASSERT_NE(hit.bodyPart, nullptr);
        EXPECT_EQ(hit.bodyPart->name, expected[i].part);
        EXPECT_EQ(hit.headShot, expected[i].headShot);
        // The kill is already marked although no frame has run, so it does not wait for the health
        // check at the end of the frame.
        EXPECT_EQ(hit.kill, expected[i].kill);
    }
}

TEST(EnemyAiShots, AFriendlyBotNeverHurtsThePlayer) {
    TestGame g;
    floorOnly(30, 30);
    PlayerStub* p = player({0, 0, 6});
    SceneObject* bot = marksman(EnemyTemplates::friendlyBot(), {0, 0, 0});
    auto* gun = bot->getComponent<CharacterGun>();
    gun->fireAt(chest(p->object()));
    // The outcome is Friend and not a miss: the shot did reach the player and was let off.
    EXPECT_EQ(gun->lastOutcome, ShotOutcome::Friend);
    EXPECT_TRUE(p->calls.empty());
}

TEST(EnemyAiShots, ABossRocketFliesAndThenReportsAndDamagesThePlayer) {
    TestGame g;
    floorOnly(60, 60);
    PlayerStub* p = player({0, 0, 15});
    SceneObject* boss = marksman(EnemyTemplates::boss(1), {0, 0, 0});
    auto* gun = boss->getComponent<CharacterGun>();
    // Without a projectile the gun would hit at once and the flight checks below would mean
    // nothing.
    ASSERT_TRUE(gun->projectile);
    gun->fireAt(chest(p->object()));
    EXPECT_TRUE(p->calls.empty()) << "nothing lands before the rocket gets there";
    ASSERT_EQ(g.scene().findObjectsOfType<EnemyProjectile>().size(), 1u);

    // The rocket has 2 s to cover the 15 units.
    ASSERT_TRUE(g.runUntil([&] { return !p->calls.empty(); }, 2.0));
    const int damage = static_cast<int>(boss->getComponent<Difficulty>()->damage);
    // This gun was given no attacker, so the report has a blank name and the number 0, hence the
    // two spaces.
    EXPECT_EQ(p->calls, (Calls{"KilledBy  0", "Damage " + std::to_string(damage)}));
    // One more frame after the hit, so that the rocket's removal has taken effect before it is
    // looked for.
    g.runFrames(1);
    EXPECT_TRUE(g.scene().findObjectsOfType<EnemyProjectile>().empty()) << "the rocket is gone on impact";
}
