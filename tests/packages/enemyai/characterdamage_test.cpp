/*
 * Checks how damage reaches a character's hit points and what its death sets off. Hits enter
 * through body parts, hit boxes, a boss's receiver or messages sent by name, and lower the hit
 * points of the one CharacterDamage at once. Death is a separate step: the health check at the end
 * of the frame makes the DeadBody fall, so the tests run a frame between a fatal hit and what they
 * expect of the corpse. The body then stays for its removal delay before it is destroyed, which is
 * why objects read after that are watched through a Ref.
 */
#include <gtest/gtest.h>

#include "engine/messages/messages.h"
#include "engine/objects/scene.h"
#include "packages/enemyai/bodypart.h"
#include "packages/enemyai/bossdamagereceiver.h"
#include "packages/enemyai/characterai.h"
#include "packages/enemyai/characterdamage.h"
#include "packages/enemyai/charactergun.h"
#include "packages/enemyai/characterrig.h"
#include "packages/enemyai/deadbody.h"
#include "packages/enemyai/deathsteps.h"
#include "packages/enemyai/difficulty.h"
#include "packages/enemyai/enemylayers.h"
#include "packages/enemyai/enemynames.h"
#include "packages/enemyai/enemytemplates.h"
#include "packages/enemyai/hitbox.h"
#include "support/testgame.h"
#include "tests/packages/enemyai/enemyaifixtures.h"

using namespace engine;
using namespace enemyai;
using namespace enemyai_test;
using testing_support::TestGame;

namespace {

// Looks a part up by name under the character. An unknown name throws, which fails the test with
// that name instead of going on with a null pointer.
SceneObject& part(SceneObject& character, const std::string& name) {
    Transform* t = character.transform().find(name);
    if (!t) throw std::runtime_error("no part " + name);
    return t->object();
}

// A soldier that only stands there and takes it.
SceneObject* dummy(Vec3 feet = {}) {
    SceneObject* s = spawn(EnemyTemplates::soldier(), feet);
    // With the gun off it can't shoot at whatever else a test puts in the scene.
    s->getComponent<CharacterGun>()->setEnabled(false);
    // The AI stays enabled at zero speed, because the death-hook test checks that dying is what
    // turns it off.
    s->getComponent<CharacterAI>()->moveSpeed = 0;
    return s;
}

}  // namespace

