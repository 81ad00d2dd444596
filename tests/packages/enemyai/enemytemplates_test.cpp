/*
 * Spawns every kind of character the templates offer and checks its faction, components, tags,
 * layers and hit boxes, then checks that values set from outside reach the spawned copies. The
 * case table holds what differs between the kinds, and one loop body tests them all, branching on
 * boss and faction. The outside values are put into the engine before the characters are spawned,
 * and the results are read straight from the copies without running a frame.
 */
#include <gtest/gtest.h>

#include "engine/objects/scene.h"
#include "packages/enemyai/bodypart.h"
#include "packages/enemyai/bossdamagereceiver.h"
#include "packages/enemyai/characterai.h"
#include "packages/enemyai/characterdamage.h"
#include "packages/enemyai/charactergun.h"
#include "packages/enemyai/deadbody.h"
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

TEST(EnemyAiTemplates, EveryKindHasItsPartsBoxesAndComponents) {
    struct Case {
        Template kind;
        int faction;
        bool boss;
        std::string difficultyType;
    };
    const Case cases[] = {
        {EnemyTemplates::soldier(), CharacterAI::kEnemyFaction, false, "SoldierDifficulty"},
        {EnemyTemplates::friendlyBot(), CharacterAI::kPlayerFaction, false, "FriendlyBotDifficulty"},
        {EnemyTemplates::enemyBot(), CharacterAI::kEnemyFaction, false, "EnemyBotDifficulty"},
        {EnemyTemplates::boss(0), CharacterAI::kEnemyFaction, true, "Boss1Difficulty"},
        {EnemyTemplates::boss(1), CharacterAI::kEnemyFaction, true, "Boss2Difficulty"},
        {EnemyTemplates::boss(2), CharacterAI::kEnemyFaction, true, "Boss3Difficulty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficultyType);
        // A new game for each case leaves one character in the scene, so the scene-wide tag
        // searches below cannot find another kind's boxes.
        TestGame g;
        SceneObject* o = spawn(c.kind, {});
        EXPECT_EQ(o->getComponent<CharacterAI>()->faction, c.faction);
        EXPECT_NE(o->getComponent<CharacterDamage>(), nullptr);
        EXPECT_NE(o->getComponent<DeadBody>(), nullptr);
        EXPECT_NE(o->getComponent<CharacterGun>(), nullptr);
        // The lookup goes through the base type, so the type name is what shows that this kind got
        // its own difficulty class.
        EXPECT_STREQ(o->getComponent<Difficulty>()->typeName(), c.difficultyType.c_str());
        EXPECT_EQ(o->layer, EnemyLayers::kMover);

        for (const char* name : {"Body", "NeckHead"}) {
            SceneObject& p = o->transform().find(name)->object();
            EXPECT_EQ(p.tag, c.boss ? EnemyNames::kEnemyTag : EnemyNames::kFleshTag) << name;
            // Exactly one of the two damage components sits on a part: a soldier's body has
            // BodyPart and no BossDamageReceiver, a boss's body the reverse.
            EXPECT_EQ(p.getComponent<BodyPart>() != nullptr, !c.boss) << name;
            EXPECT_EQ(p.getComponent<BossDamageReceiver>() != nullptr, c.boss) << name;
        }
        // The player's aim locks on to these boxes, so a friend carries none.
        if (c.faction == CharacterAI::kPlayerFaction) {
            EXPECT_TRUE(o->getComponentsInChildren<HitBox>(true).empty());
            EXPECT_TRUE(g.scene().findObjectsWithTag(EnemyNames::kHitBoxTag).empty());
            EXPECT_TRUE(g.scene().findObjectsWithTag(EnemyNames::kHeadshotTag).empty());
            // The checks below dereference both hit boxes, so a friend has to leave the loop body
            // here.
            continue;
        }
        SceneObject& bodyBox = o->transform().find("BodyHitBox")->object();
        SceneObject& headBox = o->transform().find("HeadHitBox")->object();
        EXPECT_EQ(bodyBox.tag, EnemyNames::kHitBoxTag);
        EXPECT_EQ(headBox.tag, EnemyNames::kHeadshotTag);
        EXPECT_EQ(bodyBox.layer, EnemyLayers::kHitBox);
        EXPECT_EQ(headBox.layer, EnemyLayers::kHitBox);
        // The owner is the root character, not the box's own child object.
        EXPECT_EQ(headBox.getComponent<HitBox>()->ownerObject(), o);
    }
}

TEST(EnemyAiTemplates, OutsideValuesReachOneKindsDifficultyAndEveryCharacter) {
    TestGame g;
    // Each entry names a type, a field and the value as text. The first two name the enemy bot's
    // difficulty type and so leave the friendly bot alone; the last two name components that both
    // bots carry.
    g.engine().fieldOverrides() = {{"EnemyBotDifficulty", "aimError", "0.5"},
                                   {"EnemyBotDifficulty", "fireRate", "9"},
                                   {"CharacterDamage", "hitPoints", "77"},
                                   {"DeadBody", "removeDelay", "1.5"}};
    SceneObject* enemy = spawn(EnemyTemplates::enemyBot(), {});
    SceneObject* friendly = spawn(EnemyTemplates::friendlyBot(), {3, 0, 0});
    EXPECT_FLOAT_EQ(enemy->getComponent<Difficulty>()->aimError, 0.5f);
    // Read through the gun, to show that the value it works with is the overridden one too.
    EXPECT_FLOAT_EQ(enemy->getComponent<CharacterGun>()->difficulty().fireRate, 9.0f);
    EXPECT_FLOAT_EQ(friendly->getComponent<Difficulty>()->aimError, 5.0f) << "the other kind keeps its own";
    for (SceneObject* o : {enemy, friendly}) {
        EXPECT_FLOAT_EQ(o->getComponent<CharacterDamage>()->hitPoints, 77.0f);
        EXPECT_FLOAT_EQ(o->getComponent<DeadBody>()->removeDelay, 1.5f);
    }
    // Texts such as "77" were turned into field values without an error being logged.
    EXPECT_EQ(g.log().errorCount(), 0);
}