// Sends 10 points of damage in by seven routes and compares what the soldier loses. Routes through
// the head cost 10 times the head multiplier, except the melee message, which costs a plain 10.
TEST(EnemyAiDamage, EachWayInScalesTheHitAsItsPartSays) {
    const float head = CharacterRig::kHeadDamageMultiplier;
    struct Case {
        const char* what;
        std::function<void(SceneObject&)> hit;
        // Hit points the soldier must lose for the 10 dealt.
        float loss;
    };
    const Case cases[] = {
        {"body part",
         [](SceneObject& s) {
             part(s, "Body").getComponent<BodyPart>()->ApplyDamage(10, {}, {}, nullptr, true, false);
         },
         10},
        {"head part",
         [](SceneObject& s) {
             part(s, EnemyNames::kHeadPartName).getComponent<BodyPart>()->ApplyDamage(10, {}, {}, nullptr, true, false);
         },
         10 * head},
        {"body hit box", [](SceneObject& s) { part(s, "BodyHitBox").getComponent<HitBox>()->ApplyDamage(10); }, 10},
        {"head hit box", [](SceneObject& s) { part(s, "HeadHitBox").getComponent<HitBox>()->ApplyDamage(10); },
         10 * head},
        {"ApplyDamage operation of the head part",
         [](SceneObject& s) { sendMessage(part(s, EnemyNames::kHeadPartName), "ApplyDamage", 10.0f); }, 10 * head},
        {"ApplyDamage operation of the head hit box",
         [](SceneObject& s) { sendMessage(part(s, "HeadHitBox"), "ApplyDamage", 10.0f); }, 10 * head},
        {"melee message on the head",
         [](SceneObject& s) {
             // The message climbs from the head to the objects above it. The loss stays at 10
             // although it starts at the head, unlike the ApplyDamage message to the same part.
             sendMessageUpwards(part(s, EnemyNames::kHeadPartName), "Damage", 10.0f, SendOptions::DontRequireReceiver);
         },
         10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new game and soldier for each route, so no loss carries over from the case before.
        TestGame g;
        SceneObject* s = dummy();
        auto* health = s->getComponent<CharacterDamage>();
        float before = health->hitPoints;
        c.hit(*s);
        // Read with no frame in between: the hit points drop during the call itself.
        EXPECT_FLOAT_EQ(before - health->hitPoints, c.loss);
    }
}

TEST(EnemyAiDamage, AShotThroughTheHeadIsMultiplied) {
    TestGame g;
    floorOnly(30, 30);
    SceneObject* target = dummy({0, 0, 6});
    SceneObject* shooter = spawn(EnemyTemplates::enemyBot(), {0, 0, 0});
    // The shooter must not act by itself; the two fireAt() calls below are to be its only shots.
    shooter->getComponent<CharacterAI>()->setEnabled(false);
    // Without aim error the line goes exactly through the part aimed at, so body and head can be
    // told apart.
    shooter->getComponent<Difficulty>()->aimError = 0;
    shooter->getComponent<Difficulty>()->damage = 4;
    // Another faction, or the shot would be friendly.
    target->getComponent<CharacterAI>()->faction = 3;
    auto* gun = shooter->getComponent<CharacterGun>();
    auto* health = target->getComponent<CharacterDamage>();

    gun->fireAt(part(*target, "Body").transform().position());
    // The soldier starts with 100 hit points, so the body shot leaves 96; the head shot then takes
    // 4 times the multiplier from those 96.
    EXPECT_FLOAT_EQ(health->hitPoints, 100 - 4);
    gun->fireAt(part(*target, EnemyNames::kHeadPartName).transform().position());
    EXPECT_FLOAT_EQ(health->hitPoints, 100 - 4 - 4 * CharacterRig::kHeadDamageMultiplier);
}

// Death is reported once when the body falls and again when it is removed. The steps hung on a
// death must run for the first report only.
TEST(EnemyAiDamage, DeathHooksRunOnceThoughDeathIsReportedTwice) {
    TestGame g;
    floorOnly(30, 30);
    SceneObject* s = dummy();
    auto* adapter = s->addComponent<BotAdapterStub>();
    // Held apart from the adapter, because the counts are read again after the adapter has gone
    // with the body.
    auto tally = adapter->tally;
    int quotaSteps = 0;
    DeathSteps::current().add([&](const HitRecord& death) {
        ++quotaSteps;
        auto* dead = death.victim->getComponent<DeadBody>();
        // The step marks the body it handles, so a second run for the same body would fail here as
        // well as in the count.
        EXPECT_FALSE(dead->tempSpawnBoss);
        dead->tempSpawnBoss = true;
    });
    auto* health = s->getComponent<CharacterDamage>();
    auto* body = s->getComponent<DeadBody>();

    // 150 is more than the soldier's 100 hit points, so this one hit is fatal.
    health->ApplyDamage(150);
    EXPECT_FALSE(body->isDead()) << "the health check comes at the end of the frame";
    g.runFrames(1);
    EXPECT_TRUE(body->isDead());
    EXPECT_FALSE(s->getComponent<CharacterAI>()->enabled());
    EXPECT_EQ(quotaSteps, 1);
    EXPECT_EQ(tally->deadReports, 1);

    // More hits on the body and more health checks change nothing.
    part(*s, "Body").getComponent<BodyPart>()->ApplyDamage(50, {}, {}, nullptr, true, false);
    // The removal delay must be longer than this second, as the adapter still has to exist when
    // the reference to it is taken below.
    g.runFor(1.0);
    EXPECT_EQ(quotaSteps, 1);
    EXPECT_EQ(tally->deadReports, 1);

    Ref<BotAdapterStub> watched(adapter);
    // A whole delay on top of the second already run, so the removal surely falls within it.
    g.runFor(body->removeDelay);
    EXPECT_FALSE(watched) << "the body is removed";
    EXPECT_EQ(tally->deadReports, 2) << "Dead() again at removal";
    // The second report raises deadReports to 2 but leaves this at 1: the death is not handled
    // again.
    EXPECT_EQ(tally->deathsHandled, 1);
    EXPECT_EQ(quotaSteps, 1);
}

// A friendly bot watches a soldier walk towards the player. Once the soldier is killed the bot
// must drop it as a target, and the body must stop where it fell.
TEST(EnemyAiDamage, ADeadCharacterIsNoLongerAFoeAndStaysPut) {
    TestGame g;
    floorOnly(30, 30);
    bake();
    player({0, 0, 12});
    SceneObject* soldier = spawn(EnemyTemplates::soldier(), {0, 0, 0});
    soldier->getComponent<CharacterGun>()->setEnabled(false);
    SceneObject* friendly = spawn(EnemyTemplates::friendlyBot(), {4, 0, -6});
    auto* watcher = friendly->getComponent<CharacterAI>();
    watcher->moveSpeed = 0;
    watcher->strafeSpeed = 0;
    friendly->getComponent<CharacterGun>()->setEnabled(false);
    g.runFor(0.5);
    // Both checks are needed first: losing a target or standing still proves nothing unless the
    // soldier was targeted and moving.
    ASSERT_EQ(watcher->target(), soldier);
    ASSERT_GT(soldier->transform().position().z, 0.5f) << "it is on its way to the player";

    soldier->getComponent<CharacterDamage>()->ApplyDamage(500);
    g.runFrames(1);
    // Taken after the frame in which death takes effect, so a last step made during that frame is
    // not counted as drifting.
    const Vec3 fell = soldier->transform().position();
    g.runFor(1.0);
    EXPECT_EQ(watcher->target(), nullptr);
    EXPECT_FALSE(watcher->seesTarget());
    // Compared without tolerance: the body may not slide at all during that second.
    EXPECT_EQ(soldier->transform().position(), fell);
}

TEST(EnemyAiDamage, TheBodyAndItsFleshGoAfterTheRemovalDelay) {
    TestGame g;
    floorOnly(30, 30);
    SceneObject* s = dummy();
    auto* body = s->getComponent<DeadBody>();
    // A known delay lets the test look shortly before and shortly after the removal.
    body->removeDelay = 2.0f;
    Ref<SceneObject> watched(s);
    // Counts over the whole scene, so the soldier must be the only character in it for the 2 to be
    // its own.
    const auto flesh = [&] { return g.scene().findObjectsWithTag(EnemyNames::kFleshTag).size(); };
    EXPECT_EQ(flesh(), 2u);

    s->getComponent<CharacterDamage>()->ApplyDamage(500);
    g.runFrames(1);
    ASSERT_TRUE(body->isDead());
    // The body still counts as a living enemy for the wave spawner, but bullets and sights pass it.
    EXPECT_EQ(flesh(), 2u);
    EXPECT_EQ(part(*s, "Body").layer, EnemyLayers::kDeadBody);
    EXPECT_FALSE(part(*s, "HeadHitBox").getComponent<Collider>()->enabled());

    // 1.9 s after the fall is still inside the 2 s delay; the next 0.2 s bring it to 2.1 s, past
    // it.
    g.runFor(1.9);
    EXPECT_TRUE(watched);
    g.runFor(0.2);
    EXPECT_FALSE(watched);
    EXPECT_EQ(flesh(), 0u);
}

TEST(EnemyAiDamage, ABossTakesItsDamageRecordAndIsDestroyedAfterDeath) {
    TestGame g;
    floorOnly(30, 30);
    SceneObject* boss = spawn(EnemyTemplates::boss(0), {0, 0, 0});
    boss->getComponent<CharacterAI>()->setEnabled(false);
    SceneObject& torso = part(*boss, "Body");
    EXPECT_EQ(torso.tag, EnemyNames::kEnemyTag);
    // A boss's torso carries a BossDamageReceiver in place of the BodyPart that a soldier's has.
    EXPECT_EQ(torso.getComponent<BodyPart>(), nullptr);
    auto* receiver = torso.getComponent<BossDamageReceiver>();
    ASSERT_NE(receiver, nullptr);
    auto* health = boss->getComponent<CharacterDamage>();
    const float full = health->hitPoints;
    // Far more than the 100 and 50 dealt first, so neither of them can kill the boss early.
    EXPECT_GT(full, 1000.0f);

    SceneObject* shooter = createObject("Shooter");
    // Away from the origin, where the boss stands, so the remembered attacker position can't match
    // by chance.
    shooter->transform().setPosition({0, 1.5f, -8});
    BossDamage record;
    record.amount = 100;
    record.sender = &shooter->transform();
    receiver->TakeDamage(record);
    EXPECT_FLOAT_EQ(health->hitPoints, full - 100);
    EXPECT_EQ(health->lastAttackerPosition, shooter->transform().position());

    // The operation, as scene bindings and scripts reach it.
    sendMessage(torso, "TakeDamage", 50.0f);
    EXPECT_FLOAT_EQ(health->hitPoints, full - 150);

    Ref<SceneObject> watched(boss);
    // Only full - 150 hit points are left by now, so a hit of the full amount is sure to kill.
    record.amount = full;
    receiver->TakeDamage(record);
    g.runFrames(1);
    EXPECT_TRUE(boss->getComponent<DeadBody>()->isDead());
    g.runFor(boss->getComponent<DeadBody>()->removeDelay + 0.1);
    EXPECT_FALSE(watched);
}

// Every death yields one record: the killing hit's, or, when the hit points
// ran out by damage no hit reported, the body's own as it falls, naming the
// last attacker a reported hit had (none when there was none).
TEST(EnemyAiDamage, EveryDeathYieldsOneRecordNamingWhoLandedItOrTheLastAttacker) {
    struct Case {
        const char* name;
        float reportedDamage;    // a reported hit by Raider with weapon 6 first (0: none)
        float unreportedDamage;  // then damage sent by name
        const char* attacker;    // the death record's
        int weapon;
        bool recordedAtTheHit;  // before the end of the frame
    };
    // The soldier has 100 hit points. In the second case the reported 40 leaves 60, the unreported
    // 150 finishes it, and the record still names Raider and weapon 6. In the third no hit was
    // ever reported, so there is no attacker and the weapon is -1.
    const Case cases[] = {
        {"a reported hit kills", 150, 0, "Raider", 6, true},
        {"damage by name finishes a reported hit", 40, 150, "Raider", 6, false},
        {"damage by name alone", 0, 150, "", -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestGame g;
        floorOnly(30, 30);
        SceneObject* s = dummy();
        auto* health = s->getComponent<CharacterDamage>();
        std::vector<HitRecord> deaths;
        DeathSteps::current().add([&](const HitRecord& death) { deaths.push_back(death); });
        g.frame();

        if (c.reportedDamage > 0) {
            HitRecord hit;
            hit.attacker = std::make_shared<NamedAttacker>("Raider", 7);
            hit.weapon = 6;
            // The report is opened on the victim's health before the damage and sent after it, so
            // the damage falls between the two.
            HitReport report(*health, hit);
            health->ApplyDamage(c.reportedDamage);
            report.send();
        }
        if (c.unreportedDamage > 0)
            sendMessageUpwards(part(*s, "Body"), EnemyNames::kDamageMessage, Value(c.unreportedDamage),
                               SendOptions::DontRequireReceiver);
        // No frame has run since the hits, so a record here can come only from the reported hit.
        // The other cases get theirs when the body falls.
        EXPECT_EQ(deaths.size(), c.recordedAtTheHit ? 1u : 0u);
        g.runFor(1.0);
        // Still one after a second: the fall adds no second record to a death the killing hit has
        // already reported.
        ASSERT_EQ(deaths.size(), 1u);
        EXPECT_EQ(deaths[0].victim, s);
        EXPECT_TRUE(deaths[0].kill);
        // The attacker may be null, as in the last case, so it is tested before its name is read.
        EXPECT_EQ(deaths[0].attacker ? deaths[0].attacker->attackerName() : "", c.attacker);
        EXPECT_EQ(deaths[0].weapon, c.weapon);
    }
}
